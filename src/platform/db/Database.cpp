/*
 * Lends one connection to the queries attached to it and runs statements either in place or on a
 * database thread while the caller waits. run() obtains the connection, opening one from the
 * parameters if needed, then queues the work with a shared state through which its end, its error
 * or a stop passes between the two threads. close() winds this down in order: data sets, running
 * statements, then the connection. The installed wait and the registry of components are shared by
 * the whole process.
 */
#include "Database.h"

#include "Cancelled.h"
#include "DatabaseError.h"
#include "DatabaseThread.h"
#include "PendingStatement.h"
#include "Query.h"
#include "StatementWait.h"

#include <QDeadlineTimer>
#include <QSqlError>
#include <QThread>
#include <QUuid>

namespace {

StatementWait *statementWait = nullptr;

QList<Database *> &registry()
{
    static QList<Database *> databases;
    return databases;
}

} // namespace

Database::Database(QObject *parent)
    : QObject(parent)
{
    registry().append(this);
}

Database::~Database()
{
    close();
    // The thread goes after close() has stopped its statements and while the members its queued
    // work touches still exist.
    m_thread.reset();
    for (Query *query : std::as_const(m_queries))
        query->m_database = nullptr;
    registry().removeOne(this);
}

void Database::setAliasName(const QString &alias)
{
    m_alias = alias;
}

Database *Database::find(const QString &alias)
{
    for (Database *db : std::as_const(registry())) {
        if (db->m_alias.compare(alias, Qt::CaseInsensitive) == 0)
            return db;
    }
    return nullptr;
}

void Database::setHandle(const QSqlDatabase *handle)
{
    if (!handle) {
        m_borrowed = QSqlDatabase();
        return;
    }
    // close() also clears m_borrowed, so it has to come before the new handle is stored.
    if (!m_ownConnection.isEmpty())
        close();
    // A copy shares the host's connection; dropping the copy leaves it open.
    m_borrowed = *handle;
}

bool Database::connected() const
{
    return m_borrowed.isValid() || !m_ownConnection.isEmpty();
}

void Database::setParams(const QStringList &lines)
{
    if (connected())
        throw Error(QStringLiteral("Não é possível alterar os parâmetros de uma conexão aberta."));
    m_params.clear();
    // A value with a line break becomes two lines, as a list assigned from text would.
    for (const QString &line : lines)
        m_params.append(QString(line).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                            .split(QLatin1Char('\n')));
}

QString Database::param(const QString &name) const
{
    for (const QString &line : m_params) {
        // Splits at the first equals sign, so "SERVER NAME=a=b" yields "a=b"; a line without one
        // counts as a name with a null value.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? line : line.left(equals);
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return equals < 0 ? QString() : line.mid(equals + 1);
    }
    return {};
}

QSqlDatabase Database::connection()
{
    if (m_borrowed.isValid())
        return m_borrowed;
    if (m_ownConnection.isEmpty())
        openOwnConnection();
    return m_own;
}

void Database::setStatementWait(StatementWait *wait)
{
    statementWait = wait;
}

// A call made from the database thread itself must run in place: queued, it would wait for the
// very thread it occupies.
bool Database::runsAside() const
{
    return statementWait && QThread::currentThread() == thread() && statementWait->active();
}

std::weak_ptr<DatabaseThread> Database::statementThread()
{
    if (!m_thread && runsAside())
        m_thread = std::make_shared<DatabaseThread>();
    return m_thread;
}

