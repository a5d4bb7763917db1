#pragma once

#include <QDateTime>

// How the embedded database keeps a DATE: a REAL count of days since 1899-12-30, the time of
// day as the fraction, shifted by a large negative bias. Arithmetic keeps Oracle's meaning
// (date + days is a date, date - date is a number of days, comparisons order by time), and
// the bias lets the driver recognise a date-valued expression that has no declared type.
namespace hostdb::DateValue {

inline constexpr double Bias = -1.0e9;

double fromDateTime(const QDateTime &value);
double fromDate(const QDate &value);
QDateTime toDateTime(double value);
bool isDate(double value); // within Oracle's range of dates, 1 January 4712 BC to 9999
double days(double value); // the plain day count (days since 1899-12-30)
double fromDays(double days);

} // namespace hostdb::DateValue
