#pragma once

class QVariant;

// What a cell's value is, as the grid's alignment, sums and grouping need to know it.
class ValueKind final
{
public:
    static bool isNumber(const QVariant &value);
    static bool isDate(const QVariant &value);
};
