#pragma once

#include "FooterSummary.h"
#include "GridColumn.h"
#include "SheetTable.h"

#include <QHash>
#include <QList>
#include <QVariantList>

class DataGrid;
class GroupedRowsModel;
class QAbstractItemModel;

// A grid laid out as a sheet table one of its rows at a time, so that a long grid can be laid
// out in slices between which the window's loop turns. The grid must stay as it is until the
// table is taken: the window is expected to take no input meanwhile.
class GridSheet final
{
public:
    explicit GridSheet(const DataGrid &grid);
    ~GridSheet();

    // The grid's rows, and how many of them are laid out.
    int total() const { return int(m_order.size()); }
    int done() const { return m_done; }
    // Lays out the next row of the grid, with its group's row; false when none is left.
    bool addRow();
    // The table, once every row is laid out, with the footer's sums under it.
    SheetTable take();
    // Frees a table beside the calling thread: a long table takes a while to free.
    static void letGo(SheetTable &&table);

private:
    void addDetail(int row, bool hidden);

    SheetTable m_table;
    QList<int> m_shown;
    QList<GridColumn> m_columns;
    QList<FooterSummary> m_sums;
    const GroupedRowsModel *m_lines;
    const QAbstractItemModel *m_rows;
    // The grid's rows in the order of its lines, and where each group starts among them.
    QList<int> m_order;
    QList<int> m_groupStarts;
    int m_done = 0;
    int m_group = -1;
    qsizetype m_groupLine = -1;
    // The values the sums are made of, by column, at each row's place in the query.
    QHash<int, QVariantList> m_summed;
};
