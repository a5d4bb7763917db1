/*
 * Offers the embedded SQLite database to Qt SQL as a driver and makes its files. registerDriver
 * hands HostDriver a session setup that refuses a file without the settings table, creates the
 * session tables and adds a conversion trigger. Making files goes past Qt SQL: withFile opens a
 * raw SQLite connection, runs the given work and closes it. create has to come first, because the
 * two fills open without SQLITE_OPEN_CREATE and leave the rows to DemoPlant and PlantYear.
 */
#include "HostDatabase.h"

#include "DemoPlant.h"
#include "ErrorText.h"
#include "HostDriver.h"
#include "HostSchema.h"
#include "PlantYear.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <sqlite3.h>

#include <functional>

namespace hostdb {

namespace {

// Oracle converts the text a statement writes into a number or date column; the list table
// receives its values as text, so its rows are converted as they arrive.
const char *const listTableConversion =
    "CREATE TEMP TRIGGER IF NOT EXISTS CLAUSULA_IN_CONVERSAO AFTER INSERT ON CLAUSULA_IN "
    "WHEN typeof(NEW.NUMERO) = 'text' OR typeof(NEW.DATA) = 'text' BEGIN "
    "UPDATE CLAUSULA_IN SET NUMERO = TO_NUMBER(NEW.NUMERO), DATA = ORA_TO_DATE(NEW.DATA) "
    "WHERE rowid = NEW.rowid; END";

// Every plant's database has its settings table from the day it was made.
bool isPlant(sqlite3 *db, QString *error)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND "
                                    "name = 'HOSTDB_SETTING'",
                                -1, &stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    // SQLITE_DONE means the query ran and found no such table: a SQLite file, but not a plant's.
    // Other codes, such as the one for a file that is no database at all, are reported from the
    // connection, before finalize.
    if (rc == SQLITE_DONE)
        *error = ErrorText::notAPlant(QString::fromUtf8(sqlite3_db_filename(db, "main")));
    else if (rc != SQLITE_ROW)
        *error = ErrorText::fromConnection(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW;
}

bool setUpSession(sqlite3 *db, QString *error)
{
    if (!isPlant(db, error))
        return false;
    if (!HostSchema::createSessionTables(db, error))
        return false;
    // Runs after the session tables are made: the trigger names CLAUSULA_IN, which must exist by
    // then.
    if (sqlite3_exec(db, listTableConversion, nullptr, nullptr, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

bool withFile(const QString &path, int flags, QString *error,
              const std::function<bool(sqlite3 *)> &work)
{
    sqlite3 *db = nullptr;
    HostDriver::configureEngine();
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        // SQLite usually hands out a connection even when opening fails, and it must be closed all
        // the same, after its message is read.
        sqlite3_close(db);
        return false;
    }
    const bool ok = work(db);
    sqlite3_close(db);
    return ok;
}

bool execute(sqlite3 *db, const char *sql, QString *error)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    *error = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
}

} // namespace

QString HostDatabase::driverName()
{
    return QStringLiteral("HOSTDB");
}

void HostDatabase::registerDriver()
{
    // Set before the driver is registered, so that no connection opened through Qt SQL comes ahead
    // of it.
    HostDriver::setSessionSetup(setUpSession);
    if (!QSqlDatabase::isDriverAvailable(driverName()))
        QSqlDatabase::registerSqlDriver(driverName(), new QSqlDriverCreator<HostDriver>);
}

bool HostDatabase::create(const QString &path, const QString &rolePassword, QString *error)
{
    if (QFileInfo::exists(path)) {
        *error = QStringLiteral("%1 exists already").arg(path);
        return false;
    }
    return withFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error, [&](sqlite3 *db) {
        if (!execute(db, "PRAGMA journal_mode = WAL", error) || !HostSchema::create(db, error))
            return false;
        QByteArray salt(16, Qt::Uninitialized);
        // Four 32-bit numbers fill exactly the 16 bytes; the count and the salt's size must change
        // together.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), 4);
        const QByteArray digest =
            QCryptographicHash::hash(salt + rolePassword.toUtf8(), QCryptographicHash::Sha256);
        // A check must decode the salt from hex and hash it ahead of the UTF-8 password. The text
        // is 7 + 32 + 1 + 64 = 104 characters long.
        const QByteArray value = "sha256:" + salt.toHex() + ':' + digest.toHex();
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO HOSTDB_SETTING (NAME, VALUE) VALUES "
                               "('ROLE_PASSWORD:KORAX_USER', ?1)", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        // If the prepare failed, stmt is null and the step does not return SQLITE_DONE, so this
        // test covers both.
        const bool stored = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_finalize(stmt);
        if (!stored)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        return stored;
    });
}

bool HostDatabase::fillDemoPlant(const QString &path, const QDate &today, const QString &user,
                                 QString *error)
{
    return withFile(path, SQLITE_OPEN_READWRITE, error, [&](sqlite3 *db) {
        return DemoPlant::fill(db, today, user.toUpper(), error);
    });
}

bool HostDatabase::fillPlantYear(const QString &path, const QDate &lastDay, const QString &user,
                                 QString *error)
{
    return withFile(path, SQLITE_OPEN_READWRITE, error, [&](sqlite3 *db) {
        return PlantYear::fill(db, lastDay, user.toUpper(), error);
    });
}

} // namespace hostdb
