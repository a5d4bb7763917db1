/*
 * Keeps one process-wide date format, "dd/MM/yyyy" until setShortDate() replaces it, and writes
 * dates with it.
 */
#include "DateFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace {

QString &format()
{
    static QString value = QStringLiteral("dd/MM/yyyy");
    return value;
}

} // namespace

QString DateFormat::shortDate()
{
    return format();
}

void DateFormat::setShortDate(const QString &value)
{
    format() = value;
}

QString DateFormat::text(const QDateTime &value)
{
    // A time of exactly midnight counts as no time, so the date stands alone.
    return value.time() == QTime(0, 0) ? value.toString(format())
                                       : value.toString(format() + QStringLiteral(" HH:mm:ss"));
}

QString DateFormat::fromLocale(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    static const QRegularExpression day(QStringLiteral("d+"));
    static const QRegularExpression month(QStringLiteral("M+"));
    static const QRegularExpression year(QStringLiteral("y+"));
    // Each expression takes a whole run of letters, so "d" and "dd" alike end as "dd".
    format.replace(day, QStringLiteral("dd"))
        .replace(month, QStringLiteral("MM"))
        .replace(year, QStringLiteral("yyyy"));
    return format;
}
