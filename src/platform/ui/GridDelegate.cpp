/*
 * Draws the grid's cells and group lines, and turns clicks and keys on them into changes of the
 * model. Painting and editorEvent() both split on whether the index is a group line, and both take
 * their boxes from expandBox() and checkBox(), so a box is clicked where it is drawn. State is not
 * kept here: a toggle reads the current value from the model and writes the opposite back through
 * setData().
 */
#include "GridDelegate.h"

#include "Application.h"
#include "GridModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>

namespace {

bool isGroupLine(const QModelIndex &index)
{
    // Zero is a valid group, and a missing value also converts to 0, so the model must answer this
    // role with a negative number for ordinary rows.
    return index.data(GridModel::GroupRole).toInt() >= 0;
}

const QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

GridDelegate::GridDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    if (isGroupLine(index)) {
        paintGroup(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const CellColours cell = colours(opt, index);
    painter->fillRect(opt.rect, cell.background);
    // The selection is already in the colours; the style must not paint its own over them.
    opt.state &= ~QStyle::State_Selected;
    // The background is filled already; a brush left here would let the style paint over it.
    opt.backgroundBrush = QBrush();
    opt.palette.setColor(QPalette::Text, cell.text);
    // The focused cell is framed in the text's colour: a style's own mark may be drawn only
    // after a key was pressed, or not at all, and the keyboard's place would be lost.
    const bool focused = opt.state & QStyle::State_HasFocus;
    opt.state &= ~QStyle::State_HasFocus;
    // Runs on either return below, so the frame lands on top of whatever the style has drawn.
    const auto markFocus = qScopeGuard([&] {
        if (!focused)
            return;
        painter->save();
        painter->setPen(QPen(cell.text, 1));
        painter->setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel past the rectangle's width and height, hence -2: in a
        // cell of pixels 0 to 99 the frame runs from 1 to 98, one pixel clear on both sides.
        painter->drawRect(opt.rect.adjusted(1, 1, -2, -2));
        painter->restore();
    });
    const QStyle *style = styleOf(opt);
    if (!(opt.features & QStyleOptionViewItem::HasCheckIndicator)) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        return;
    }
    // The box keeps its own colours on a selected or coloured row, or its mark would vanish.
    QStyleOptionViewItem box(opt);
    box.palette = option.palette;
    box.rect = checkBox(opt);
    box.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, opt.widget);
}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A group line spans the row; its text must not widen the column it starts in.
    return isGroupLine(index) ? QSize(0, size.height()) : size;
}

QRect GridDelegate::expandBox(const QRect &cell)
{
    const int side = 9;
    // With the centre at y = 10 the box covers 6 to 14; an odd side gives it a middle pixel for
    // the strokes of the plus sign.
    return QRect(cell.left() + 5, cell.center().y() - side / 2, side, side);
}

QRect GridDelegate::checkBox(const QStyleOptionViewItem &option)
{
    const QStyle *style = styleOf(option);
    QRect box(0, 0, style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
              style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
    box.moveCenter(option.rect.center());
    return box;
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                               const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const bool group = isGroupLine(index);
    const bool checkable = index.flags().testFlag(Qt::ItemIsUserCheckable);
    if (!group && !checkable)
        return false;
    // Returns what setData() returns, so a change the model refuses leaves the event unhandled.
    const auto toggle = [&] {
        if (group)
            return model->setData(index, !index.data(GridModel::ExpandedRole).toBool(),
                                  GridModel::ExpandedRole);
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // A double click opens or closes a group anywhere on its line; a single click has to hit
        // the box.
        if (group && event->type() == QEvent::MouseButtonDblClick)
            return toggle();
        const QRect box = group ? expandBox(option.rect) : checkBox(option);
        if (!box.contains(mouse->position().toPoint()))
            return false;
        // The press is only claimed and the release makes the change, so one click does not flip
        // the state twice.
        return event->type() == QEvent::MouseButtonRelease ? toggle() : true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Keys act on check boxes alone; on a group line that is not checkable they are left
        // unhandled.
        return checkable && (key == Qt::Key_Space || key == Qt::Key_Select) && toggle();
    }
    default:
        return false;
    }
}

void GridDelegate::paintGroup(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const GridLook &look = m_style.groupRow;
    painter->save();
    painter->fillRect(option.rect, look.background);
    const QRect box = expandBox(option.rect);
    painter->fillRect(box, Qt::white);
    painter->setPen(Qt::black);
    // One less each way keeps the outline inside the nine pixels of the box.
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    const int middle = box.top() + box.height() / 2;
    painter->drawLine(box.left() + 2, middle, box.right() - 2, middle);
    // The horizontal stroke alone is a minus, for an expanded group; a collapsed one gets the
    // vertical stroke that makes it a plus.
    if (!index.data(GridModel::ExpandedRole).toBool()) {
        const int centre = box.left() + box.width() / 2;
        painter->drawLine(centre, box.top() + 2, centre, box.bottom() - 2);
    }
    painter->setPen(look.text);
    painter->setFont(option.font);
    // The text starts 6 pixels past the box's last pixel: in a cell at x = 0 the box ends at 13
    // and the text begins at 19. It is elided to the width that remains.
    const QRect text = option.rect.adjusted(box.right() + 6 - option.rect.left(), 0, -2, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight,
                                                    text.width()));
    painter->restore();
}

// Settles a cell's colours in layers, each over the last: the stripe, the selection, then the
// grid's own function. The stripe follows the index's row in the view, while the function is given
// the query's row from RowRole.
CellColours GridDelegate::colours(const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const GridLook &row = index.row() % 2 == 0 ? m_style.evenRow : m_style.oddRow;
    CellColours result{row.text, row.background};
    if (option.state & QStyle::State_Selected) {
        const GridLook &selected = option.state & QStyle::State_Active ? m_style.selection
                                                                       : m_style.inactiveSelection;
        result = {selected.text, selected.background};
    }
    if (!m_cellColours)
        return result;
    CellColours own;
    const int queryRow = index.data(GridModel::RowRole).toInt();
    // The result is read right after this call, so the function has to run before dispatch()
    // returns.
    Application::instance().dispatch(parent(),
                                     [&] { own = m_cellColours(queryRow, index.column()); });
    // Each colour replaces its own counterpart only, even on a selected row: a function that sets
    // just the text keeps the selection's background.
    if (own.text.isValid())
        result.text = own.text;
    if (own.background.isValid())
        result.background = own.background;
    return result;
}
