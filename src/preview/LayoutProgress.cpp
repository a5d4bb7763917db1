#include "LayoutProgress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>

namespace {

// As often as the progress window refreshes, so the windows paint as smoothly meanwhile.
constexpr qint64 turnMilliseconds = 40;
// A short report is counted before a window could be read: it shows none.
constexpr qint64 windowAfterMilliseconds = 300;

} // namespace

LayoutProgress::LayoutProgress(QWidget *parent, const QString &title)
    : m_parent(parent)
    , m_title(title)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_started.start();
    m_sinceTurn.start();
}

LayoutProgress::~LayoutProgress()
{
    QApplication::restoreOverrideCursor();
}

Report::Progress LayoutProgress::callback()
{
    return [this](int done, int total) { step(done, total); };
}

void LayoutProgress::step(int done, int total)
{
    if (m_window) {
        m_window->step(done, total);
        return;
    }
    if (m_sinceTurn.elapsed() < turnMilliseconds)
        return;
    if (m_started.elapsed() >= windowAfterMilliseconds) {
        m_window.emplace(m_parent, m_title, QCoreApplication::translate("LayoutProgress", "Linha"));
        m_window->step(done, total);
        return;
    }
    m_sinceTurn.restart();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
