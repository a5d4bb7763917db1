#pragma once

#include <QDateTime>
#include <QString>

// The library's own short date format, set once at start-up; it governs the library's
// conversions of dates to text, whatever the host's regional settings say.
class DateFormat final
{
public:
    static QString shortDate();
    static void setShortDate(const QString &format);
    // The date as the library writes it, followed by the time when it has one.
    static QString text(const QDateTime &value);
};
