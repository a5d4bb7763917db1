/*
 * Keeps a running total in two forms at once: an exact 128-bit count of 10^-18 units and a
 * compensated binary sum. add and remove go through change with opposite signs, and value gives
 * the exact form unless a term did not fit it or it overflowed.
 */
#include "DecimalSum.h"

#include "DecimalArithmetic.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace hostdb {

namespace {

constexpr __int128 Unit = DecimalArithmetic::Unit;
constexpr double Limit = DecimalArithmetic::Limit;

} // namespace

__int128 DecimalSum::units() const
{
    __int128 units = 0;
    std::memcpy(&units, m_units, sizeof units);
    return units;
}

void DecimalSum::setUnits(__int128 units)
{
    std::memcpy(m_units, &units, sizeof units);
}

void DecimalSum::changeExact(__int128 units, int sign)
{
    // After an overflow the units no longer match the terms, so later changes are ignored and
    // value uses the binary sum.
    if (m_overflowed)
        return;
    __int128 next = 0;
    if (sign > 0 ? __builtin_add_overflow(this->units(), units, &next)
                 : __builtin_sub_overflow(this->units(), units, &next))
        m_overflowed = true;
    else
        setUnits(next);
}

void DecimalSum::change(double value, int sign, const __int128 *units)
{
    // Neumaier's compensated sum, for what the decimal part can't hold.
    const double term = sign * value;
    const double sum = m_binary + term;
    if (std::fabs(m_binary) >= std::fabs(term))
        m_compensation += (m_binary - sum) + term;
    else
        m_compensation += (term - sum) + m_binary;
    m_binary = sum;
    m_count += sign;
    if (value != std::trunc(value))
        m_fractions += sign;
    // Removing a term that toUnits refuses lowers m_inexact again, so once 1e25 has been added and
    // removed the exact form is back in use.
    __int128 decimal = 0;
    if (units)
        changeExact(*units, sign);
    else if (DecimalArithmetic::toUnits(value, &decimal))
        changeExact(decimal, sign);
    else
        m_inexact += sign;
}

void DecimalSum::add(double value)
{
    change(value, 1, nullptr);
}

void DecimalSum::remove(double value)
{
    change(value, -1, nullptr);
}

void DecimalSum::add(qint64 value)
{
    // Computed from the integer, because a double cannot hold each whole number beyond 2^53:
    // 9007199254740993 would become 9007199254740992.
    const __int128 units = __int128(value) * Unit;
    change(double(value), 1, std::fabs(double(value)) < Limit ? &units : nullptr);
}

void DecimalSum::remove(qint64 value)
{
    const __int128 units = __int128(value) * Unit;
    change(double(value), -1, std::fabs(double(value)) < Limit ? &units : nullptr);
}

double DecimalSum::value() const
{
    if (m_inexact == 0 && !m_overflowed)
        return DecimalArithmetic::fromUnits(units());
    return m_binary + m_compensation;
}

bool DecimalSum::integerValue(qint64 *out) const
{
    // Reads the decimal part alone, so it stands for the sum while no term is inexact and nothing
    // has overflowed. The division drops a fraction toward zero. Two terms of 9 * 10^18 fit the
    // units but pass qint64, which gives false.
    const __int128 whole = units() / Unit;
    if (whole > __int128(std::numeric_limits<qint64>::max())
        || whole < __int128(std::numeric_limits<qint64>::min()))
        return false;
    *out = qint64(whole);
    return true;
}

} // namespace hostdb
