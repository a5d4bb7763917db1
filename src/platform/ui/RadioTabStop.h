#pragma once

#include <QList>

class QAbstractButton;

// Tab enters a set of exclusive radio buttons at the chosen one (the first while none is) and
// leaves it at once; the arrows move between the buttons. Without this, Tab stops at whichever
// button comes first from its side.
class RadioTabStop final
{
public:
    // Follows the buttons' choice for as long as the first of them lives.
    static void follow(const QList<QAbstractButton *> &buttons);
};
