#pragma once

#include <QColor>
#include <QFont>

// How one part of a grid is drawn: its background, its text colour and its font.
struct GridLook
{
    QColor background;
    QColor text;
    QFont font;
};
