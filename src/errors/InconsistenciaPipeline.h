#pragma once

#include "DataPipeline.h"

class Query;

// The rows of the inconsistency query as the report walks them, read where the query keeps
// them: the grid and the report show the same rows.
class InconsistenciaPipeline final : public DataPipeline
{
public:
    explicit InconsistenciaPipeline(Query *query);

    int rowCount() const override;
    QVariant value(int row, const QString &field) const override;

private:
    Query *m_query;
};
