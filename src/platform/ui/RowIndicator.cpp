/*
 * Paints a narrow bevelled header beside the rows with an arrow on the current line; a change of
 * line repaints just the sections it touches.
 */
#include "RowIndicator.h"

#include "Bevel.h"
#include "GridStyle.h"

#include <QPainter>
#include <QPolygon>

RowIndicator::RowIndicator(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{
    setLook(GridStyle::standard().indicator);
    setSectionsClickable(true);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
}

void RowIndicator::setLook(const GridLook &look)
{
    m_look = look;
    viewport()->update();
}

void RowIndicator::setCurrentLine(int line)
{
    if (line == m_currentLine)
        return;
    const int previous = m_currentLine;
    m_currentLine = line;
    // A negative line means none: going from -1 to 4 repaints section 4 alone.
    for (const int changed : {previous, line}) {
        if (changed >= 0)
            updateSection(changed);
    }
}

QSize RowIndicator::sizeHint() const
{
    return QSize(12, QHeaderView::sizeHint().height());
}

void RowIndicator::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The pen and brush set for the arrow would otherwise carry over to whatever this painter
    // draws next.
    painter->save();
    painter->fillRect(rect, m_look.background);
    Bevel::draw(painter, rect, m_look.background, true);
    if (logicalIndex == m_currentLine) {
        const QPoint centre = rect.center();
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_look.text);
        // A triangle pointing right: its tip lies 2 pixels right of the centre, its back edge 2
        // pixels left and 8 high.
        painter->drawPolygon(QPolygon({centre + QPoint(-2, -4), centre + QPoint(2, 0),
                                       centre + QPoint(-2, 4)}));
    }
    painter->restore();
}
