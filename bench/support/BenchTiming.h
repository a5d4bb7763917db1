#pragma once

#include <QList>

#include <functional>

// Figures every benchmark takes the same way.
class BenchTiming final
{
public:
    // The middle value (the upper one of an even count).
    static double median(QList<double> values);
    static double milliseconds(const std::function<void()> &work);
    static double seconds(const std::function<void()> &work);
    // The process's peak resident size so far.
    static double peakMiB();
};
