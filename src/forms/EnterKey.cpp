/*
 * Decides what Enter does for the focused widget and carries out the move inside a grid. Both `of`
 * and `gridOf` start from `target`, which climbs from the focus to the nearest memo, keepsEnter
 * widget or item view, so a cell editor is judged as part of its grid. Nothing is stored between
 * calls.
 */
#include "EnterKey.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace {

bool keepsEnter(const QWidget *widget)
{
    return widget->property(EnterKey::keepsEnterProperty).toBool()
        || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTextEdit *>(widget);
}

// The control Enter is meant for: the focused one, or the grid or memo it is part of (a cell
// editor belongs to its grid).
QWidget *target(QWidget *focus)
{
    // The window itself is still tested, but the climb ends there, so a dialog opened over a grid
    // isn't taken for part of it.
    for (QWidget *w = focus; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (keepsEnter(w) || qobject_cast<QAbstractItemView *>(w))
            return w;
    }
    return focus;
}

// Steps in visual order past hidden columns: with columns shown as 2, 0, 1, leaving 1 wraps to 2.
// A `column` of -1 starts at the first visible one; if all are hidden, `column` comes back
// unchanged.
int nextColumn(QAbstractItemView *grid, int column, int columns)
{
    auto *table = qobject_cast<QTableView *>(grid);
    if (!table)
        return (column + 1) % columns;
    const QHeaderView *header = table->horizontalHeader();
    int visual = column < 0 ? -1 : header->visualIndex(column);
    for (int step = 0; step < columns; ++step) {
        visual = (visual + 1) % columns;
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            return logical;
    }
    return column;
}

} // namespace

EnterKey::Use EnterKey::of(QWidget *focus)
{
    const QWidget *w = target(focus);
    if (!w)
        return Use::NextControl;
    if (keepsEnter(w))
        return Use::Control;
    return qobject_cast<const QAbstractItemView *>(w) ? Use::NextColumn : Use::NextControl;
}

QAbstractItemView *EnterKey::gridOf(QWidget *focus)
{
    // Finds the grid even where `of` answers Control because the grid carries keepsEnter.
    return qobject_cast<QAbstractItemView *>(target(focus));
}

void EnterKey::moveToNextColumn(QAbstractItemView *grid)
{
    const QAbstractItemModel *model = grid->model();
    if (!model)
        return;
    const QModelIndex current = grid->currentIndex();
    const QModelIndex parent = current.parent();
    const int columns = model->columnCount(parent);
    if (columns == 0 || model->rowCount(parent) == 0)
        return;
    const int row = current.isValid() ? current.row() : 0;
    const int column = current.isValid() ? current.column() : -1;
    grid->setCurrentIndex(model->index(row, nextColumn(grid, column, columns), parent));
}
