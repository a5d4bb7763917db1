#include "FooterSummary.h"

#include "ValueKind.h"

#include <algorithm>

FooterSummary::FooterSummary(int column, const QString &pattern, Kind kind)
    : m_column(column)
    , m_pattern(pattern)
    , m_kind(kind)
{
}

QVariant FooterSummary::sum(const QVariantList &values)
{
    double total = 0;
    bool any = false;
    for (const QVariant &value : values) {
        if (value.isNull() || !ValueKind::isNumber(value))
            continue;
        total += value.toDouble();
        any = true;
    }
    return any ? QVariant(total) : QVariant();
}

int FooterSummary::count(const QVariantList &values)
{
    return int(std::count_if(values.cbegin(), values.cend(),
                             [](const QVariant &value) { return !value.isNull(); }));
}

QString FooterSummary::text(const QVariantList &values, const QLocale &locale) const
{
    if (m_kind == Kind::Count)
        return m_pattern.format(count(values), locale);
    const QVariant total = sum(values);
    return total.isNull() ? QString() : m_pattern.format(total.toDouble(), locale);
}
