/*
 * Watches a field's key presses and turns plain F2 or Alt+Down into a click of the button it was
 * given.
 */
#include "SearchKey.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

SearchKey::SearchKey(QWidget *field, QAbstractButton *button)
    : QObject(field)
    , m_button(button)
{
    field->installEventFilter(this);
}

bool SearchKey::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The arrow on the numeric keypad carries this extra modifier; masking it lets Alt+Down match
    // there too.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool f2 = key->key() == Qt::Key_F2 && modifiers == Qt::NoModifier;
    const bool altDown = key->key() == Qt::Key_Down && modifiers == Qt::AltModifier;
    if (!f2 && !altDown)
        return false;
    m_button->click();
    // Consumes the key, so the field itself never acts on it.
    return true;
}
