/*
 * Converts between dates and the biased day counts they are stored as.
 */
#include "DateValue.h"

#include <cmath>

namespace hostdb::DateValue {

namespace {
const QDate Epoch(1899, 12, 30);
constexpr double SecondsPerDay = 86400.0;
}

double fromDays(double dayCount)
{
    return Bias + dayCount;
}

double days(double value)
{
    return value - Bias;
}

bool isDate(double value)
{
    static const double first = fromDate(QDate(-4712, 1, 1));
    // An exclusive end keeps the times of 31 December 9999 in range.
    static const double end = fromDate(QDate(10000, 1, 1));
    return value >= first && value < end;
}

double fromDate(const QDate &value)
{
    return fromDays(double(Epoch.daysTo(value)));
}

double fromDateTime(const QDateTime &value)
{
    const double seconds = value.time().msecsSinceStartOfDay() / 1000.0;
    return fromDays(double(Epoch.daysTo(value.date())) + seconds / SecondsPerDay);
}

QDateTime toDateTime(double value)
{
    const double d = days(value);
    // The floor keeps the fraction positive before 1899-12-30: -0.25 becomes day -1 plus 64800
    // seconds, 18:00 on the 29th.
    double whole = std::floor(d);
    // Stored times keep seconds; round away the representation error of the bias.
    qint64 seconds = qint64(std::llround((d - whole) * SecondsPerDay));
    // A fraction that rounds to 86400 seconds is midnight of the next day; addSecs alone would
    // wrap to 0:00 of the same day.
    if (seconds >= qint64(SecondsPerDay)) {
        whole += 1;
        seconds -= qint64(SecondsPerDay);
    }
    return QDateTime(Epoch.addDays(qint64(whole)), QTime(0, 0).addSecs(int(seconds)));
}

} // namespace hostdb::DateValue
