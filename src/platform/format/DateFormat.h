#pragma once

#include <QDateTime>
#include <QString>

class QLocale;

// The library's own short date format, set once at start-up from the locale in use (the one
// that writes the numbers, names the calendar's months and speaks in Qt's dialogs); it governs
// the library's conversions of dates to text, on screen, in reports and in exports.
class DateFormat final
{
public:
    static QString shortDate();
    static void setShortDate(const QString &format);
    // The locale's short date with two digits for the day and the month and four for the year,
    // so that a date edit's mask fits every date: "M/d/yy" becomes "MM/dd/yyyy".
    static QString fromLocale(const QLocale &locale);
    // The date as the library writes it, followed by the time when it has one.
    static QString text(const QDateTime &value);
};
