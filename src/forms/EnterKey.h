#pragma once

class QAbstractItemView;
class QWidget;

// What the Enter key does on a screen, by the control that has the focus: it moves on to the
// next control, except in a data grid (next column) and in controls that take Enter themselves
// (memos, and widgets carrying the keepsEnter property, as our grid does).
class EnterKey final
{
public:
    enum class Use { NextControl, NextColumn, Control };

    static constexpr const char *keepsEnterProperty = "keepsEnter";

    static Use of(QWidget *focus);
    // The grid `focus` belongs to, null when none.
    static QAbstractItemView *gridOf(QWidget *focus);
    // The current cell one column to the right in the grid's visible order, wrapping from the
    // last column to the first.
    static void moveToNextColumn(QAbstractItemView *grid);
};
