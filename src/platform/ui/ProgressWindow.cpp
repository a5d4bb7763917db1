#include "ProgressWindow.h"

#include "Cancelled.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>

namespace {

// Often enough that the windows paint smoothly, seldom enough to cost nothing.
constexpr qint64 refreshMilliseconds = 40;

} // namespace

ProgressWindow::ProgressWindow(QWidget *parent, const QString &title, const QString &unit)
    : m_dialog(parent)
    , m_unit(unit)
{
    m_dialog.setObjectName(QStringLiteral("ProgressWindow"));
    m_dialog.setWindowTitle(title);
    m_dialog.setCancelButtonText(QCoreApplication::translate("ProgressWindow", "Cancela"));
    m_dialog.setWindowModality(Qt::ApplicationModal);
    m_dialog.setAutoReset(false);
    m_dialog.setAutoClose(false);
    m_dialog.setMinimumDuration(0);
    m_dialog.setLabelText(QStringLiteral("%1 0").arg(m_unit));
    // Shown at once: the work's first step may be a while coming.
    m_dialog.show();
    QCoreApplication::processEvents();
    m_sinceShown.start();
}

void ProgressWindow::show(int done, int total)
{
    m_dialog.setMaximum(qMax(total, 1));
    m_dialog.setLabelText(QCoreApplication::translate("ProgressWindow", "%1 %2 de %3")
                              .arg(m_unit, QLocale().toString(done), QLocale().toString(total)));
    m_dialog.setValue(done);
}

void ProgressWindow::step(int done, int total)
{
    if (m_sinceShown.elapsed() >= refreshMilliseconds || done == total) {
        m_sinceShown.restart();
        show(done, total);
        // A modal dialog's setValue() lets events through only now and then; every time here.
        QCoreApplication::processEvents();
    }
    if (m_dialog.wasCanceled())
        throw Cancelled();
}

ProgressWindow::Progress ProgressWindow::callback()
{
    return [this](int done, int total) { step(done, total); };
}

void ProgressWindow::runAside(const std::function<void(const Progress &progress)> &work)
{
    std::atomic<int> done = 0;
    std::atomic<int> total = 0;
    std::atomic<bool> stopped = m_dialog.wasCanceled();
    std::exception_ptr error;
    const Progress progress = [&](int d, int t) {
        done = d;
        total = t;
        if (stopped)
            throw Cancelled();
    };
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(progress);
        } catch (...) {
            error = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // Stopped the moment the user asks, not at the next refresh.
    QObject::connect(&m_dialog, &QProgressDialog::canceled, &loop, [&] { stopped = true; });
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, &loop, [&] { show(done, total); });
    refresh.start(refreshMilliseconds);
    thread->start();
    loop.exec();
    thread->wait();
    if (error)
        std::rethrow_exception(error);
}
