/*
 * Sets the products of two periods side by side, each weight measured against its own period's
 * entry and production. previousPeriod gives the dates to compare with; the constructor takes both
 * periods once loaded, joins them by cut key into one row a product and sorts the rows.
 */
#include "YieldByCut.h"

#include <QHash>

#include <algorithm>

namespace {

std::optional<double> percentOf(double part, double whole)
{
    if (whole == 0)
        return std::nullopt;
    return part / whole * 100;
}

YieldByCut::Share shareOf(double weight, const DeboningYield::Figures &total)
{
    return {weight, percentOf(weight, total.entryWeight),
            percentOf(weight, total.productionWeight)};
}

} // namespace

std::optional<double> YieldByCut::Row::change() const
{
    if (!current.yield || !previous.yield)
        return std::nullopt;
    return *current.yield - *previous.yield;
}

DeboningYield::Filters YieldByCut::previousPeriod(const DeboningYield::Filters &filters)
{
    DeboningYield::Filters previous = filters;
    // A whole calendar year, quarter or month is read against the one before it, as a
    // supervisor compares them: March against February, not against 29 days before it.
    const QDate &start = filters.start;
    // A quarter must begin in January, April, July or October: 1 April to 30 June gives 1 January
    // to 31 March, while 1 February to 30 April falls through to the count of days.
    for (const int months : {12, 3, 1}) {
        if (start.day() == 1 && (start.month() - 1) % months == 0
            && filters.end == start.addMonths(months).addDays(-1)) {
            previous.start = start.addMonths(-months);
            previous.end = start.addDays(-1);
            return previous;
        }
    }
    // Both ends count: 10 to 16 March is 7 days and gives 3 to 9 March.
    const qint64 days = filters.start.daysTo(filters.end) + 1;
    previous.end = filters.start.addDays(-1);
    previous.start = filters.start.addDays(-days);
    return previous;
}

YieldByCut::YieldByCut(const DeboningYield &current, const DeboningYield &previous)
{
    QHash<QString, qsizetype> rowOf;
    // The hash keeps positions, since appending may move the rows; for the same reason a returned
    // reference holds only until the next call.
    const auto rowFor = [&](const DeboningYield::Cut &cut) -> Row & {
        auto found = rowOf.constFind(cut.key());
        if (found == rowOf.cend()) {
            found = rowOf.insert(cut.key(), m_rows.size());
            m_rows.append({cut, shareOf(0, current.total()), shareOf(0, previous.total())});
            m_rows.last().cut.weight = 0;
        }
        return m_rows[*found];
    };
    for (const DeboningYield::Cut &cut : current.cuts()) {
        Row &row = rowFor(cut);
        row.cut.weight = cut.weight;
        row.current = shareOf(cut.weight, current.total());
    }
    for (const DeboningYield::Cut &cut : previous.cuts())
        rowFor(cut).previous = shareOf(cut.weight, previous.total());
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Row &a, const Row &b) { return a.cut < b.cut; });
}
