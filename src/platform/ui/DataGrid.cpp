/*
 * Shows a query's rows as a table with bands, group lines, a row indicator and a footer. GridModel
 * holds the columns and reads the query; GroupedRowsModel sits on top and is what the view shows,
 * so a line of the view is not a row of the query, and lineOfRow() and RowRole translate between
 * them. Focus and query position follow each other, with m_following stopping the echo. m_fitting
 * likewise marks widths set by code, which columnResized() must not take for the user's.
 */
#include "DataGrid.h"

#include "Application.h"
#include "BandedHeaderView.h"
#include "ColumnFit.h"
#include "GridDelegate.h"
#include "GridExport.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "GroupedRowsModel.h"
#include "Query.h"
#include "RowIndicator.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSet>

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new GridModel(this))
    , m_lines(new GroupedRowsModel(this))
    , m_titles(new BandedHeaderView(this))
    , m_indicator(new RowIndicator(this))
    , m_delegate(new GridDelegate(this))
    , m_footer(new GridFooter(m_titles, this))
    , m_exportAction(new QAction(tr("Exportar para planilha…"), this))
{
    // Forms leave the Enter key to widgets that carry this property.
    setProperty("keepsEnter", true);
    m_lines->setSourceModel(m_model);
    setHorizontalHeader(m_titles);
    setVerticalHeader(m_indicator);
    setModel(m_lines);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control; the arrows and Enter move between cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_titles->setSectionsMovable(false);
    m_titles->setMinimumSectionSize(8);
    m_footer->hide();
    setGridStyle(GridStyle::standard());
    m_exportAction->setObjectName(QStringLiteral("ExportarPlanilha"));
    m_exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // The shortcut works only while the focus is in this grid, so several grids on one form do not
    // compete for it.
    m_exportAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_exportAction);
    connect(m_exportAction, &QAction::triggered, this,
            Application::instance().guard(this, [this] { GridExport::ask(*this); }));

    connect(m_titles, &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
    connect(m_titles, &QHeaderView::sectionResized, this, &DataGrid::columnResized);
    // The footer lies outside the viewport and is not scrolled with it, so it has to be repainted
    // when the columns move.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer,
            qOverload<>(&QWidget::update));
    // Connected after setModel(), so the table's own reset runs first; the other way round it
    // would wipe the spans and the focus set here.
    connect(m_lines, &QAbstractItemModel::modelReset, this, [this] {
        spanGroupLines();
        focusQueryRow();
        updateFooter();
    });
    // Spans are kept by line number and have to be laid anew when lines move. The current index
    // moves along with its line without a call to currentChanged(), so the indicator is told here.
    connect(m_lines, &QAbstractItemModel::layoutChanged, this, [this] {
        spanGroupLines();
        m_indicator->setCurrentLine(currentIndex().row());
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, &DataGrid::updateFooter);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // A group line carries no query row and gives a negative number, so a double click on it
        // emits nothing.
        const int row = index.isValid() ? index.data(GridModel::RowRole).toInt() : -1;
        if (row >= 0)
            Q_EMIT rowDoubleClicked(row);
    });
}

DataGrid::~DataGrid() = default;

Query *DataGrid::query() const
{
    return m_model->query();
}

void DataGrid::setQuery(Query *query)
{
    // Cuts only what ties the old query to the grid itself; connections to other receivers stay.
    if (Query *old = m_model->query())
        disconnect(old, nullptr, this, nullptr);
    if (query)
        connect(query, &Query::rowChanged, this, &DataGrid::followQuery);
    m_model->setQuery(query);
}

const QList<GridColumn> &DataGrid::columns() const
{
    return m_model->columns();
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    m_model->setColumns(columns);
    applyColumns();
}

void DataGrid::setColumnsFromFields()
{
    QList<GridColumn> fields;
    if (Query *q = query()) {
        for (int i = 0; i < q->fieldCount(); ++i) {
            const QString name = q->field(i).fieldName();
            fields.append({.fieldName = name, .caption = name});
        }
    }
    // Without a query the list is empty, and the grid loses its columns.
    setColumns(fields);
}

int DataGrid::columnOf(const QString &fieldName) const
{
    return m_model->columnOf(fieldName);
}

bool DataGrid::isColumnVisible(int column) const
{
    return !m_titles->isSectionHidden(column);
}

void DataGrid::setColumnVisible(int column, bool visible)
{
    GridColumn changed = columns().at(column);
    changed.visible = visible;
    // The model's copy has to change along with the header: applyColumns() reads visibility from
    // there and would otherwise bring back the old state at the next change of style.
    m_model->setColumn(column, changed);
    m_titles->setSectionHidden(column, !visible);
    spanGroupLines();
    if (m_autoFit)
        fitToWidth();
}

