#pragma once

#include <QString>

class Report;

// Builds the benchmark's report: date, site and family groups with their sums, every column
// in the detail, grand totals and "Page N of M".
class BenchmarkReport final
{
public:
    static const char *const countPattern;
    static const char *const weightPattern;
    static const char *const moneyPattern;

    static void build(Report &report);

private:
    static void addTotalsRow(Report &report, const QString &group, double fontSize, bool bold);
};
