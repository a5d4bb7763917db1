#pragma once

#include <QThread>

#include <functional>
#include <memory>

// The thread a connection's statements run on: one at a time, in the order they were handed
// over, so the session (role, company, its private rows) sees them as a single caller would.
class DatabaseThread final
{
public:
    DatabaseThread();
    // Waits for the work already handed over, then ends the thread.
    ~DatabaseThread();
    DatabaseThread(const DatabaseThread &) = delete;
    DatabaseThread &operator=(const DatabaseThread &) = delete;

    void post(std::function<void()> work);
    // Returns once everything handed over before has run.
    void drain();
    bool isCurrent() const;

private:
    QThread m_thread;
    std::unique_ptr<QObject> m_context; // lives on m_thread; work is queued to it
};
