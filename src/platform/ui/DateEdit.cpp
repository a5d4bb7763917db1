#include "DateEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QStyle>

namespace {

const QString Format = QStringLiteral("dd/MM/yyyy");

} // namespace

DateEdit::DateEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    QAction *pick = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    pick->setObjectName(QStringLiteral("PickDate"));
    pick->setToolTip(QStringLiteral("Calendário"));
    connect(pick, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::textChanged, this, [this] { Q_EMIT dateChanged(date()); });
}

QDate DateEdit::date() const
{
    return QDate::fromString(text(), Format);
}

void DateEdit::setDate(const QDate &date)
{
    if (date.isValid())
        setText(date.toString(Format));
    else
        clear();
}

void DateEdit::showCalendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(QStringLiteral("Calendar"));
        m_calendar->setWindowFlags(Qt::Popup);
        connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate &picked) {
            setDate(picked);
            m_calendar->hide();
            setFocus();
        });
        connect(m_calendar, &QCalendarWidget::clicked, m_calendar, &QCalendarWidget::activated);
    }
    m_calendar->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus();
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        Q_EMIT exited();
}
