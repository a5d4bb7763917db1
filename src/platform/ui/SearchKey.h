#pragma once

#include <QObject>

class QAbstractButton;
class QWidget;

// F2 in a field opens its search dialog, as a click of the field's search button does; so does
// Alt+Down, the key that opens a list, in a field that has no list of its own.
class SearchKey final : public QObject
{
    Q_OBJECT
public:
    // Lives as long as `field`.
    SearchKey(QWidget *field, QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractButton *m_button;
};
