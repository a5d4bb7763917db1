/*
 * Takes a snapshot of each non-null query at construction; restore() skips queries destroyed since
 * then.
 */
#include "QueryRollback.h"

QueryRollback::QueryRollback(const QList<Query *> &queries)
{
    for (Query *query : queries) {
        if (query)
            m_saved.emplace_back(query, query->snapshot());
    }
}

void QueryRollback::restore()
{
    for (auto &[query, snapshot] : m_saved) {
        if (query)
            query->restore(snapshot);
    }
}
