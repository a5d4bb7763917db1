#pragma once

#include "PendingStatement.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class DatabaseThread;
class Query;
class StatementWait;

// The database component: a connection named by an alias, borrowed from the host or opened
// from its own parameter list.
class Database final : public QObject
{
    Q_OBJECT
public:
    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    void setAliasName(const QString &alias);
    QString aliasName() const { return m_alias; }
    // The component registered under `alias`, letter case ignored; null when there is none.
    static Database *find(const QString &alias);

    // Borrows the host's connection (null drops it). A borrowed connection is never closed here.
    void setHandle(const QSqlDatabase *handle);
    bool hasHandle() const { return m_borrowed.isValid(); }
    bool connected() const;

    QStringList params() const { return m_params; }
    // Replaces the whole list; only while not connected.
    void setParams(const QStringList &lines);
    // The value of the first line named `name` (letter case ignored); null when there is none.
    QString param(const QString &name) const;

    // The connection to run on: the borrowed one, or one opened now from the parameters.
    QSqlDatabase connection();
    // Runs `work` on the connection. Where the installed wait is active and this is the
    // component's own thread, the work runs on the database thread while the wait decides
    // how the caller spends the time; otherwise it runs here. Throws what the work threw, or
    // Cancelled when a cancellable statement was stopped. The work may outlive the call
    // (a statement given up on), so it must hold everything it uses.
    void run(std::function<void(const QSqlDatabase &)> work, bool cancellable);
    // The thread the caller's statements run on; made when they are to run aside first.
    std::weak_ptr<DatabaseThread> statementThread();
    static void setStatementWait(StatementWait *wait);
    void closeDataSets();
    // Closes the data sets, stops the statements still running and lets go of the connection.
    void close();
    // How long closing waits for a statement the engine cannot stop (one on a server).
    static constexpr int closeWaitMilliseconds = 5000;

    // Runs after the component opened a connection of its own.
    std::function<void(Database &)> afterConnect;

Q_SIGNALS:
    // A statement handed to the database thread is done (or was given up on).
    void statementFinished();

private:
    friend class Query;
    void attach(Query *query);
    void detach(Query *query);
    void openOwnConnection();
    bool runsAside() const;
    void stopStatements();

    QString m_alias;
    QStringList m_params;
    QSqlDatabase m_borrowed;
    // Kept as a handle rather than looked up by name: the statements run on another thread.
    QSqlDatabase m_own;
    QString m_ownConnection;
    std::shared_ptr<DatabaseThread> m_thread;
    // The statements handed to the thread that it has not let go of yet.
    std::vector<std::weak_ptr<PendingStatement::State>> m_statements;
    QList<Query *> m_queries;
};
