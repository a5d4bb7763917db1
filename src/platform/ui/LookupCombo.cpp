/*
 * Copies a query's rows into the combo in order, so that an item's index is also its row in the
 * query. That match lets a choice by the user or by key move the query with setRecNo(). The items
 * are filled again whenever the query opens and emptied when it closes.
 */
#include "LookupCombo.h"

#include "Query.h"

LookupCombo::LookupCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // The query moves before closeUp() is sent, so receivers read the chosen row.
        if (m_list && index >= 0)
            m_list->setRecNo(index);
        Q_EMIT closeUp();
    });
}

void LookupCombo::setListSource(Query *list, const QString &keyField, const QString &displayField)
{
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    m_keyField = keyField;
    m_displayField = displayField;
    connect(list, &Query::opened, this, &LookupCombo::reload);
    connect(list, &Query::closed, this, &LookupCombo::reload);
    reload();
}

void LookupCombo::reload()
{
    // Refilling is not a choice, so the combo's own signals are held back.
    const QSignalBlocker blocker(this);
    clear();
    if (!m_list || !m_list->isActive())
        return;
    Field *display = m_list->findField(m_displayField);
    Field *key = m_list->findField(m_keyField);
    if (!display || !key)
        return;
    for (int row = 0; row < m_list->recordCount(); ++row)
        addItem(m_list->value(row, display->index()).toString(), m_list->value(row, key->index()));
    // A combo selects its first item when filled; this leaves nothing chosen.
    setCurrentIndex(-1);
}

int LookupCombo::rowOf(const QVariant &key) const
{
    for (int i = 0; i < count(); ++i) {
        const QVariant item = itemData(i);
        // Keys held as doubles are compared as numbers, so an integer 5 finds 5.0. A null key is
        // ruled out first, because it would convert to 0 and match a key of 0.
        const bool numeric = item.metaType() == QMetaType::fromType<double>();
        if (numeric ? !key.isNull() && item.toDouble() == key.toDouble() : item == key)
            return i;
    }
    return -1;
}

QVariant LookupCombo::keyValue() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void LookupCombo::setKeyValue(const QVariant &key)
{
    const int row = rowOf(key);
    setCurrentIndex(row);
    if (m_list && row >= 0)
        m_list->setRecNo(row);
}
