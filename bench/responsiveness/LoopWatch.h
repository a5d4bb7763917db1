#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// Watches the window's event loop through one action: the longest gap between two of its
// turns, when the busy indication (wait cursor, busy line or progress window) first showed,
// and, when asked, presses Esc at a given moment and times from there to the action's end.
class LoopWatch final : public QObject
{
public:
    struct Figures {
        double totalMs = 0;
        double stallMs = 0;
        double busyMs = -1;     // -1: never shown
        double escToIdleMs = -1; // -1: no Esc pressed
        bool escPressed = false;
    };

    LoopWatch();

    // Runs `action`, pressing Esc `escAfterMs` after it began when that is not negative.
    Figures run(const std::function<void()> &action, double escAfterMs = -1);

private:
    void turn();
    static bool busyShowing();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastTurnNs = 0;
    qint64 m_escNs = -1;
    double m_escAfterMs = -1;
    Figures m_figures;
};
