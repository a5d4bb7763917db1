/*
 * Draws the top and left edges in one shade of the face colour and the bottom and right in the
 * other; sinking a cell just swaps the two.
 */
#include "Bevel.h"

#include <QColor>
#include <QPainter>
#include <QRect>

void Bevel::draw(QPainter *painter, const QRect &rect, const QColor &face, bool raised)
{
    const QColor light = face.lighter(140);
    const QColor dark = face.darker(160);
    painter->setPen(raised ? light : dark);
    painter->drawLine(rect.topLeft(), rect.topRight());
    painter->drawLine(rect.topLeft(), rect.bottomLeft());
    painter->setPen(raised ? dark : light);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
}
