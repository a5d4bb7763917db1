/*
 * Shows the progress of long work in a modal dialog, in one of two ways. With step() the work runs
 * on the calling thread and lets events through between its steps; with runAside() it runs on its
 * own thread while an event loop here keeps the dialog alive. Both record their counts under
 * m_lock, and show() turns them into the bar and its label. Cancelling is noticed at the work's
 * next progress call, which throws Cancelled. Stages are to be set before the work starts, as the
 * lock does not cover them.
 */
#include "ProgressWindow.h"

#include "Cancelled.h"
#include "MessageBoxTitle.h"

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
    // Sized to its label, the window would be narrower than its title, and the title cut.
    m_dialog.setMinimumWidth(MessageBoxTitle::width(m_dialog));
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

void ProgressWindow::setStages(const QList<Stage> &stages)
{
    m_stages = stages;
}

void ProgressWindow::enterStage(int stage)
{
    const QMutexLocker locked(&m_lock);
    m_stage = stage;
    // The counts start over, so the new stage is not shown with the last one's progress.
    m_done = 0;
    m_total = 0;
}

void ProgressWindow::record(int done, int total)
{
    const QMutexLocker locked(&m_lock);
    m_done = done;
    m_total = total;
}

void ProgressWindow::show()
{
    int stage = 0;
    int done = 0;
    int total = 0;
    {
        // The lock is held for the copy only: setValue() on a modal dialog may run events, and the
        // work must not wait for them.
        const QMutexLocker locked(&m_lock);
        stage = m_stage;
        done = m_done;
        total = m_total;
    }
    const QString count = QLocale().toString(done);
    const QString of = QLocale().toString(total);
    if (m_stages.isEmpty()) {
        // At least 1, because a maximum of 0 would turn the bar into a busy indicator.
        m_dialog.setMaximum(qMax(total, 1));
        m_dialog.setLabelText(
            QCoreApplication::translate("ProgressWindow", "%1 %2 de %3").arg(m_unit, count, of));
        m_dialog.setValue(done);
        return;
    }
    // The bar's length is the sum of the shares. With shares 30 and 70, step 50 of 200 in stage 1
    // gives 30 before it and 50 * 70 / 200 = 17 within, so the bar stands at 47 of 100.
    int before = 0;
    int whole = 0;
    for (qsizetype i = 0; i < m_stages.size(); ++i) {
        if (i < stage)
            before += m_stages.at(i).share;
        whole += m_stages.at(i).share;
    }
    const Stage &current = m_stages.at(qBound(qsizetype(0), qsizetype(stage), m_stages.size() - 1));
    // Multiplied in 64 bits, since a large count times its share could overflow an int; a total of
    // 0 counts as no progress.
    const int within = total > 0 ? int(qint64(qBound(0, done, total)) * current.share / total) : 0;
    m_dialog.setMaximum(whole);
    m_dialog.setLabelText(current.text.contains(QLatin1String("%1")) ? current.text.arg(count, of)
                                                                     : current.text);
    m_dialog.setValue(before + within);
}

void ProgressWindow::step(int done, int total)
{
    record(done, total);
    // The last step is shown even when it comes before the next refresh is due.
    if (m_sinceShown.elapsed() >= refreshMilliseconds || done == total) {
        m_sinceShown.restart();
        show();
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
    // Starts from the dialog's state, so work begun after a cancel stops at its first progress
    // call.
    std::atomic<bool> stopped = m_dialog.wasCanceled();
    std::exception_ptr error;
    // Called on the work's thread, so it touches the guarded counts and the atomic flag, never the
    // dialog.
    const Progress progress = [&](int done, int total) {
        record(done, total);
        if (stopped)
            throw Cancelled();
    };
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        // An exception must not leave the thread's function; it is kept and thrown again on the
        // calling thread.
        try {
            work(progress);
        } catch (...) {
            error = std::current_exception();
        }
    }));
    QEventLoop loop;
    // The signal is queued to this thread, so a thread that finishes before exec() still ends the
    // loop.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // Stopped the moment the user asks, not at the next refresh.
    QObject::connect(&m_dialog, &QProgressDialog::canceled, &loop, [&] { stopped = true; });
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, &loop, [this] { show(); });
    refresh.start(refreshMilliseconds);
    thread->start();
    loop.exec();
    // The thread must be over before the error is read and the thread object destroyed.
    thread->wait();
    if (error)
        std::rethrow_exception(error);
}
