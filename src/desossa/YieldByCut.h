#pragma once

#include "DeboningYield.h"

#include <QList>

#include <optional>

// "Rendimento por Corte": each product made in a period, by family and product, with its
// weight, its share of the period's entry (its yield) and its share of production, beside
// the same for the period before it, and the change of its yield.
class YieldByCut final
{
public:
    struct Share {
        double weight = 0;
        std::optional<double> yield;      // percent of the entry; none without entry
        std::optional<double> production; // percent of the production; none without any
    };

    struct Row {
        DeboningYield::Cut cut; // which product; its weight is the current period's
        Share current;
        Share previous;
        // Points of yield gained since the previous period; none where either has no entry.
        std::optional<double> change() const;
    };

    // The calendar year, quarter or month before a whole one; else the period of as many days
    // ending the day before `filters` starts.
    static DeboningYield::Filters previousPeriod(const DeboningYield::Filters &filters);

    YieldByCut() = default;
    YieldByCut(const DeboningYield &current, const DeboningYield &previous);

    // The products of either period, by family code, then product code.
    const QList<Row> &rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};
