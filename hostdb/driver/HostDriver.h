#pragma once

#include "SessionState.h"

#include <QSqlDriver>

#include <functional>
#include <memory>

struct sqlite3;

namespace hostdb {

// The Qt SQL driver of the embedded database: Oracle's dialect in, the engine underneath.
class HostDriver final : public QSqlDriver
{
    Q_OBJECT
public:
    explicit HostDriver(QObject *parent = nullptr);
    ~HostDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host,
              int port, const QString &options) override;
    void close() override;
    QSqlResult *createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType type) const override;
    QSqlRecord record(const QString &tableName) const override;

    SessionState *session() const { return m_session.get(); }

    // Stops the statement running on the connection now, from any thread; it fails as
    // interrupted. Found by name, so callers need not know which engine they talk to.
    Q_INVOKABLE void interrupt();

    // Runs on every connection the driver opens, after the functions are installed: it
    // creates what the session keeps for itself (the host's session tables).
    using SessionSetup = std::function<bool(sqlite3 *db, QString *error)>;
    static void setSessionSetup(SessionSetup setup);
    // Settings of the engine itself, for the whole process: before its first connection.
    static void configureEngine();

private:
    bool runPlain(const char *sql);
    bool runTransactionStatement(const char *sql, const QString &failure);
    bool transactionEnded() const;

    std::unique_ptr<SessionState> m_session;
};

} // namespace hostdb
