#pragma once

class QMessageBox;
class QWidget;

// A message box sizes itself to its text, and the window system cuts a title wider than the
// box ("Consulta de… da Desossa"): this widens the box so that its title shows whole.
class MessageBoxTitle final
{
public:
    static void fit(QMessageBox &box);
    // The width a box or any small window needs for its title: the text and the title bar's
    // icon and buttons.
    static int width(const QWidget &window);
};
