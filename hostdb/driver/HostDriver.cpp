#include "HostDriver.h"

#include "ErrorText.h"
#include "HostResult.h"
#include "OracleFunctions.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <sqlite3.h>

namespace hostdb {

namespace {

HostDriver::SessionSetup &sessionSetup()
{
    static HostDriver::SessionSetup setup;
    return setup;
}

} // namespace

void HostDriver::configureEngine()
{
    // Counting the engine's memory takes a lock around every allocation, a large share of a
    // year's grouping; nothing here reads the count. Refused, harmlessly, once the engine runs.
    static const int memoryCount = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(memoryCount);
    // A file read through a memory mapping that shrinks under a statement kills the process
    // with a bus error: the file is never mapped, whatever a statement asks.
    static const int noMapping = sqlite3_config(SQLITE_CONFIG_MMAP_SIZE, sqlite3_int64(0),
                                                sqlite3_int64(0));
    Q_UNUSED(noMapping);
}

void HostDriver::setSessionSetup(SessionSetup setup)
{
    sessionSetup() = std::move(setup);
}

HostDriver::HostDriver(QObject *parent)
    : QSqlDriver(parent)
{
}

HostDriver::~HostDriver()
{
    close();
}

bool HostDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case QuerySize:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case NamedPlaceholders:
    case PositionalPlaceholders:
    case LowPrecisionNumbers:
        return true;
    default:
        return false;
    }
}

bool HostDriver::open(const QString &db, const QString &user, const QString &, const QString &,
                      int, const QString &)
{
    if (isOpen())
        close();
    auto fail = [this](const QString &message) {
        setLastError(QSqlError(QStringLiteral("Unable to open database"), message,
                               QSqlError::ConnectionError, message.left(9)));
        if (m_session && m_session->db)
            sqlite3_close(m_session->db);
        m_session.reset();
        setOpenError(true);
        return false;
    };
    if (!QFileInfo(db).isFile())
        return fail(QStringLiteral("ORA-12154: could not resolve the connect identifier (no "
                                   "database at %1)").arg(db));
    m_session = std::make_unique<SessionState>();
    m_session->user = user.toUpper();
    // The engine's write-ahead log keeps its index in a file beside the database, so in a folder
    // we can't write even reading fails; there the file is read as one nobody changes, and every
    // write is refused as on a database open for reading only.
    const QFileInfo file(db);
    QByteArray name = db.toUtf8();
    // A connection is used by one thread at a time, as every Qt SQL connection: the engine
    // need not lock its own structures on every call.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (!QFileInfo(file.absolutePath()).isWritable()) {
        QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
        url.setQuery(QStringLiteral("mode=ro&immutable=1"));
        name = url.toEncoded();
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    }
    configureEngine();
    if (sqlite3_open_v2(name.constData(), &m_session->db, flags, nullptr) != SQLITE_OK)
        return fail(ErrorText::fromConnection(m_session->db));
    sqlite3_busy_timeout(m_session->db, 5000);
    // A double-quoted name is a name, never a text, as in Oracle: "NADA" names a column.
    sqlite3_db_config(m_session->db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_session->db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_extended_result_codes(m_session->db, 1);
    QString error;
    // Sorts and window buffers stay in memory, as on a server, not spilled to temporary files.
    // The file is read by copies of its pages, never through a mapping (see configureEngine),
    // also where the engine was set up before this driver.
    if (!runPlain("PRAGMA foreign_keys = ON; PRAGMA case_sensitive_like = ON; "
                  "PRAGMA temp_store = MEMORY; PRAGMA mmap_size = 0;"))
        return fail(ErrorText::fromConnection(m_session->db));
    if (!OracleFunctions::install(m_session->db, m_session.get(), &error))
        return fail(ErrorText::fromEngine(error));
    if (sessionSetup() && !sessionSetup()(m_session->db, &error))
        return fail(ErrorText::fromEngine(error));
    setOpen(true);
    setOpenError(false);
    return true;
}

void HostDriver::close()
{
    if (!m_session)
        return;
    sqlite3_close_v2(m_session->db);
    m_session.reset();
    setOpen(false);
    setOpenError(false);
}

void HostDriver::interrupt()
{
    if (m_session && m_session->db)
        sqlite3_interrupt(m_session->db);
}

QSqlResult *HostDriver::createResult() const
{
    return new HostResult(this);
}

bool HostDriver::runPlain(const char *sql)
{
    return m_session && sqlite3_exec(m_session->db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool HostDriver::runTransactionStatement(const char *sql, const QString &failure)
{
    if (runPlain(sql))
        return true;
    setLastError(QSqlError(failure,
                           ErrorText::fromConnection(m_session->db),
                           QSqlError::TransactionError));
    return false;
}

bool HostDriver::beginTransaction()
{
    return runTransactionStatement("BEGIN", QStringLiteral("Unable to begin transaction"));
}

// A block's COMMIT or ROLLBACK may have ended the transaction already, as in Oracle.
bool HostDriver::commitTransaction()
{
    return transactionEnded()
        || runTransactionStatement("COMMIT", QStringLiteral("Unable to commit transaction"));
}

bool HostDriver::rollbackTransaction()
{
    return transactionEnded()
        || runTransactionStatement("ROLLBACK", QStringLiteral("Unable to roll back transaction"));
}

bool HostDriver::transactionEnded() const
{
    return m_session && sqlite3_get_autocommit(m_session->db);
}

QStringList HostDriver::tables(QSql::TableType type) const
{
    QStringList names;
    if (!isOpen())
        return names;
    QString kinds;
    if (type & QSql::Tables)
        kinds += QLatin1String("'table',");
    if (type & QSql::Views)
        kinds += QLatin1String("'view',");
    if (kinds.isEmpty())
        return names;
    kinds.chop(1);
    const QByteArray sql = QStringLiteral("SELECT name FROM sqlite_schema WHERE type IN (%1) "
                                          "AND name NOT LIKE 'sqlite_%' ORDER BY name").arg(kinds).toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_session->db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
    }
    sqlite3_finalize(stmt);
    return names;
}

QSqlRecord HostDriver::record(const QString &tableName) const
{
    if (!isOpen())
        return {};
    QSqlQuery query(createResult());
    // Names reach the statement only as an identifier the tokenizer accepts whole.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#.]*$"));
    if (!plainName.match(tableName).hasMatch())
        return {};
    query.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tableName));
    return query.record();
}

} // namespace hostdb
