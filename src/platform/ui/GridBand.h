#pragma once

#include "GridLook.h"

#include <QString>

#include <optional>

// A band: a caption standing over the columns that name it, in a row above their titles.
struct GridBand
{
    QString caption;
    // Without a look of its own the band is drawn with the grid style's band header.
    std::optional<GridLook> look;
};
