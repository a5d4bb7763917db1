#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include <functional>

// Answers a modal dialog from inside its loop. Pending answers and the watchdog die with the
// driver, so nothing spills into the next case; the watchdog rejects whatever is still open
// after a few seconds, and goes on rejecting every dialog that opens after that, so a broken
// case fails instead of hanging the suite.
class ModalDriver final : public QObject
{
public:
    ModalDriver()
    {
        m_watchdog.setSingleShot(true);
        connect(&m_watchdog, &QTimer::timeout, this, [this] {
            m_timedOut = true;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
                    dialog->reject();
            }
            m_watchdog.start(100);
        });
        m_watchdog.start(10000);
    }

    bool timedOut() const { return m_timedOut; }

    // `answer` runs once a modal window is shown and active. The statements that come before
    // the window turn the event loop while they run, so it is looked for until it comes.
    void answer(std::function<void()> answer)
    {
        QTimer::singleShot(0, this, [this, answer = std::move(answer)] { tryAnswer(answer); });
    }

private:
    void tryAnswer(const std::function<void()> &answer)
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal && !m_timedOut) {
            QTimer::singleShot(10, this, [this, answer] { tryAnswer(answer); });
            return;
        }
        QVERIFY(modal);
        QVERIFY(QTest::qWaitForWindowActive(modal));
        answer();
    }

    QTimer m_watchdog;
    bool m_timedOut = false;
};
