#include "PendingStatement.h"

#include <QMetaMethod>
#include <QSqlDriver>

#include <chrono>

PendingStatement::PendingStatement(std::shared_ptr<State> state, bool cancellable)
    : m_state(std::move(state))
    , m_cancellable(cancellable)
{
}

bool PendingStatement::waitFor(int milliseconds)
{
    std::unique_lock lock(m_state->mutex);
    return m_state->done.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                  [this] { return bool(m_state->finished); });
}

void PendingStatement::cancel()
{
    if (!m_cancellable || m_state->finished || m_state->abandoned)
        return;
    stop(*m_state);
    Q_EMIT finished();
}

void PendingStatement::stop(State &state)
{
    {
        // Under the lock the database thread tells of a statement's end by, so that once this
        // returns it tells nobody of this one.
        const std::lock_guard lock(state.mutex);
        state.abandoned = true;
    }
    // A driver that can stop a running statement offers an invokable interrupt(); it must be
    // safe to call from a thread other than the one running the statement.
    QSqlDriver *driver = state.driver;
    if (driver && driver->metaObject()->indexOfMethod("interrupt()") >= 0)
        QMetaObject::invokeMethod(driver, "interrupt", Qt::DirectConnection);
}

void PendingStatement::notifyFinished()
{
    // The news may be of an earlier statement.
    if (m_state->finished && !m_state->abandoned)
        Q_EMIT finished();
}
