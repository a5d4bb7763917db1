/*
 * Turns a grid into a SheetTable one row at a time, so the caller can report progress or stop in
 * between. The constructor fixes the columns, bands, summaries and order of rows; each addRow()
 * then reads one row, and take() adds the footer and hands the table over. m_summed collects the
 * values the summaries need, by grid column and source row, as the rows are read. Group lines and
 * the footer are worked out from it, so take() belongs after addRow() has returned false.
 */
#include "GridSheet.h"

#include "BandedHeaderView.h"
#include "DataGrid.h"
#include "DateFormat.h"
#include "Field.h"
#include "GridModel.h"
#include "GroupedRowsModel.h"
#include "Query.h"

#include <QThreadPool>

#include <functional>
#include <numeric>

namespace {

// Gives logical column numbers in visual order. A position in this list is a column of the sheet,
// while its value is a column of the grid; the code below keeps the two apart.
QList<int> shownColumns(const DataGrid &grid)
{
    QList<int> shown;
    const BandedHeaderView *titles = grid.titles();
    for (int visual = 0; visual < titles->count(); ++visual) {
        const int logical = titles->logicalIndex(visual);
        if (!titles->isSectionHidden(logical))
            shown.append(logical);
    }
    return shown;
}

// A group or footer row: each summary's result and text under its column.
SheetTable::Row summaryRow(SheetTable::Row::Type type, const QList<FooterSummary> &sums,
                           const QList<int> &shown, const std::function<QVariantList(int)> &values)
{
    // Cells without a summary keep an invalid value and an empty text, so the row still has one
    // entry per shown column. `values` decides which rows count: a group's or all of them.
    SheetTable::Row row;
    row.type = type;
    row.values = QVariantList(shown.size());
    row.texts = QStringList(shown.size());
    for (const FooterSummary &sum : sums) {
        const qsizetype at = shown.indexOf(sum.column());
        // A summary under a hidden column has no cell to go to.
        if (at < 0)
            continue;
        if (sum.kind() == FooterSummary::Kind::Ratio) {
            const QVariantList numerators = values(sum.numerator());
            const QVariantList denominators = values(sum.denominator());
            row.values[at] = sum.ratioValue(numerators, denominators);
            row.texts[at] = sum.ratioText(numerators, denominators);
            continue;
        }
        const QVariantList column = values(sum.column());
        row.values[at] = sum.kind() == FooterSummary::Kind::Count
            ? QVariant(double(FooterSummary::count(column)))
            : FooterSummary::sum(column);
        row.texts[at] = sum.text(column);
    }
    return row;
}

} // namespace

// The grid's model must be a GroupedRowsModel: the cast's result is used unchecked, and m_lines
// has to be initialised before m_rows, which is read through it.
GridSheet::GridSheet(const DataGrid &grid)
    : m_shown(shownColumns(grid))
    , m_columns(grid.columns())
    , m_sums(grid.footerSums())
    , m_lines(qobject_cast<const GroupedRowsModel *>(grid.model()))
    , m_rows(m_lines->sourceModel())
{
    m_table.name = grid.exportName();
    m_table.dateFormat = DateFormat::shortDate();
    const QList<GridBand> &bands = grid.titles()->bands();
    Query *query = grid.query();
    for (qsizetype at = 0; at < m_shown.size(); ++at) {
        const GridColumn &column = m_columns.at(m_shown.at(at));
        const Field *field = query ? query->findField(column.fieldName) : nullptr;
        m_table.columns.append({column.caption, grid.columnWidth(m_shown.at(at)),
                                field ? field->displayFormat() : QString(),
                                column.headerAlignment});
        // Bands span the runs of shown columns that name them, as the header draws them.
        const int band = bands.isEmpty() ? -1 : column.band;
        if (band < 0 || band >= bands.size())
            continue;
        // The last band grows only if it ends right before this column. Shown columns with bands
        // 0, 0, -1, 0 give one band over columns 0 and 1 and another over column 3, both with the
        // same caption.
        if (at > 0 && m_columns.at(m_shown.at(at - 1)).band == band && !m_table.bands.isEmpty()
            && m_table.bands.last().firstColumn + m_table.bands.last().columnCount == at)
            ++m_table.bands.last().columnCount;
        else
            m_table.bands.append({bands.at(band).caption, int(at), 1});
    }
    const int rowCount = m_rows->rowCount();
    for (const FooterSummary &sum : m_sums) {
        if (!m_shown.contains(sum.column()))
            continue;
        // Summaries name columns by their position in the sheet, m_summed by their number in the
        // grid.
        SheetTable::Summary summary{int(m_shown.indexOf(sum.column())), sum.pattern()};
        switch (sum.kind()) {
        case FooterSummary::Kind::Sum:
            m_summed.insert(sum.column(), QVariantList(rowCount));
            break;
        case FooterSummary::Kind::Count:
            summary.kind = SheetTable::Kind::Count;
            m_summed.insert(sum.column(), QVariantList(rowCount));
            break;
        case FooterSummary::Kind::Ratio:
            summary.kind = SheetTable::Kind::Ratio;
            // A hidden numerator or denominator gets position -1 here, yet its values are still
            // collected below, so the ratio can be worked out.
            summary.numerator = int(m_shown.indexOf(sum.numerator()));
            summary.denominator = int(m_shown.indexOf(sum.denominator()));
            summary.factor = sum.factor();
            m_summed.insert(sum.numerator(), QVariantList(rowCount));
            m_summed.insert(sum.denominator(), QVariantList(rowCount));
            break;
        }
        m_table.summaries.append(summary);
    }

    if (m_lines->groupCount() == 0) {
        m_order.resize(rowCount);
        std::iota(m_order.begin(), m_order.end(), 0);
    } else {
        // Rows are gathered by group and keep their source order within it. If rows 0 to 3 belong
        // to groups 1, 0, 1, 0, m_order becomes 1, 3, 0, 2 and m_groupStarts 0, 2.
        QList<QList<int>> groups(m_lines->groupCount());
        for (int row = 0; row < rowCount; ++row)
            groups[m_lines->groupOfRow(row)].append(row);
        m_order.reserve(rowCount);
        for (const QList<int> &group : std::as_const(groups)) {
            m_groupStarts.append(int(m_order.size()));
            m_order.append(group);
        }
    }
    // Room for the rows, a line per group and the footer.
    m_table.rows.reserve(m_order.size() + m_groupStarts.size() + 1);
}

