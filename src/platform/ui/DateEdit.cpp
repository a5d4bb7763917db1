#include "DateEdit.h"

#include "DateFormat.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>

namespace {

const QChar Blank = QLatin1Char('_');

// A digit for each letter of the format; its separators as they are.
QString maskOf(const QString &format)
{
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    QString mask;
    for (const QChar c : format) {
        if (c.isLetter())
            mask += QLatin1Char('9');
        else
            mask += meta.contains(c) ? QStringLiteral("\\") + c : QString(c);
    }
    return mask + QLatin1Char(';') + Blank;
}

} // namespace

DateEdit::DateEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_format(DateFormat::shortDate())
{
    setInputMask(maskOf(m_format));
    QAction *pick = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    pick->setObjectName(QStringLiteral("PickDate"));
    pick->setToolTip(tr("Calendário"));
    connect(pick, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::textEdited, this, &DateEdit::completeParts);
    connect(this, &QLineEdit::textChanged, this, [this] { Q_EMIT dateChanged(date()); });
}

void DateEdit::completeParts()
{
    // Typed or pasted through the mask, "1/11/2026" reads "1_/11/2026": the slash skips the
    // blank. A day or month of one digit takes its leading zero once the cursor has left it.
    QString shown = displayText();
    const int cursor = cursorPosition();
    bool changed = false;
    for (const qsizetype start : {m_format.indexOf(QLatin1String("dd")),
                                  m_format.indexOf(QLatin1String("MM"))}) {
        if (start >= 0 && cursor > start + 2 && shown.size() > start + 1
            && shown.at(start).isDigit() && shown.at(start + 1) == Blank) {
            shown[start + 1] = shown.at(start);
            shown[start] = QLatin1Char('0');
            changed = true;
        }
    }
    if (!changed)
        return;
    setText(shown);
    setCursorPosition(cursor);
}

QDate DateEdit::date() const
{
    return QDate::fromString(text(), m_format);
}

void DateEdit::setDate(const QDate &date)
{
    if (date.isValid())
        setText(date.toString(m_format));
    else
        clear();
}

void DateEdit::showCalendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(QStringLiteral("Calendar"));
        m_calendar->setWindowFlags(Qt::Popup);
        // A pick is the date typed and the field left, its exit included. Enter may bring
        // both signals: the first pick closes the calendar, the second finds it closed.
        connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate &picked) {
            if (!m_calendar->isVisible())
                return;
            setDate(picked);
            m_calendar->hide();
            setFocus(Qt::PopupFocusReason);
            focusNextChild();
        });
        connect(m_calendar, &QCalendarWidget::clicked, m_calendar, &QCalendarWidget::activated);
    }
    m_calendar->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus();
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Down && modifiers == Qt::AltModifier)
        || (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    // The calendar taking the keys, once shown, is no more leaving the edit than its showing.
    const QWidget *to = QApplication::focusWidget();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
        && !(to && to->window() != window()))
        Q_EMIT exited();
}
