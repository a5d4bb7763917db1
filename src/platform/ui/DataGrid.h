#pragma once

#include "CellColours.h"
#include "FooterSummary.h"
#include "GridBand.h"
#include "GridColumn.h"
#include "GridStyle.h"

#include <QTableView>

#include <functional>

class BandedHeaderView;
class GridDelegate;
class GridFooter;
class GridModel;
class GroupedRowsModel;
class Query;
class RowIndicator;

// The grid of the library's screens and dialogs: a query's rows under bold column titles,
// optionally banded, with a footer of sums, grouping by a column and a check-box column. Its
// focused row follows the query's current row and the other way round. Enter moves to the
// next cell, so forms leave Enter to it (the grid says so through its keepsEnter property).
class DataGrid final : public QTableView
{
    Q_OBJECT
public:
    // Asked for each cell drawn, with the query's row and the grid's column.
    using CellColourFunction = std::function<CellColours(int row, int column)>;

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    Query *query() const;
    void setQuery(Query *query);

    const QList<GridColumn> &columns() const;
    void setColumns(const QList<GridColumn> &columns);
    // One column per field of the open query, titled with the field's name, in its order.
    void setColumnsFromFields();
    int columnOf(const QString &fieldName) const;
    bool isColumnVisible(int column) const;
    void setColumnVisible(int column, bool visible);
    void setBands(const QList<GridBand> &bands);
    BandedHeaderView *titles() const { return m_titles; }

    // The footer shows while there is at least one sum.
    void setFooterSums(const QList<FooterSummary> &sums);
    const QList<FooterSummary> &footerSums() const { return m_sums; }
    QString footerText(int column) const;
    GridFooter *footer() const { return m_footer; }

    int groupColumn() const;
    // Groups the rows by a column; -1 removes the grouping.
    void setGroupColumn(int column);
    int groupCount() const;
    bool isGroupExpanded(int group) const;
    void setGroupExpanded(int group, bool expanded);
    void expandAll();
    void collapseAll();

    // Rows are the query's rows; -1 when the focus is on a group's line or nowhere.
    int focusedRow() const;
    void setFocusedRow(int row);
    QList<int> selectedRows() const;
    // The cell of a query's row in the view; invalid while its group is collapsed.
    QModelIndex cellIndex(int row, int column) const;
    // The grid's copy of the rows, where the check-box column keeps its marks.
    QVariant value(int row, const QString &fieldName) const;
    void setValue(int row, const QString &fieldName, const QVariant &value);
    // The rows marked 1 in the first check-box column, in the query's order.
    QList<int> checkedRows() const;

    const GridStyle &gridStyle() const { return m_style; }
    void setGridStyle(const GridStyle &style);
    void setCellColours(CellColourFunction function);

    bool autoFitColumns() const { return m_autoFit; }
    // Stretches or squeezes the visible columns to the grid's width, in proportion.
    void setAutoFitColumns(bool on);
    void fitColumnsToContent();

    // One cell to the right; from the last column, the first column of the next line.
    void moveToNextColumn();

    // "Exportar para planilha…": in the grid's context menu and on Ctrl+E. Forms that give
    // the grid a menu of their own add it there.
    QAction *exportAction() const { return m_exportAction; }
    // The file name the export suggests, without its extension.
    QString exportName() const { return m_exportName; }
    void setExportName(const QString &name) { m_exportName = name; }

Q_SIGNALS:
    void titleClicked(int column);
    void focusedRowChanged(int row);
    void rowDoubleClicked(int row);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void applyColumns();
    int designWidth(int column) const;
    void spanGroupLines();
    void updateFooter();
    void followQuery(int row);
    void showRow(int row);
    void focusQueryRow();
    void fitToWidth(int fixed = -1);
    void columnResized(int column, int oldWidth, int newWidth);
    QList<int> visibleColumns() const;
    int groupOfLine(int line) const;

    GridModel *m_model;
    GroupedRowsModel *m_lines;
    BandedHeaderView *m_titles;
    RowIndicator *m_indicator;
    GridDelegate *m_delegate;
    GridFooter *m_footer;
    QAction *m_exportAction;
    QString m_exportName;
    GridStyle m_style;
    QList<FooterSummary> m_sums;
    bool m_autoFit = false;
    bool m_fitting = false;
    bool m_following = false;
    int m_focusedRow = -1;
};
