#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>

// Answers a modal window from inside its loop, once the window shows the state the answer
// checks; the statements and the page counts that come before it turn the event loop while
// they run, so it is looked for, and waited for, until it is ready.
//
// A failed check closes the window it answered and every modal window that comes after it
// while the driver lives, so the driven call returns at once and the test ends there
// (`answered()` is false). Pending answers and the watchdog die with the driver. The
// watchdog ends the whole run, naming what it waited for: a hung statement or a window left
// open has nobody else to end it.
class ModalDriver final : public QObject
{
public:
    using Ready = std::function<bool(QWidget *modal)>;

    // A long page count or search on a busy machine takes seconds; a hang never ends.
    explicit ModalDriver(int watchdogMilliseconds = 60000)
    {
        m_watchdog.setSingleShot(true);
        connect(&m_watchdog, &QTimer::timeout, this, [this] { timeOut(); });
        m_watchdog.start(watchdogMilliseconds);
        m_closer.setInterval(10);
        connect(&m_closer, &QTimer::timeout, this, [] { closeModal(); });
    }

    // `answer` runs once a modal window is shown and active, its wait cursor gone (its rows
    // fetched, its pages counted; a message box needs none of that) and `ready` true of it.
    // `waitingFor` names that state.
    void answer(std::function<void()> answer, Ready ready = {},
                const QString &waitingFor = QString())
    {
        ++m_pending;
        const auto pending = std::make_shared<Pending>(
            Pending{std::move(answer), std::move(ready), waitingFor, nullptr});
        QTimer::singleShot(0, this, [this, pending] { tryAnswer(pending); });
    }

    // Every answer asked for ran, and none of its checks failed.
    bool answered() const { return m_pending == 0 && !m_failed; }

private:
    struct Pending {
        std::function<void()> answer;
        Ready ready;
        QString waitingFor;
        QPointer<QWidget> seenReady;
    };

    // What keeps `modal` from being answered; empty once it is ready.
    static QString notReady(QWidget *modal, const Pending &pending)
    {
        if (!modal)
            return QStringLiteral("a modal window to show");
        const QString name = QStringLiteral("window \"%1\" (%2)")
                                 .arg(modal->objectName(), modal->windowTitle());
        const QWindow *window = modal->windowHandle();
        if (!window || !window->isExposed() || !window->isActive())
            return name + QStringLiteral(" to be shown and active");
        // A message box says all it has to say once shown, even over a wait cursor.
        if (QApplication::overrideCursor() && !qobject_cast<QMessageBox *>(modal))
            return name + QStringLiteral(" to lose its wait cursor");
        if (pending.ready && !pending.ready(modal))
            return QStringLiteral("%1: %2").arg(name, pending.waitingFor.isEmpty()
                                                          ? QStringLiteral("its state to be ready")
                                                          : pending.waitingFor);
        return {};
    }

    void tryAnswer(const std::shared_ptr<Pending> &pending)
    {
        QWidget *modal = QApplication::activeModalWidget();
        m_waitingFor = notReady(modal, *pending);
        // Ready on two looks in a row: a window's own set-up queued as it shows has run.
        const bool steady = m_waitingFor.isEmpty() && modal == pending->seenReady;
        pending->seenReady = m_waitingFor.isEmpty() ? modal : nullptr;
        if (!steady) {
            if (!m_failed)
                QTimer::singleShot(10, this, [this, pending] { tryAnswer(pending); });
            return;
        }
        const QPointer<QWidget> answered = modal;
        const bool failedBefore = QTest::currentTestFailed();
        pending->answer();
        --m_pending;
        if (failedBefore || !QTest::currentTestFailed())
            return;
        m_failed = true;
        if (answered && answered->isVisible())
            closeWindow(answered);
        m_closer.start();
    }

    static void closeWindow(QWidget *window)
    {
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            window->close();
    }

    static void closeModal()
    {
        if (QWidget *modal = QApplication::activeModalWidget())
            closeWindow(modal);
    }

    void timeOut()
    {
        QString what = m_pending > 0 ? m_waitingFor : QStringLiteral("the driven call to return");
        if (QWidget *modal = QApplication::activeModalWidget())
            what += QStringLiteral("; open: \"%1\" (%2)").arg(modal->objectName(),
                                                                modal->windowTitle());
        qFatal("ModalDriver: timed out after %d s waiting for %s", m_watchdog.interval() / 1000,
               qPrintable(what));
    }

    QTimer m_watchdog;
    QTimer m_closer;
    int m_pending = 0;
    bool m_failed = false;
    QString m_waitingFor = QStringLiteral("a modal window to show");
};
