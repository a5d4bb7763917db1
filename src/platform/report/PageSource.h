#pragma once

#include "PlacedElement.h"

#include <QList>

// Pages laid out elsewhere, kept as their source likes; read from any thread.
class PageSource
{
public:
    virtual ~PageSource();

    // Pages count from 0.
    virtual QList<PlacedElement> page(int index) const = 0;
};
