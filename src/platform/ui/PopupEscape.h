#pragma once

#include <QObject>

class QWidget;

// A window's Esc shortcut is offered the key before an open popup of that window (a
// drop-down list, a calendar, a menu) sees it. This hands Esc to the popup first, so that
// only an Esc that no popup takes reaches the window's own shortcut.
class PopupEscape final : public QObject
{
    Q_OBJECT
public:
    // Watches for as long as `window` lives.
    explicit PopupEscape(QWidget *window);
    ~PopupEscape() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};
