#pragma once

class QVariant;

// What a value is, as the grids' alignment, sums and grouping and the exports need to know it.
class ValueKind final
{
public:
    static bool isNumber(const QVariant &value);
    static bool isDate(const QVariant &value);
};
