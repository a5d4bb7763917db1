/*
 * Runs a script or a callback on a SQLite connection; run wraps the callback in a savepoint that
 * it releases on success and undoes on failure.
 */
#include "SqliteTransaction.h"

#include <sqlite3.h>

namespace hostdb {

bool SqliteTransaction::execute(sqlite3 *db, const QByteArray &script, QString *error)
{
    char *message = nullptr;
    if (sqlite3_exec(db, script.constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    if (error)
        *error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

bool SqliteTransaction::run(sqlite3 *db, QString *error, const Work &work)
{
    if (!execute(db, "SAVEPOINT hostdb_work", error))
        return false;
    QString failure;
    if (work(&failure) && execute(db, "RELEASE hostdb_work", &failure))
        return true;
    // ROLLBACK TO leaves the savepoint open, hence the RELEASE; the null error keeps the first
    // failure's message.
    execute(db, "ROLLBACK TO hostdb_work; RELEASE hostdb_work", nullptr);
    if (error)
        *error = failure;
    return false;
}

} // namespace hostdb