void DataGrid::setBands(const QList<GridBand> &bands)
{
    m_titles->setBands(bands);
    // The header's height depends on the bands, so the table has to lay out its margins again.
    updateGeometries();
}

void DataGrid::setFooterSums(const QList<FooterSummary> &sums)
{
    m_sums = sums;
    m_footer->setVisible(!sums.isEmpty());
    updateFooter();
    updateGeometries();
}

QString DataGrid::footerText(int column) const
{
    return m_footer->text(column);
}

int DataGrid::groupColumn() const
{
    return m_lines->groupColumn();
}

void DataGrid::setGroupColumn(int column)
{
    m_lines->setGroupColumn(column);
}

int DataGrid::groupCount() const
{
    return m_lines->groupCount();
}

bool DataGrid::isGroupExpanded(int group) const
{
    return m_lines->isGroupExpanded(group);
}

void DataGrid::setGroupExpanded(int group, bool expanded)
{
    m_lines->setGroupExpanded(group, expanded);
}

void DataGrid::expandAll()
{
    m_lines->setAllExpanded(true);
}

void DataGrid::collapseAll()
{
    m_lines->setAllExpanded(false);
}

int DataGrid::focusedRow() const
{
    // Gives -1 without a current cell and a negative number on a group line, so callers test for
    // row >= 0.
    return currentIndex().isValid() ? currentIndex().data(GridModel::RowRole).toInt() : -1;
}

void DataGrid::setFocusedRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    showRow(row);
}

QList<int> DataGrid::selectedRows() const
{
    QList<int> rows;
    QSet<int> seen;
    for (const QModelIndex &index : selectionModel()->selectedRows()) {
        const int row = index.data(GridModel::RowRole).toInt();
        // Selected group lines are left out, and a row is listed once. The rows come in the
        // selection model's order, which need not be ascending.
        if (row >= 0 && !seen.contains(row)) {
            seen.insert(row);
            rows.append(row);
        }
    }
    return rows;
}

QModelIndex DataGrid::cellIndex(int row, int column) const
{
    const int line = m_lines->lineOfRow(row);
    // A row inside a collapsed group has no line, and its index is invalid.
    return line < 0 ? QModelIndex() : m_lines->index(line, column);
}

QVariant DataGrid::value(int row, const QString &fieldName) const
{
    return m_model->value(row, fieldName);
}

void DataGrid::setValue(int row, const QString &fieldName, const QVariant &value)
{
    m_model->setValue(row, fieldName, value);
}

QList<int> DataGrid::checkedRows() const
{
    QList<int> rows;
    for (const GridColumn &column : columns()) {
        if (!column.checkBox)
            continue;
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (m_model->value(row, column.fieldName).toInt() == 1)
                rows.append(row);
        }
        // Only the first check box column counts. The rows are read from the inner model, so
        // checked rows in collapsed groups are found too.
        break;
    }
    return rows;
}

void DataGrid::setGridStyle(const GridStyle &style)
{
    m_style = style;
    setFont(style.content.font);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, style.content.background);
    colours.setColor(QPalette::Text, style.content.text);
    setPalette(colours);
    // The titles need their look before applyColumns(), because designWidth() measures the
    // captions in the header's font.
    m_titles->setLooks(style.header, style.bandHeader);
    applyColumns();
    m_indicator->setLook(style.indicator);
    m_indicator->setDefaultSectionSize(QFontMetrics(style.content.font).height() + 6);
    m_footer->setLook(style.footer);
    m_delegate->setGridStyle(style);
    updateGeometries();
    viewport()->update();
}

void DataGrid::setCellColours(CellColourFunction function)
{
    m_delegate->setCellColours(std::move(function));
    viewport()->update();
}

void DataGrid::setAutoFitColumns(bool on)
{
    m_autoFit = on;
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (on)
        fitToWidth();
}

void DataGrid::fitColumnsToContent()
{
    // resizeColumnToContents() makes the header report a resize. Without the flag, columnResized()
    // would refit and store the other columns while they are still being measured.
    m_fitting = true;
    for (const int column : visibleColumns()) {
        resizeColumnToContents(column);
        GridColumn fitted = columns().at(column);
        fitted.width = columnWidth(column);
        // Stored as the column's own width, so that a fit to the grid's width starts from the
        // content's proportions.
        m_model->setColumn(column, fitted);
    }
    m_fitting = false;
    if (m_autoFit)
        fitToWidth();
}

