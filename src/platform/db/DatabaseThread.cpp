#include "DatabaseThread.h"

#include <QObject>
#include <QtDebug>

#include <chrono>
#include <condition_variable>
#include <mutex>

DatabaseThread::DatabaseThread()
    : m_thread(new QThread)
    , m_context(new QObject)
{
    m_thread->setObjectName(QStringLiteral("database"));
    m_context->moveToThread(m_thread);
    m_thread->start();
}

DatabaseThread::~DatabaseThread()
{
    // Queued after the work already handed over, so that work still runs.
    post([thread = m_thread] { thread->quit(); });
    if (m_thread->wait(QDeadlineTimer(lastWaitMilliseconds))) {
        delete m_context;
        delete m_thread;
        return;
    }
    // A statement the engine could not stop: waiting for it would keep the process from
    // ending, and destroying a running thread ends it at once.
    qWarning("The database thread is still busy after %d s; it is left to end with the "
             "process.", lastWaitMilliseconds / 1000);
}

void DatabaseThread::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_context, std::move(work), Qt::QueuedConnection);
}

bool DatabaseThread::drain(QDeadlineTimer deadline)
{
    if (isCurrent())
        return true;
    struct Mark {
        std::mutex mutex;
        std::condition_variable reached;
        bool done = false;
    };
    const auto mark = std::make_shared<Mark>();
    post([mark] {
        const std::lock_guard lock(mark->mutex);
        mark->done = true;
        mark->reached.notify_all();
    });
    std::unique_lock lock(mark->mutex);
    return mark->reached.wait_for(lock, std::chrono::milliseconds(deadline.remainingTime()),
                                  [&mark] { return mark->done; });
}

bool DatabaseThread::isCurrent() const
{
    return QThread::currentThread() == m_thread;
}
