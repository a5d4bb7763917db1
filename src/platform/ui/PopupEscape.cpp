#include "PopupEscape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

PopupEscape::PopupEscape(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

PopupEscape::~PopupEscape()
{
    qApp->removeEventFilter(this);
}

bool PopupEscape::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride
        || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return false;
    const QWidget *popup = QApplication::activePopupWidget();
    if (!popup || !popup->parentWidget() || popup->parentWidget()->window() != m_window)
        return false;
    // Taken as an override, the key goes on to the popup as a key press, not to a shortcut.
    event->accept();
    return true;
}
