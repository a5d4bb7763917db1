#pragma once

#include <string>

namespace hostdb {

// Numbers taken as the decimals they stand for (the shortest that reads back as the double),
// computed exactly as Oracle's NUMBER computes them, and given back as the nearest double.
class DecimalArithmetic final
{
public:
    // Units of 10^-18 a value counts; false when it has more places or passes 10^20.
    static bool toUnits(double value, __int128 *units);
    // The double nearest to a count of 10^-18 units.
    static double fromUnits(__int128 units);
    // The double nearest to the exact quotient of the two decimals; a binary division where
    // either is out of the decimals' range. `divisor` is not zero.
    static double quotient(double dividend, double divisor);
    // The magnitude of `value` at `decimals` places (at most Places), halves away from zero,
    // with '.' before the places; a binary rounding beyond the decimals' range.
    static std::string fixed(double value, int decimals);

    static constexpr int Places = 18;
    static constexpr __int128 Unit = __int128(1000000000000000000LL); // 10^Places
    // Magnitudes from here on are beyond the decimals' range.
    static constexpr double Limit = 1e20;
};

} // namespace hostdb
