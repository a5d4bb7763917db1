/*
 * Polls from a timer, which still fires inside a modal window's own event loop, until the window
 * can take its answer.
 */
#include "ModalAnswer.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

ModalAnswer::ModalAnswer(Ready ready, Answer answer)
    : m_ready(std::move(ready))
    , m_answer(std::move(answer))
{
    m_timer.setInterval(1);
    connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
    m_timer.start();
}

void ModalAnswer::look()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->windowHandle() || !modal->windowHandle()->isExposed()
        || !modal->windowHandle()->isActive() || QApplication::overrideCursor()
        || !m_ready(modal))
        return;
    // Stopped first, so that an answer which runs an event loop can't be given twice.
    m_timer.stop();
    m_answer(modal);
}
