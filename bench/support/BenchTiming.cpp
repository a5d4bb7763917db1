/*
 * Times a piece of work by the elapsed clock and reduces repeated runs to one figure.
 */
#include "BenchTiming.h"

#include <QElapsedTimer>

#include <sys/resource.h>

#include <algorithm>

double BenchTiming::median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    // Five values give index 2, and so do four; the list must not be empty.
    return values.at(values.size() / 2);
}

double BenchTiming::milliseconds(const std::function<void()> &work)
{
    return seconds(work) * 1e3;
}

double BenchTiming::seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

double BenchTiming::peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so one division makes MiB.
    return usage.ru_maxrss / 1024.0;
}
