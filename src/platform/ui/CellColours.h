#pragma once

#include <QColor>

// The colours a screen asks for one cell; an invalid colour keeps the grid's own.
struct CellColours
{
    QColor text;
    QColor background;
};
