/*
 * Turns a column's values into the text shown under it in a grid's footer. An object holds column
 * indexes but no values, so the caller gathers them: one list for text(), two for ratioText().
 * Both reduce their lists through the static helpers and end in the number pattern.
 */
#include "FooterSummary.h"

#include "ValueKind.h"

#include <algorithm>

FooterSummary::FooterSummary(int column, const QString &pattern, Kind kind)
    : m_column(column)
    , m_pattern(pattern)
    , m_kind(kind)
{
}

FooterSummary FooterSummary::ratio(int column, int numerator, int denominator, double factor,
                                   const QString &pattern)
{
    FooterSummary summary(column, pattern, Kind::Ratio);
    summary.m_numerator = numerator;
    summary.m_denominator = denominator;
    summary.m_factor = factor;
    return summary;
}

QVariant FooterSummary::sum(const QVariantList &values)
{
    double total = 0;
    // Tells a total of zero from no numbers at all: 5 and -5 give 0, an empty list gives null.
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

QVariant FooterSummary::ratioValue(const QVariantList &numerators,
                                   const QVariantList &denominators) const
{
    const QVariant over = sum(denominators);
    if (over.isNull() || over.toDouble() == 0)
        return {};
    // Numerators 30 and 20 over denominators 150 and 50, with a factor of 100, give 50 / 200 * 100
    // = 25. A null numerator sum converts to 0, so the ratio is then 0, not null.
    return sum(numerators).toDouble() / over.toDouble() * m_factor;
}

QString FooterSummary::ratioText(const QVariantList &numerators, const QVariantList &denominators,
                                 const QLocale &locale) const
{
    const QVariant ratio = ratioValue(numerators, denominators);
    return ratio.isNull() ? QString() : m_pattern.format(ratio.toDouble(), locale);
}
