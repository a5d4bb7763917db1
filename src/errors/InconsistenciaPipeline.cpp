/*
 * Hands a report the query's rows on request, counting none while it is closed and giving an empty
 * value for an unknown field.
 */
#include "InconsistenciaPipeline.h"

#include "Query.h"

InconsistenciaPipeline::InconsistenciaPipeline(Query *query)
    : m_query(query)
{
}

int InconsistenciaPipeline::rowCount() const
{
    return m_query->isActive() ? m_query->recordCount() : 0;
}

QVariant InconsistenciaPipeline::value(int row, const QString &field) const
{
    const Field *found = m_query->findField(field);
    return found ? m_query->value(row, found->index()) : QVariant();
}
