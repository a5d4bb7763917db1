/*
 * Edits a number as plain fixed-point text and paints it in display form when the focus is
 * elsewhere. The text is the only store of the number: Value parses it and setValue rewrites it. A
 * typed character goes through the handlers, then through the NumEditText filter, and only then to
 * QLineEdit; pasting by key or by menu shares one path. Leaving the field checks the range and
 * takes the focus back on failure, with flags that keep such a return from counting as a new
 * entry.
 */
#include "TNumEdit.h"

#include "Application.h"
#include "NumEditText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <memory>

namespace {

// The character a key types, as the key filter sees it; null for keys that type none
// (arrows, Delete and the like), which the edit handles untouched.
QChar characterOf(const QKeyEvent *event)
{
    // Key bindings are matched before the text is read, because alternatives such as Ctrl+Insert
    // carry no control character of their own.
    if (event->matches(QKeySequence::Copy))
        return QChar(3);
    if (event->matches(QKeySequence::Paste))
        return QChar(22);
    if (event->matches(QKeySequence::Cut))
        return QChar(24);
    if (event->key() == Qt::Key_Backspace)
        return QChar(8);
    // Delete is named apart from the empty text because a platform may attach a character to it.
    if (event->key() == Qt::Key_Delete || event->text().isEmpty())
        return {};
    // With Ctrl held, a letter becomes its control code: Z gives 90 - 65 + 1 = 26. If the platform
    // already sent code 26, it is no letter and is returned as it is.
    const QChar c = event->text().at(0);
    // Control combinations type control characters, whatever text the platform attached.
    if ((event->modifiers() & Qt::ControlModifier) && c.unicode() < 128 && c.isLetter())
        return QChar(c.toUpper().unicode() - u'A' + 1);
    return c;
}

Qt::Alignment horizontal(TNumEdit::TAlignment alignment)
{
    switch (alignment) {
    case TNumEdit::TAlignment::Left:
        return Qt::AlignLeft;
    case TNumEdit::TAlignment::Center:
        return Qt::AlignHCenter;
    case TNumEdit::TAlignment::Right:
        break;
    }
    return Qt::AlignRight;
}

bool isWindowSwitch(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason
        || event->reason() == Qt::PopupFocusReason;
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Set on the base class directly: m_alignment already starts as Right, so this class's own
    // setter would return without doing anything.
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setDecimals(2);
}

// Built anew for each use, so a later change of the default locale or of the object name takes
// effect at once.
NumEditText TNumEdit::rules() const
{
    return NumEditText(QLocale(), objectName());
}

void TNumEdit::setAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    QLineEdit::setAlignment(horizontal(alignment) | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
}

void TNumEdit::setDecimals(int decimals)
{
    // Read before the text is rewritten with the new number of decimals. Values outside 0 to 255
    // are clamped: -1 becomes 0 and 300 becomes 255.
    const long double value = Value();
    m_decimals = qBound(0, decimals, 255);
    setText(rules().fixed(value, m_decimals));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

long double TNumEdit::Value() const
{
    return rules().parse(text());
}

void TNumEdit::setValue(long double value)
{
    // The range is not checked here, only when the focus leaves the field.
    setText(rules().fixed(value, m_decimals));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::shownText() const
{
    const NumEditText rules = this->rules();
    return m_showSeparator ? rules.display(Value(), m_decimals) : rules.fixed(Value(), m_decimals);
}

bool TNumEdit::inRange() const
{
    // Both limits at zero mean no limit. With a maximum of 100 and the minimum left at 0, 150 and
    // -1 are out of range, while 0 and 100 themselves are accepted.
    if (m_maxValue == 0 && m_minValue == 0)
        return true;
    const long double value = Value();
    return !(value > m_maxValue) && !(value < m_minValue);
}

void TNumEdit::fire(const std::function<void(QObject *)> &handler)
{
    if (handler)
        Application::instance().dispatch(this, [this, &handler] { handler(this); });
}

void TNumEdit::Beep()
{
    QApplication::beep();
}

// The order matters: OnKeyDown sees the raw key, OnKeyPress the character, then the filter adjusts
// text and caret, and QLineEdit gets what is left. Keys that type no character skip everything
// after OnKeyDown.
void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown) {
        int key = event->key();
        Application::instance().dispatch(this, [&] { OnKeyDown(this, key, event->modifiers()); });
        // Only 0 has an effect; the steps below read the event, not this variable.
        if (key == 0)
            return;
    }
    const QChar typed = characterOf(event);
    if (typed.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar key = typed;
    if (OnKeyPress)
        Application::instance().dispatch(this, [&] { OnKeyPress(this, key); });

    // Taken after the handlers have run, so that text or caret they changed is what the filter
    // works on.
    NumEditText::Edit edit = edited();
    const NumEditText::Edit before = edit;
    const bool refused = rules().filterKey(key, edit, m_decimals);
    // A refused paste leaves the text as it was, also where the filter made room for it.
    if (key == QChar(22) && !pasted(edit))
        return;
    // A failed paste has beeped and returned above, so one refusal gives one beep.
    if (refused)
        Beep();
    // Must come before the key is passed on, since QLineEdit inserts at the caret and over the
    // selection set here.
    applyEdit(edit, before);

    // A paste is complete once applyEdit has written it; passing the key on would paste again.
    if (key.isNull() || key == QChar(22))
        return;
    if (key == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // For ASCII characters the Qt key code equals the upper-case character, so a '.' turned into
    // ',' gets code 44, Qt::Key_Comma. Ctrl is removed so that the event counts as plain typing.
    const int code = key.unicode() < 128 ? key.toUpper().unicode() : int(Qt::Key_unknown);
    QKeyEvent changed(event->type(), code, event->modifiers() & ~Qt::ControlModifier,
                      QString(key));
    QLineEdit::keyPressEvent(&changed);
}

NumEditText::Edit TNumEdit::edited() const
{
    // selectionStart is -1 when nothing is selected, so the caret position stands in for it.
    return {text(), hasSelectedText() ? selectionStart() : cursorPosition(),
            int(selectionLength())};
}

void TNumEdit::applyEdit(const NumEditText::Edit &edit, const NumEditText::Edit &before)
{
    if (edit.text != before.text)
        setText(edit.text);
    // setText moves the caret to the end, so the position is set again after a text change even if
    // it is the same as before. An edit equal to before touches nothing.
    if (edit.text != before.text || edit.selStart != before.selStart
        || edit.selLength != before.selLength) {
        if (edit.selLength > 0)
            setSelection(edit.selStart, edit.selLength);
        else
            setCursorPosition(edit.selStart);
    }
}

bool TNumEdit::pasted(NumEditText::Edit &edit)
{
    if (rules().paste(edit, QApplication::clipboard()->text(), m_decimals))
        return true;
    Beep();
    return false;
}

void TNumEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The caller owns the menu that createStandardContextMenu returns.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The menu's paste takes only what Ctrl+V takes.
    for (QAction *action : menu->actions()) {
        // The paste item is found by its connection: only there does one of the two disconnect
        // forms succeed. The other items fail both and keep their behaviour.
        if (!disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))
            && !disconnect(action, &QAction::triggered, this, &QLineEdit::paste))
            continue;
        connect(action, &QAction::triggered, this, [this] {
            const NumEditText::Edit before = edited();
            NumEditText::Edit edit = before;
            if (pasted(edit))
                applyEdit(edit, before);
        });
    }
    menu->exec(event->globalPos());
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    // Coming back with its window, or kept after a failed range check, is no new entry.
    const bool entering = !m_keepingFocus && !(isWindowSwitch(event) && m_awayWithWindow);
    // Cleared on each return of the focus, so one window switch excuses one return only.
    m_awayWithWindow = false;
    if (entering)
        setText(rules().fixed(Value(), m_decimals));
    QLineEdit::focusInEvent(event);
    if (!entering)
        return;
    // Runs before selectAll, so a value that the handler sets ends up selected too.
    fire(OnEnter);
    selectAll();
    // The press that gave the focus would otherwise place the caret over the selection.
    m_selectOnPress = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    // Switching windows or opening a popup is not leaving the field: no range check and no OnExit.
    // The flag lets focusInEvent recognise the return.
    if (isWindowSwitch(event)) {
        m_awayWithWindow = true;
        QLineEdit::focusOutEvent(event);
        return;
    }
    if (inRange()) {
        QLineEdit::focusOutEvent(event);
        update();
        fire(OnExit);
        return;
    }
    if (OnOutOfRange)
        fire(OnOutOfRange);
    else
        Beep();
    selectAll();
    // Set around setFocus because focusInEvent reads it to skip the reformatting and OnEnter.
    // OnExit has not run either, so for the handlers the field was never left.
    m_keepingFocus = true;
    setFocus(Qt::OtherFocusReason);
    m_keepingFocus = false;
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    // The base class places the caret first; selecting before it would be undone. The flag is
    // dropped after any press, so a second click places the caret normally.
    QLineEdit::mousePressEvent(event);
    if (m_selectOnPress && event->button() == Qt::LeftButton)
        selectAll();
    m_selectOnPress = false;
}

// Without the focus the text is drawn here, because text() holds the plain form and not shownText.
// The frame is drawn by the style as usual.
void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    // The same rectangle the edit draws its text in, with its own two-pixel margin.
    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                           .marginsRemoved(textMargins())
                           .adjusted(2, 0, -2, 0);
    // A number too long for the field is cut at the text area instead of running over the frame.
    painter.setClipRect(area);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::Text));
    painter.drawText(area, horizontal(m_alignment) | Qt::AlignVCenter, shownText());
}
