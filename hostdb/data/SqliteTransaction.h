#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

struct sqlite3;

namespace hostdb {

// All-or-nothing work on a connection. A savepoint rather than BEGIN, so the work also nests
// inside a transaction the caller holds.
class SqliteTransaction final
{
public:
    using Work = std::function<bool(QString *error)>;

    static bool run(sqlite3 *db, QString *error, const Work &work);
    // Runs every statement of the script; stops at the first failure.
    static bool execute(sqlite3 *db, const QByteArray &script, QString *error);
};

} // namespace hostdb
