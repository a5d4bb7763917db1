#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

// An element as laid out: final text and rectangle, millimetres from the paper's top-left.
struct PlacedElement
{
    enum class Kind { Text, Line, Box, Picture };

    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor fill;
    bool outline = false;
    QImage image;
};
