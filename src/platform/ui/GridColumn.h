#pragma once

#include <QString>
#include <Qt>

// One column of a data grid, bound to a field of the grid's query by the field's name.
struct GridColumn
{
    QString fieldName;
    QString caption;
    int width = 64;
    int minimumWidth = 0;
    bool visible = true;
    // Marks the row with 1 or 0 in the grid's copy of the rows, never in the database.
    bool checkBox = false;
    // The band over the column, by its index in the grid's bands; -1 for none.
    int band = -1;
    // Empty: numbers to the right, everything else to the left.
    Qt::Alignment alignment = {};
    Qt::Alignment headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};
