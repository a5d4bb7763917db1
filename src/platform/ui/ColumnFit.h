#pragma once

#include <QList>

// Column widths stretched or squeezed to fill a grid's width, for grids that fit their columns.
class ColumnFit final
{
public:
    // `widths` scaled in proportion so that they add up to `total`, none below its minimum.
    // With `fixed` given, that column keeps its width (as far as the others' minimums allow)
    // and only the columns after it are scaled, or those before it when it is the last.
    static QList<int> toTotal(const QList<int> &widths, const QList<int> &minimums, int total,
                              int fixed = -1);

private:
    static void scale(QList<int> &result, QList<int> columns, const QList<int> &widths,
                      const QList<int> &minimums, int space);
};
