#pragma once

#include <QtGlobal>

namespace hostdb {

// A small seeded generator (splitmix64): the same seed gives the same plant on every machine.
class PlantRandom final
{
public:
    explicit PlantRandom(quint64 seed);

    int integer(int low, int high); // both bounds included
    double measure(double low, double high); // to the gram
    bool chance(int perMille);

private:
    quint64 next();

    quint64 m_state;
};

} // namespace hostdb
