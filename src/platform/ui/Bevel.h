#pragma once

class QColor;
class QPainter;
class QRect;

// The raised or sunken edge of a grid's title, band, indicator and footer cells.
class Bevel final
{
public:
    static void draw(QPainter *painter, const QRect &rect, const QColor &face, bool raised);
};
