/*
 * Turns doubles into whole counts of 10^-18 in 128-bit integers, so that the steps on them are
 * exact, and gets doubles back by writing out decimal digits and parsing them. toUnits is the way
 * in: quotient and fixed both start from it and fall back to binary floating point where it
 * refuses a value. On the decimal path fromUnits and quotient round once, in the final parse.
 */
#include "DecimalArithmetic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace hostdb {

namespace {

std::string digitsOf(unsigned __int128 n)
{
    std::string digits;
    // The body runs at least once, so zero gives one digit rather than an empty string.
    do {
        digits.insert(digits.begin(), char('0' + int(n % 10)));
        n /= 10;
    } while (n != 0);
    return digits;
}

double parse(const std::string &text)
{
    double out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

} // namespace

bool DecimalArithmetic::toUnits(double value, __int128 *units)
{
    if (!std::isfinite(value) || std::fabs(value) >= Limit)
        return false;
    // Most weights have three places or fewer: a product that reads back is that decimal.
    if (std::fabs(value) < 1e12) {
        // Below 10^12 the product stays within 10^15, where a double holds whole numbers exactly.
        // 43.568 gives 43568, which divided by 1000 reads back the same.
        const double thousandths = std::nearbyint(value * 1000);
        if (thousandths / 1000 == value) {
            *units = __int128(static_cast<long long>(thousandths)) * (Unit / 1000);
            return true;
        }
    }
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific);
    const char *e = std::find(buffer, written.ptr, 'e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), written.ptr, exponent);
    std::string digits;
    for (const char *c = buffer; c != e; ++c) {
        if (*c != '.')
            digits += *c;
    }
    // The digits d0 d1 d2 … stand for d0.d1d2… × 10^exponent.
    const int places = int(digits.size()) - 1 - exponent;
    if (places > Places)
        return false;
    // 0.0001 is written 1e-04: one digit, so places is 1 - 1 + 4 = 4 and fourteen zeros are
    // appended. For 1e19 places is -19 and 37 zeros are appended. Limit keeps n below about 10^38,
    // inside __int128.
    __int128 n = 0;
    for (const char d : digits)
        n = n * 10 + (d - '0');
    for (int i = places; i < Places; ++i)
        n *= 10;
    *units = value < 0 ? -n : n;
    return true;
}

double DecimalArithmetic::fromUnits(__int128 units)
{
    const bool negative = units < 0;
    std::string digits = digitsOf(negative ? -static_cast<unsigned __int128>(units)
                                           : static_cast<unsigned __int128>(units));
    // Leaves at least one digit before the point: 5 * 10^17 units have 18 digits and become 0.5
    // with a zero in front.
    if (digits.size() <= std::size_t(Places))
        digits.insert(0, std::size_t(Places) + 1 - digits.size(), '0');
    digits.insert(digits.size() - std::size_t(Places), 1, '.');
    if (negative)
        digits.insert(0, 1, '-');
    return parse(digits);
}

double DecimalArithmetic::quotient(double dividend, double divisor)
{
    __int128 a = 0;
    __int128 b = 0;
    constexpr __int128 Widest = Unit * Unit * 10; // a remainder times ten stays in range
    if (!toUnits(dividend, &a) || !toUnits(divisor, &b) || b == 0 || b > Widest || -b > Widest)
        return dividend / divisor;
    const bool negative = (a < 0) != (b < 0);
    const auto magnitude = [](__int128 n) {
        return n < 0 ? -static_cast<unsigned __int128>(n) : static_cast<unsigned __int128>(n);
    };
    const unsigned __int128 top = magnitude(a);
    const unsigned __int128 bottom = magnitude(b);
    std::string text = (negative ? "-" : "") + digitsOf(top / bottom) + '.';
    unsigned __int128 rest = top % bottom;
    // Twenty significant digits, and a last one standing for any remainder, round as the exact
    // quotient does.
    int significant = top / bottom == 0 ? 0 : int(digitsOf(top / bottom).size());
    // Long division, one decimal digit a turn. Zeros before the first nonzero digit do not count
    // as significant; the smallest nonzero quotient, 10^-37, needs 56 places for twenty digits,
    // within the limit of 60.
    for (int places = 0; rest != 0 && significant < 20 && places < 60; ++places) {
        rest *= 10;
        const int digit = int(rest / bottom);
        rest %= bottom;
        text += char('0' + digit);
        if (significant > 0 || digit != 0)
            ++significant;
    }
    if (rest != 0)
        text += '1';
    return parse(text);
}

std::string DecimalArithmetic::fixed(double value, int decimals)
{
    __int128 units = 0;
    if (decimals < 0 || decimals > Places || !toUnits(std::fabs(value), &units)) {
        char buffer[400];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                           std::chars_format::fixed, std::max(decimals, 0));
        return std::string(buffer, written.ptr);
    }
    // For 2.675 at two places scale is 10^16: kept is 267 and the remainder exactly half, so the
    // result is 2.68, although the double itself lies just below the half.
    __int128 scale = 1;
    for (int i = decimals; i < Places; ++i)
        scale *= 10;
    unsigned __int128 kept = static_cast<unsigned __int128>(units / scale);
    if ((units % scale) * 2 >= scale)
        ++kept;
    std::string digits = digitsOf(kept);
    if (decimals == 0)
        return digits;
    if (digits.size() <= std::size_t(decimals))
        digits.insert(0, std::size_t(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - std::size_t(decimals), 1, '.');
    return digits;
}

} // namespace hostdb