void DataGrid::moveToNextColumn()
{
    const QList<int> visible = visibleColumns();
    const int lines = m_lines->rowCount();
    if (visible.isEmpty() || lines == 0)
        return;
    const QModelIndex current = currentIndex();
    const int line = current.isValid() ? current.row() : 0;
    const bool onGroupLine = groupOfLine(line) >= 0;
    // The place among the visible columns, or -1 when there is none to go on from, which makes the
    // step below land on the first one. With columns 0, 2 and 3 visible, column 2 is at 1 and the
    // next is 3.
    const int at = current.isValid() && !onGroupLine ? int(visible.indexOf(current.column())) : -1;
    // From a group line or the last visible column the focus goes to the start of the next line;
    // on the last line it stays where it is.
    if (current.isValid() && (onGroupLine || at + 1 >= visible.size())) {
        if (line + 1 < lines)
            setCurrentIndex(m_lines->index(line + 1, visible.first()));
        return;
    }
    setCurrentIndex(m_lines->index(line, visible.at(at + 1)));
}

void DataGrid::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(m_exportAction);
    menu.exec(event->globalPos());
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        moveToNextColumn();
        event->accept();
        return;
    }
    // Without a current cell the line is -1, which groupOfLine() answers with -1, so the keys
    // below keep their usual meaning.
    const int group = groupOfLine(currentIndex().row());
    if (group >= 0 && (key == Qt::Key_Right || key == Qt::Key_Plus)) {
        setGroupExpanded(group, true);
        return;
    }
    if (group >= 0 && (key == Qt::Key_Left || key == Qt::Key_Minus)) {
        setGroupExpanded(group, false);
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    if (m_autoFit)
        fitToWidth();
}

void DataGrid::updateGeometries()
{
    // The table sets its margins for the titles and the indicator; the footer takes the bottom
    // margin above the horizontal scroll bar, as the titles take the top one.
    QTableView::updateGeometries();
    // isVisibleTo() already tells whether the footer is wanted while the grid itself is not yet
    // shown; isVisible() would say no until then.
    const int footerHeight = m_footer->isVisibleTo(this) ? m_footer->sizeHint().height() : 0;
    const QMargins margins = viewportMargins();
    // Setting the margins lays out the viewport again and can lead back here, so it is done only
    // for a real change.
    if (margins.bottom() != footerHeight)
        setViewportMargins(margins.left(), margins.top(), margins.right(), footerHeight);
    const QRect area = viewport()->geometry();
    // Read after the margins are set. bottom() is the viewport's last pixel line, so one starting
    // at 20 and 100 high ends at 119 and the footer begins at 120.
    m_footer->setGeometry(area.left(), area.bottom() + 1, area.width(), footerHeight);
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    m_indicator->setCurrentLine(current.isValid() ? current.row() : -1);
    const int row = focusedRow();
    Query *q = query();
    if (row >= 0 && q && q->recNo() != row && !m_following) {
        // The query's echo must not move the focus again: that would undo a Ctrl+click.
        m_following = true;
        // dispatch() catches whatever moving the query throws, so nothing unwinds through Qt and
        // the flag is reset below.
        Application::instance().dispatch(this, [q, row] { q->setRecNo(row); });
        m_following = false;
    }
    // Moving between cells of one row changes the current index but not the row, and emits
    // nothing.
    if (row != m_focusedRow) {
        m_focusedRow = row;
        Q_EMIT focusedRowChanged(row);
    }
}

void DataGrid::applyColumns()
{
    // Each resize below reaches columnResized(), which without the flag would write the widths of
    // a half-applied set back into the columns.
    m_fitting = true;
    for (int c = 0; c < columns().size(); ++c) {
        m_titles->resizeSection(c, designWidth(c));
        m_titles->setSectionHidden(c, !columns().at(c).visible);
    }
    m_fitting = false;
    spanGroupLines();
    if (m_autoFit)
        fitToWidth();
    updateFooter();
}

int DataGrid::designWidth(int column) const
{
    // Never narrower than its title, whatever font this desktop draws titles in.
    return std::max(columns().at(column).width, m_titles->titleWidth(column));
}

void DataGrid::spanGroupLines()
{
    clearSpans();
    const QList<int> visible = visibleColumns();
    // The span runs from the first visible column to the last of all: with six columns and the
    // first two hidden it covers four. Starting at a hidden column would leave the group's text
    // without a cell to show it.
    const int width = visible.isEmpty() ? 0 : int(columns().size()) - visible.first();
    if (width < 2)
        return;
    for (int group = 0; group < m_lines->groupCount(); ++group)
        setSpan(m_lines->lineOfGroup(group), visible.first(), 1, width);
}

void DataGrid::updateFooter()
{
    QHash<int, QString> texts;
    for (const FooterSummary &sum : std::as_const(m_sums)) {
        // Keyed by the column shown under, so a later summary for the same column replaces an
        // earlier one. The values come from the inner model and thus include rows of collapsed
        // groups.
        texts.insert(sum.column(),
                     sum.kind() == FooterSummary::Kind::Ratio
                         ? sum.ratioText(m_model->columnValues(sum.numerator()),
                                         m_model->columnValues(sum.denominator()))
                         : sum.text(m_model->columnValues(sum.column())));
    }
    m_footer->setTexts(texts);
}