void Database::run(std::function<void(const QSqlDatabase &)> work, bool cancellable)
{
    const QSqlDatabase db = connection();
    if (!runsAside()) {
        work(db);
        return;
    }
    statementThread();
    auto state = std::make_shared<PendingStatement::State>();
    PendingStatement pending(state, cancellable);
    std::erase_if(m_statements, [](const std::weak_ptr<PendingStatement::State> &statement) {
        return statement.expired();
    });
    m_statements.push_back(state);
    m_thread->post([this, state, db, work = std::move(work)] {
        if (!state->abandoned) {
            // Published only while the work runs, so that a stop reaches the driver of a running
            // statement and finds nothing to interrupt afterwards.
            state->driver = db.driver();
            try {
                work(db);
            } catch (...) {
                // An exception must not leave the thread's event loop, so it is kept here and
                // thrown again on the caller's thread.
                state->error = std::current_exception();
            }
            state->driver = nullptr;
        }
        {
            const std::lock_guard lock(state->mutex);
            state->finished = true;
            // Told on this component's thread. A statement given up on tells nobody: this
            // component may be gone by now.
            if (!state->abandoned)
                QMetaObject::invokeMethod(this, [this] { Q_EMIT statementFinished(); },
                                          Qt::QueuedConnection);
        }
        state->done.notify_all();
    });
    const QMetaObject::Connection told = connect(this, &Database::statementFinished, &pending,
                                                 &PendingStatement::notifyFinished);
    // The work may be done already; its queued signal can then arrive during a later run, which is
    // why notifyFinished() tests the state.
    if (!state->finished)
        statementWait->wait(pending);
    disconnect(told);
    // Tested before the error, so that a failure caused by the interruption is not reported in
    // place of the cancellation.
    if (pending.isCancelled())
        throw Cancelled();
    if (state->error)
        std::rethrow_exception(state->error);
}

void Database::openOwnConnection()
{
    const QString driver = param(QStringLiteral("DRIVER NAME"));
    // A fresh name for each opening, since addDatabase() replaces a connection already registered
    // under the same name.
    const QString name = QStringLiteral("desossa-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    m_own = QSqlDatabase::addDatabase(driver.isEmpty() ? QStringLiteral("QOCI") : driver, name);
    m_own.setDatabaseName(param(QStringLiteral("SERVER NAME")));
    m_own.setUserName(param(QStringLiteral("USER NAME")));
    m_own.setPassword(param(QStringLiteral("PASSWORD")));
    if (!m_own.isValid() || !m_own.open()) {
        const QSqlError error = m_own.lastError();
        m_own = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DatabaseError(error, QString());
    }
    // Set only after a successful open, so a failed one is tried again at the next use, and before
    // afterConnect, whose own statements would otherwise open a second connection.
    m_ownConnection = name;
    if (!afterConnect)
        return;
    try {
        afterConnect(*this);
    } catch (...) {
        close(); // the next use connects again and prepares the session anew
        throw;
    }
}

void Database::closeDataSets()
{
    for (Query *query : std::as_const(m_queries))
        query->close();
}

void Database::stopStatements()
{
    for (const std::weak_ptr<PendingStatement::State> &statement : m_statements) {
        if (const std::shared_ptr<PendingStatement::State> state = statement.lock())
            PendingStatement::stop(*state);
    }
}

void Database::close()
{
    closeDataSets();
    // A statement given up on, or one its caller stopped waiting for, may still be running on
    // the connection: it is stopped, and waited for a while. The engine may miss a stop that
    // comes just as a statement starts, so it is told again until the thread is idle.
    if (m_thread) {
        // Each pass waits at most 50 ms, so a thread that stays busy is told to stop about a
        // hundred times before the 5000 ms run out.
        const QDeadlineTimer deadline(closeWaitMilliseconds);
        do
            stopStatements();
        while (!m_thread->drain(QDeadlineTimer(qMin<qint64>(50, deadline.remainingTime())))
               && !deadline.hasExpired());
    }
    m_borrowed = QSqlDatabase();
    if (!m_ownConnection.isEmpty()) {
        m_own.close();
        m_own = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_ownConnection);
        m_ownConnection.clear();
    }
}

void Database::attach(Query *query)
{
    m_queries.append(query);
}

void Database::detach(Query *query)
{
    m_queries.removeOne(query);
}
