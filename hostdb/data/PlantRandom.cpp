/*
 * Advances a 64-bit state by a fixed step and scrambles it into integers, rounded measures and
 * per-mille chances, using one draw per call.
 */
#include "PlantRandom.h"

#include <cmath>

namespace hostdb {

PlantRandom::PlantRandom(quint64 seed)
    : m_state(seed)
{
}

quint64 PlantRandom::next()
{
    m_state += 0x9E3779B97F4A7C15ULL;
    quint64 z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int PlantRandom::integer(int low, int high)
{
    // Needs low <= high; integer(3, 5) adds a remainder of 0 to 2 to 3.
    return low + int(next() % quint64(high - low + 1));
}

double PlantRandom::measure(double low, double high)
{
    // The top 53 bits fit a double exactly, so unit lies in [0, 1).
    const double unit = double(next() >> 11) / double(1ULL << 53);
    return std::round((low + unit * (high - low)) * 1000.0) / 1000.0;
}

bool PlantRandom::chance(int perMille)
{
    return integer(0, 999) < perMille;
}

} // namespace hostdb
