#pragma once

#include <QtGlobal>

namespace hostdb {

// A running sum of numbers as the decimals they stand for, exact as Oracle's NUMBER adds them:
// a year of weighings summed in binary drifts off the decimal total, and an average that lies
// on a half then rounds the wrong way. Numbers with more than 18 decimals, or beyond 10^20 in
// all, fall back to a compensated binary sum. All zero bits are an empty sum, so the engine's
// zero-filled aggregate memory holds one as it is.
class DecimalSum final
{
public:
    void add(double value);
    void add(qint64 value);
    void remove(double value);
    void remove(qint64 value);

    qint64 count() const { return m_count; }
    bool allIntegers() const { return m_fractions == 0 && m_inexact == 0 && !m_overflowed; }
    // The sum as the double nearest to it.
    double value() const;
    // When allIntegers(): the sum as an integer; false when it does not fit.
    bool integerValue(qint64 *out) const;

private:
    // `units`: the value's exact decimal when the caller knows it.
    void change(double value, int sign, const __int128 *units);
    void changeExact(__int128 units, int sign);

    // The engine's aggregate memory is aligned for 8 bytes, not for a 16-byte integer.
    __int128 units() const;
    void setUnits(__int128 units);

    quint64 m_units[2]; // the exact part, in units of 10^-18
    double m_binary;  // every number, compensated
    double m_compensation;
    qint64 m_count;
    qint64 m_inexact;   // numbers kept in the binary sum only
    qint64 m_fractions; // numbers that are not whole
    bool m_overflowed;
};

} // namespace hostdb
