/*
 * Shares out a total width in proportion to the columns' given widths. toTotal() decides which
 * columns may change and how much space they get, and scale() divides it. Minimums win over the
 * total, so the result can be wider than asked.
 */
#include "ColumnFit.h"

#include <algorithm>
#include <cmath>

QList<int> ColumnFit::toTotal(const QList<int> &widths, const QList<int> &minimums, int total,
                              int fixed)
{
    QList<int> result = widths;
    const int count = int(widths.size());
    QList<int> scaled;
    for (int i = 0; i < count; ++i) {
        // Of five columns, a fixed 1 frees columns 2 to 4, and a fixed 4, being the last, frees 0
        // to 3.
        const bool free = fixed < 0 || (fixed < count - 1 ? i > fixed : i < fixed);
        if (free)
            scaled.append(i);
    }
    if (scaled.isEmpty()) {
        // A single fixed column has no others to give way, so it takes the total itself.
        if (count == 1)
            result[0] = std::max(minimums.at(0), total);
        return result;
    }

    int kept = 0;
    int least = 0;
    for (int i = 0; i < count; ++i) {
        if (scaled.contains(i))
            least += minimums.at(i);
        else
            kept += result.at(i);
    }
    if (fixed >= 0 && total - kept < least) {
        // The fixed column gives up what the others lack: widths 50, 200, 100 with column 1 fixed,
        // a total of 300 and a minimum of 60 for the last leave 50, so the fixed one shrinks by 10
        // to 190.
        const int excess = least - (total - kept);
        const int shrunk = std::max(minimums.at(fixed), result.at(fixed) - excess);
        kept -= result.at(fixed) - shrunk;
        result[fixed] = shrunk;
    }
    scale(result, scaled, widths, minimums, total - kept);
    return result;
}

void ColumnFit::scale(QList<int> &result, QList<int> columns, const QList<int> &widths,
                      const QList<int> &minimums, int space)
{
    // A column that would fall below its minimum takes its minimum and leaves the scaling;
    // the rest share what is left, until no one is below.
    for (;;) {
        double weight = 0;
        // Counting a width as at least 1 keeps the weight above zero for the division below.
        for (const int i : std::as_const(columns))
            weight += std::max(widths.at(i), 1);
        double running = 0;
        int placed = 0;
        bool settled = true;
        for (const int i : std::as_const(columns)) {
            running += std::max(widths.at(i), 1);
            // Rounding the running edge, not each width, makes the widths add up exactly.
            const int edge = int(std::lround(running * std::max(space, 0) / weight));
            // Three widths of 100 in a space of 200 have their edges at 67, 133 and 200, which
            // gives 67, 66 and 67.
            result[i] = edge - placed;
            placed = edge;
        }
        // Backwards, so that removeAt() does not shift the columns still to be checked.
        for (int k = int(columns.size()) - 1; k >= 0; --k) {
            const int i = columns.at(k);
            if (result.at(i) < minimums.at(i)) {
                result[i] = minimums.at(i);
                space -= minimums.at(i);
                columns.removeAt(k);
                settled = false;
            }
        }
        if (settled || columns.isEmpty())
            return;
    }
}
