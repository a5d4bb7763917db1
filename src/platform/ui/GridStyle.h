#pragma once

#include "GridLook.h"

// The looks of every part of a grid; standard() is the plants' usual look, which the grid
// starts with.
struct GridStyle
{
    GridLook content;
    GridLook evenRow;
    GridLook oddRow;
    GridLook selection;
    GridLook inactiveSelection;
    GridLook footer;
    GridLook groupRow;
    GridLook header;
    GridLook indicator;
    GridLook bandHeader;

    static GridStyle standard();
};
