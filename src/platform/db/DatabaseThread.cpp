#include "DatabaseThread.h"

#include <QObject>

DatabaseThread::DatabaseThread()
    : m_context(std::make_unique<QObject>())
{
    m_thread.setObjectName(QStringLiteral("database"));
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

DatabaseThread::~DatabaseThread()
{
    // Queued after the work already handed over, so that work still runs.
    post([this] { m_thread.quit(); });
    m_thread.wait();
    m_context.reset();
}

void DatabaseThread::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_context.get(), std::move(work), Qt::QueuedConnection);
}

void DatabaseThread::drain()
{
    if (isCurrent())
        return;
    QMetaObject::invokeMethod(m_context.get(), [] {}, Qt::BlockingQueuedConnection);
}

bool DatabaseThread::isCurrent() const
{
    return QThread::currentThread() == &m_thread;
}