GridSheet::~GridSheet()
{
    // Rows are left here only when the table wasn't taken, as when a progress callback throws
    // midway.
    if (!m_table.rows.isEmpty())
        letGo(std::move(m_table));
}

void GridSheet::letGo(SheetTable &&table)
{
    // The task does nothing but own the rows, so their many values are freed on a pool thread
    // instead of holding up the caller. The rest of the table stays with its owner.
    QThreadPool::globalInstance()->start([rows = std::move(table.rows)] {});
}

bool GridSheet::addRow()
{
    if (m_done == total())
        return false;
    // Past the last group this gives the total, so startOf(m_group + 1) is also the end of the
    // current group. One group opens per call, so each must have at least one row.
    const auto startOf = [this](int group) {
        return group < m_groupStarts.size() ? m_groupStarts.at(group) : total();
    };
    if (!m_groupStarts.isEmpty() && startOf(m_group + 1) == m_done) {
        ++m_group;
        // Its sums are known once its rows are read: its line waits for them.
        m_groupLine = m_table.rows.size();
        // Holds the group's place above its rows. It is found again by index, since later appends
        // may move the rows in memory.
        m_table.rows.append(SheetTable::Row());
    }
    const bool collapsed = m_group >= 0 && !m_lines->isGroupExpanded(m_group);
    addDetail(m_order.at(m_done), collapsed);
    ++m_done;
    // The group's last row has just been read, so its values are all in m_summed. With starts 0, 2
    // and four rows, this happens when m_done reaches 2 and 4.
    if (m_group >= 0 && startOf(m_group + 1) == m_done) {
        const QList<int> rows = m_order.mid(startOf(m_group), m_done - startOf(m_group));
        SheetTable::Row line = summaryRow(SheetTable::Row::Type::Group, m_sums, m_shown,
                                          [this, &rows](int column) {
                                              // `rows` holds source row numbers, which is how
                                              // these lists are indexed. summaryRow() asks only
                                              // for columns the constructor entered.
                                              const QVariantList &all = m_summed[column];
                                              QVariantList values;
                                              values.reserve(rows.size());
                                              for (const int row : rows)
                                                  values.append(all.at(row));
                                              return values;
                                          });
        line.collapsed = collapsed;
        line.caption = m_lines->index(m_lines->lineOfGroup(m_group), 0).data().toString();
        m_table.rows[m_groupLine] = std::move(line);
    }
    return true;
}

SheetTable GridSheet::take()
{
    // The footer covers all rows, those of collapsed groups included. The move empties m_table, so
    // call this once; the destructor then finds nothing to release.
    if (!m_table.summaries.isEmpty())
        m_table.rows.append(summaryRow(SheetTable::Row::Type::Footer, m_sums, m_shown,
                                       [this](int column) { return m_summed.value(column); }));
    return std::move(m_table);
}

void GridSheet::addDetail(int row, bool hidden)
{
    SheetTable::Row line;
    // Rows of a collapsed group are written too, only marked hidden.
    line.hidden = hidden;
    line.values.reserve(m_shown.size());
    line.texts.reserve(m_shown.size());
    for (const int column : std::as_const(m_shown)) {
        const QModelIndex cell = m_rows->index(row, column);
        QVariant value = cell.data(GridModel::ValueRole);
        const bool checkBox = m_columns.at(column).checkBox;
        // The model gives no display text for a check box, so its text is made from the value,
        // with anything other than 1 becoming 0.
        if (checkBox)
            value = QVariant(value.toInt() == 1 ? 1 : 0);
        line.texts.append(checkBox ? value.toString() : cell.data().toString());
        line.values.append(std::move(value));
    }
    // Goes by m_summed rather than m_shown because a ratio may need a hidden column. Values are
    // stored under the source row, not in the order they are read.
    for (auto it = m_summed.begin(); it != m_summed.end(); ++it)
        (*it)[row] = m_rows->index(row, it.key()).data(GridModel::ValueRole);
    m_table.rows.append(std::move(line));
}
