#include "HostSchema.h"

#include "SqliteTransaction.h"

#include <QFile>

// The resources live in a static library: referencing their initialiser keeps the linker
// from dropping them. Q_INIT_RESOURCE must be used outside any namespace.
static void initSchemaResources()
{
    Q_INIT_RESOURCE(host_schema);
}

namespace hostdb {

namespace {

bool runScript(sqlite3 *db, const QString &path, QString *error)
{
    initSchemaResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray script = file.readAll();
    return SqliteTransaction::run(db, error, [&](QString *failure) {
        return SqliteTransaction::execute(db, script, failure);
    });
}

} // namespace

bool HostSchema::create(sqlite3 *db, QString *error)
{
    return runScript(db, QStringLiteral(":/hostdb/schema/host_schema.sql"), error);
}

bool HostSchema::createSessionTables(sqlite3 *db, QString *error)
{
    return runScript(db, QStringLiteral(":/hostdb/schema/session_tables.sql"), error);
}

} // namespace hostdb
