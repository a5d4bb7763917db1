#pragma once

class QWidget;

// Chains a window's controls for Tab in the order a reader meets them: rows from top to
// bottom, left to right within a row, the controls of one panel, page or box together.
class TabOrder final
{
public:
    static void followLayout(QWidget *window);
};
