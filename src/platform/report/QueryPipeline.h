#pragma once

#include "DataPipeline.h"

#include <QHash>
#include <QMetaObject>

class Query;

// A report's rows read straight from a query's result, where the query keeps them: nothing is
// copied, and the fields are whatever the query delivers when the report runs.
class QueryPipeline final : public DataPipeline
{
public:
    explicit QueryPipeline(Query *query);
    ~QueryPipeline() override;
    Q_DISABLE_COPY_MOVE(QueryPipeline)

    Query *query() const;

    int rowCount() const override;
    QVariant value(int row, const QString &field) const override;

private:
    Query *m_query;
    // Field names to columns, learnt as the report asks and forgotten when the query reopens.
    mutable QHash<QString, int> m_columns;
    QMetaObject::Connection m_opened;
    QMetaObject::Connection m_closed;
};
