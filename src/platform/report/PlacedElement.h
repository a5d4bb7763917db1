#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QString>

// An element as laid out: final text and rectangle, millimetres from the paper's top-left.
struct PlacedElement
{
    enum class Kind { Text, Line, Box, Picture, Polyline };

    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor fill;
    bool outline = false;
    QImage image;
    // A polyline's points on the paper, drawn in `fill` with a pen this many points wide.
    QPolygonF points;
    double penWidth = 0;
    Qt::PenStyle penStyle = Qt::SolidLine;
};
