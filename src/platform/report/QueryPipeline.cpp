/*
 * Answers a report's requests for a row and field name from a Query, keeping each column found by
 * fieldIndex() until the query opens or closes.
 */
#include "QueryPipeline.h"

#include "Query.h"

QueryPipeline::QueryPipeline(Query *query)
    : m_query(query)
{
    const auto forget = [this] { m_columns.clear(); };
    m_opened = QObject::connect(query, &Query::opened, forget);
    m_closed = QObject::connect(query, &Query::closed, forget);
}

QueryPipeline::~QueryPipeline()
{
    // The lambdas capture this, so they must be disconnected before the pipeline goes.
    QObject::disconnect(m_opened);
    QObject::disconnect(m_closed);
}

Query *QueryPipeline::query() const
{
    return m_query;
}

int QueryPipeline::rowCount() const
{
    return m_query->recordCount();
}

QVariant QueryPipeline::value(int row, const QString &field) const
{
    auto column = m_columns.constFind(field);
    if (column == m_columns.cend())
        column = m_columns.insert(field, m_query->fieldIndex(field));
    return m_query->value(row, *column);
}
