#pragma once

#include "CellColours.h"
#include "GridStyle.h"

#include <QStyledItemDelegate>

#include <functional>

// Draws a grid's cells in the grid's style: striped rows, the selection, the screen's own
// colours per cell, centred check boxes and group lines with their expand box. Clicks on a
// check box or an expand box change the model.
class GridDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Called for each cell drawn, with the query's row and the grid's column.
    using CellColourFunction = std::function<CellColours(int row, int column)>;

    explicit GridDelegate(QObject *parent = nullptr);

    void setGridStyle(const GridStyle &style) { m_style = style; }
    void setCellColours(CellColourFunction function) { m_cellColours = std::move(function); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static QRect expandBox(const QRect &cell);
    static QRect checkBox(const QStyleOptionViewItem &option);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void paintGroup(QPainter *painter, const QStyleOptionViewItem &option,
                    const QModelIndex &index) const;
    CellColours colours(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    GridStyle m_style = GridStyle::standard();
    CellColourFunction m_cellColours;
};
