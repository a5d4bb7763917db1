#pragma once

#include <QString>

struct sqlite3;

namespace hostdb {

// The host's tables and views, from the scripts compiled in as resources
// (:/hostdb/schema/host_schema.sql and :/hostdb/schema/session_tables.sql).
class HostSchema final
{
public:
    // Creates the host schema in an empty database, all or nothing.
    static bool create(sqlite3 *db, QString *error);
    // Creates the connection's private tables; harmless when they exist already.
    static bool createSessionTables(sqlite3 *db, QString *error);
};

} // namespace hostdb
