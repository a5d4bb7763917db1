/*
 * Lays radio buttons out column by column and uses each item's position in the list as its button
 * id, so the index read, set and signalled is one number.
 */
#include "RadioGroup.h"

#include "RadioTabStop.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QStringList &items, int columns, QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Rounds up: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows, and item 3 lands at row 0,
    // column 1. `columns` must not be 0.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), this);
        button->setObjectName(QStringLiteral("Item%1").arg(i));
        m_group->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
    RadioTabStop::follow(m_group->buttons());
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // An index with no button, such as -1, leaves the choice unchanged.
    if (QAbstractButton *button = m_group->button(index))
        button->setChecked(true);
}