void DataGrid::followQuery(int row)
{
    // Set while the grid itself moves the query; answering then would set the focus a second time.
    if (m_following)
        return;
    m_following = true;
    showRow(row);
    m_following = false;
}

void DataGrid::showRow(int row)
{
    // A row in a collapsed group has no line until its group is opened. That shifts the lines
    // below it, so the line is looked up again afterwards.
    if (m_lines->lineOfRow(row) < 0)
        setGroupExpanded(m_lines->groupOfRow(row), true);
    const int line = m_lines->lineOfRow(row);
    const QList<int> visible = visibleColumns();
    if (line < 0 || visible.isEmpty())
        return;
    const QModelIndex current = currentIndex();
    // The column stays when only the row changes. Coming from a group line there is no column the
    // user chose, so the first visible one is taken.
    const bool keepColumn = current.isValid() && groupOfLine(current.row()) < 0
        && !isColumnHidden(current.column());
    const int column = keepColumn ? current.column() : visible.first();
    const QModelIndex target = m_lines->index(line, column);
    setCurrentIndex(target);
    scrollTo(target);
}

void DataGrid::focusQueryRow()
{
    Query *q = query();
    const QList<int> visible = visibleColumns();
    if (!q || m_model->rowCount() == 0 || visible.isEmpty())
        return;
    // The query's position may lie outside the rows after a reset: position 12 of 10 rows becomes
    // 9, and a negative one becomes 0.
    const int row = std::clamp(q->recNo(), 0, m_model->rowCount() - 1);
    int line = m_lines->lineOfRow(row);
    // Unlike showRow(), a reset leaves a collapsed group closed and puts the focus on its group
    // line.
    if (line < 0)
        line = m_lines->lineOfGroup(m_lines->groupOfRow(row));
    // The flag keeps currentChanged() from moving the query to the row that was only clamped here.
    m_following = true;
    setCurrentIndex(m_lines->index(line, visible.first()));
    m_following = false;
}

void DataGrid::fitToWidth(int fixed)
{
    const QList<int> visible = visibleColumns();
    if (visible.isEmpty())
        return;
    QList<int> widths;
    QList<int> minimums;
    for (const int column : visible) {
        // Without a fixed column the fit starts from the stored widths, not the present ones, so
        // narrowing the grid and widening it again brings back the same columns. After a drag the
        // present widths count, since they hold what the user just did.
        widths.append(fixed < 0 ? designWidth(column) : columnWidth(column));
        minimums.append(std::max(columns().at(column).minimumWidth,
                                 m_titles->minimumSectionSize()));
    }
    // `fixed` is a place in the list of visible columns, not a column number.
    const QList<int> fitted = ColumnFit::toTotal(widths, minimums, viewport()->width(), fixed);
    m_fitting = true;
    for (int i = 0; i < visible.size(); ++i)
        m_titles->resizeSection(visible.at(i), fitted.at(i));
    m_fitting = false;
}

void DataGrid::columnResized(int column, int, int newWidth)
{
    if (m_fitting)
        return;
    const int minimum = columns().value(column).minimumWidth;
    if (newWidth < minimum) {
        // This resize reports back here with the minimum, and that inner call does the fitting and
        // storing: a column with a minimum of 40 dragged to 25 comes round again with 40.
        m_titles->resizeSection(column, minimum);
        return;
    }
    if (m_autoFit)
        fitToWidth(int(visibleColumns().indexOf(column)));
    // A fit may have changed the neighbours too, so the widths of all visible columns are stored,
    // ready for the next fitToWidth() or applyColumns().
    for (const int visible : visibleColumns()) {
        GridColumn sized = columns().at(visible);
        sized.width = columnWidth(visible);
        m_model->setColumn(visible, sized);
    }
}

QList<int> DataGrid::visibleColumns() const
{
    QList<int> visible;
    for (int visual = 0; visual < m_titles->count(); ++visual) {
        // Column numbers in the order they are shown from left to right; callers take the first as
        // the leftmost cell.
        const int logical = m_titles->logicalIndex(visual);
        if (!m_titles->isSectionHidden(logical))
            visible.append(logical);
    }
    return visible;
}

int DataGrid::groupOfLine(int line) const
{
    if (line < 0 || line >= m_lines->rowCount())
        return -1;
    // An ordinary line answers with a negative number, so callers test for >= 0.
    return m_lines->index(line, 0).data(GridModel::GroupRole).toInt();
}
