#pragma once

#include <QDeadlineTimer>
#include <QThread>

#include <functional>
#include <memory>

// The thread a connection's statements run on: one at a time, in the order they were handed
// over, so the session (role, company, its private rows) sees them as a single caller would.
class DatabaseThread final
{
public:
    DatabaseThread();
    // Waits a while for the work already handed over, then ends the thread; work that is
    // still running then is left to end with the process.
    ~DatabaseThread();
    DatabaseThread(const DatabaseThread &) = delete;
    DatabaseThread &operator=(const DatabaseThread &) = delete;

    void post(std::function<void()> work);
    // Returns once everything handed over before has run, or `deadline` has passed (false).
    bool drain(QDeadlineTimer deadline);
    bool isCurrent() const;

    // How long the end waits for work still running.
    static constexpr int lastWaitMilliseconds = 5000;

private:
    // Both are let go of, never deleted, where the thread outlives its last wait.
    QThread *m_thread;
    QObject *m_context; // lives on m_thread; work is queued to it
};
