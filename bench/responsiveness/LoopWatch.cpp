#include "LoopWatch.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QKeyEvent>
#include <QWidget>

LoopWatch::LoopWatch()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    // A gap is measured by the clock, not by counting ticks: a tick every 10 ms resolves the
    // 100 ms target well, where one every millisecond woke the window's thread a thousand times
    // a second and charged the watched side 5% that no user's window pays.
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, [this] { turn(); });
}

bool LoopWatch::busyShowing()
{
    if (QApplication::overrideCursor())
        return true;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QProgressDialog *>(window) && window->isVisible())
            return true;
    }
    return false;
}

void LoopWatch::turn()
{
    const qint64 now = m_clock.nsecsElapsed();
    m_figures.stallMs = std::max(m_figures.stallMs, (now - m_lastTurnNs) / 1e6);
    m_lastTurnNs = now;
    if (m_figures.busyMs < 0 && busyShowing())
        m_figures.busyMs = now / 1e6;
    if (m_escAfterMs >= 0 && m_escNs < 0 && now / 1e6 >= m_escAfterMs) {
        m_escNs = m_clock.nsecsElapsed();
        QWidget *target = QApplication::activeModalWidget();
        if (!target)
            target = QApplication::activeWindow();
        if (!target && !QApplication::topLevelWidgets().isEmpty())
            target = QApplication::topLevelWidgets().first();
        if (target) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
        }
        m_figures.escPressed = true;
    }
}

LoopWatch::Figures LoopWatch::run(const std::function<void()> &action, double escAfterMs)
{
    m_figures = Figures();
    m_escAfterMs = escAfterMs;
    m_escNs = -1;
    m_clock.start();
    m_lastTurnNs = 0;
    m_timer.start();
    action();
    const qint64 end = m_clock.nsecsElapsed();
    m_timer.stop();
    // The last stretch, from the last turn to the action's end, counts as a gap too.
    m_figures.stallMs = std::max(m_figures.stallMs, (end - m_lastTurnNs) / 1e6);
    m_figures.totalMs = end / 1e6;
    if (m_escNs >= 0)
        m_figures.escToIdleMs = (end - m_escNs) / 1e6;
    return m_figures;
}
