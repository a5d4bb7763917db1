#include "ProgressWindow.h"

#include "Cancelled.h"

#include <QCoreApplication>
#include <QLocale>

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
    m_dialog.setCancelButtonText(QStringLiteral("Cancela"));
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

void ProgressWindow::step(int done, int total)
{
    if (m_sinceShown.elapsed() >= refreshMilliseconds || done == total) {
        m_sinceShown.restart();
        m_dialog.setMaximum(qMax(total, 1));
        m_dialog.setLabelText(QStringLiteral("%1 %2 de %3")
                                  .arg(m_unit, QLocale().toString(done), QLocale().toString(total)));
        m_dialog.setValue(done);
        // A modal dialog's setValue() lets events through only now and then; every time here.
        QCoreApplication::processEvents();
    }
    if (m_dialog.wasCanceled())
        throw Cancelled();
}

std::function<void(int done, int total)> ProgressWindow::callback()
{
    return [this](int done, int total) { step(done, total); };
}
