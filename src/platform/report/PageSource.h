#pragma once

#include "PlacedElement.h"

#include <QList>

// Lays a page out when it is asked for, so a page model need not hold every page at once.
class PageSource
{
public:
    virtual ~PageSource();

    // Pages count from 0. The list stays valid while no more than a few other pages are asked
    // for.
    virtual const QList<PlacedElement> &page(int index) = 0;
};
