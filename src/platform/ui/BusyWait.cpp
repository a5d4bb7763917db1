/*
 * Waits for a statement in two stages: a short blocking wait, then a nested event loop that the
 * statement's finished signal ends. While the loop turns, InputBlock filters the events of the
 * whole application and a timer updates the progress line. On leaving, local objects undo this in
 * reverse order: the timer stops, the label goes, input is let through and the cursor comes back.
 * LateEscape outlives the wait for a moment.
 */
#include "BusyWait.h"

#include "Application.h"
#include "PendingStatement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

namespace {

// Swallows the input that could start other work; Esc cancels, a close request cancels and
// is remembered for later.
class InputBlock final : public QObject
{
public:
    explicit InputBlock(PendingStatement &statement)
        : m_statement(statement)
    {
        qApp->installEventFilter(this);
    }
    ~InputBlock() override
    {
        qApp->removeEventFilter(this);
        for (const QPointer<QWidget> &window : std::as_const(m_closing)) {
            // The close waits for the event loop to turn again, since the handler that started the
            // statement may still be running in that window. Should that happen within a later
            // wait, its InputBlock catches the close, cancels that statement too and remembers the
            // window anew. With the window as context, nothing is called once it is destroyed.
            if (window)
                QTimer::singleShot(0, window, [window] { window->close(); });
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride: // Esc may be a window's shortcut: then no key press comes
        case QEvent::KeyPress:
            // One Esc can arrive as both events, so cancel() has to bear being called twice.
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                m_statement.cancel();
            event->accept();
            return true;
        case QEvent::Close:
            if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->isWindow()) {
                if (!m_closing.contains(widget))
                    m_closing.append(widget);
                m_statement.cancel();
                // Ignoring the event keeps the window open for now; it is on the list and gets its
                // close from the destructor.
                event->ignore();
                return true;
            }
            return false;
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            // Painting, timers and the like pass, which is what keeps the window alive during the
            // wait.
            return false;
        }
    }

private:
    PendingStatement &m_statement;
    QList<QPointer<QWidget>> m_closing;
};

// An Esc meant for a search that lands just after it ended is dropped for a moment, so that it
// does not close the window the search was for.
class LateEscape final : public QObject
{
public:
    LateEscape()
    {
        qApp->installEventFilter(this);
        // Nobody holds this object; it removes itself when its time is up, and its destructor
        // takes the filter off.
        QTimer::singleShot(BusyWait::lateEscapeMilliseconds, this, &QObject::deleteLater);
    }
    ~LateEscape() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if ((event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return false;
        event->accept();
        return true;
    }
};

QWidget *windowToMark()
{
    // A modal dialog comes first, then the active window; any visible one serves when the
    // application is not in front.
    if (QWidget *window = QApplication::activeModalWidget())
        return window;
    if (QWidget *window = QApplication::activeWindow())
        return window;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->isMinimized())
            return window;
    }
    return nullptr;
}

} // namespace

BusyWait &BusyWait::instance()
{
    static BusyWait wait;
    return wait;
}

QString BusyWait::text(qint64 elapsedMilliseconds)
{
    return QCoreApplication::translate("BusyWait", "Pesquisando… (Esc cancela)  %1 s")
        .arg(QLocale().toString(double(elapsedMilliseconds) / 1000.0, 'f', 1));
}

bool BusyWait::active() const
{
    // Without a QApplication there are no widgets to show the wait on, and in an unattended run
    // nobody would see it.
    return qobject_cast<QApplication *>(QCoreApplication::instance())
        && !Application::instance().unattended();
}

void BusyWait::wait(PendingStatement &statement)
{
    // A quick statement is waited for here: the window is not turned, nothing can come
    // between the handler's steps, and no cursor flickers.
    if (statement.waitFor(quickMilliseconds))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursorBack = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QEventLoop loop;
    QObject::connect(&statement, &PendingStatement::finished, &loop, &QEventLoop::quit);
    InputBlock block(statement);
    QElapsedTimer elapsed;
    elapsed.start();
    // The label is a child of the marked window and would be deleted with it; the guarded pointer
    // then turns null and the next tick makes a new one.
    QPointer<QLabel> line;
    const auto lineGone = qScopeGuard([&line] { delete line.data(); });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        // The clock started after the quick wait, so the line appears about 350 ms into the
        // statement. A statement that cannot be cancelled shows only the cursor, as the line
        // offers Esc.
        if (!statement.isCancellable() || elapsed.elapsed() < showAfterMilliseconds)
            return;
        if (!line) {
            QWidget *window = windowToMark();
            if (!window)
                return;
            line = new QLabel(window);
            line->setObjectName(QStringLiteral("BusyIndicator"));
            line->setAutoFillBackground(true);
            line->setFrameShape(QFrame::Box);
            line->setMargin(8);
        }
        line->setText(text(elapsed.elapsed()));
        line->adjustSize();
        const QWidget *window = line->parentWidget();
        line->move((window->width() - line->width()) / 2, (window->height() - line->height()) / 2);
        line->show();
        line->raise();
    });
    tick.start(50);
    // A statement may have ended before the loop runs. Its signal is then spent, since quit() does
    // nothing to a loop not yet running, and exec() would not return.
    if (!statement.isFinished())
        loop.exec();
    if (statement.isCancellable())
        new LateEscape;
}
