/*
 * Keeps rows as lists of values and finds a field's column through a name-to-index hash built once
 * in the constructor.
 */
#include "MemoryPipeline.h"

MemoryPipeline::MemoryPipeline(const QStringList &fields)
    : m_fields(fields)
{
    // If a field name occurs twice, the later column replaces the earlier one in lookups.
    for (int i = 0; i < fields.size(); ++i)
        m_columns.insert(fields.at(i), i);
}

QStringList MemoryPipeline::fields() const
{
    return m_fields;
}

void MemoryPipeline::addRow(const QVariantList &values)
{
    m_rows.append(values);
}

int MemoryPipeline::rowCount() const
{
    return int(m_rows.size());
}

QVariant MemoryPipeline::value(int row, const QString &field) const
{
    const int column = m_columns.value(field, -1);
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    const QVariantList &values = m_rows.at(row);
    // A row may be shorter than the field list.
    return column < values.size() ? values.at(column) : QVariant();
}
