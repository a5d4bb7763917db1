#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;

// A frameless group of radio buttons laid out in columns; one item is chosen at a time.
class RadioGroup final : public QWidget
{
    Q_OBJECT
public:
    RadioGroup(const QStringList &items, int columns, QWidget *parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);

Q_SIGNALS:
    // The user chose an item.
    void clicked(int index);

private:
    QButtonGroup *m_group;
};
