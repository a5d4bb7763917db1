/*
 * Picks the text for a value by the type stored in the QVariant, with null giving an empty string.
 * Numbers go through the given pattern with the locale held here, and dates go through
 * formatDate(), so the one date format applies to plain dates and to the date half of a moment.
 */
#include "ValueFormatter.h"

#include "NumberPattern.h"

#include <QDateTime>
#include <QVariant>

ValueFormatter::ValueFormatter(const QLocale &locale, const QString &dateFormat)
    : m_locale(locale)
    , m_dateFormat(dateFormat)
{
}

QLocale ValueFormatter::locale() const
{
    return m_locale;
}

QString ValueFormatter::format(const QVariant &value, const NumberPattern &pattern) const
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Without a pattern an integer keeps its plain digits; doubles are handed to the pattern
        // even when it is empty.
        if (pattern.isEmpty())
            return value.toString();
        return pattern.format(value.toDouble(), m_locale);
    case QMetaType::Double:
    case QMetaType::Float:
        return pattern.format(value.toDouble(), m_locale);
    case QMetaType::QDate:
        return formatDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // A moment at exactly midnight prints as a date alone: with dd/MM/yyyy, 5 March 2024 00:00
        // gives "05/03/2024", while 14:30 gives "05/03/2024 14:30:00".
        if (moment.time() == QTime(0, 0))
            return formatDate(moment.date());
        return formatDate(moment.date()) + QLatin1Char(' ')
            + moment.time().toString(QStringLiteral("HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

QString ValueFormatter::formatDate(const QDate &date) const
{
    return date.toString(m_dateFormat);
}
