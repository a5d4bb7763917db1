#pragma once

#include "Query.h"

#include <QList>
#include <QPointer>

#include <utility>
#include <vector>

// The queries an action may change, as they were before it; restore() puts them back.
class QueryRollback final
{
public:
    explicit QueryRollback(const QList<Query *> &queries);
    void restore();

private:
    std::vector<std::pair<QPointer<Query>, Query::Snapshot>> m_saved;
};
