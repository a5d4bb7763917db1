#pragma once

#include <QString>

// A text the user gave, as a one-line message shows it: line breaks, tabs and other control
// characters written as \n, \t, \r or \u001b, so that the message keeps to one line and
// shows what was typed.
class VisibleText final
{
public:
    static QString of(const QString &text);
};
