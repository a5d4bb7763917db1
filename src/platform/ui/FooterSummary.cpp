#include "FooterSummary.h"

#include "ValueKind.h"

FooterSummary::FooterSummary(int column, const QString &pattern)
    : m_column(column)
    , m_pattern(pattern)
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

QString FooterSummary::text(const QVariantList &values, const QLocale &locale) const
{
    const QVariant total = sum(values);
    return total.isNull() ? QString() : m_pattern.format(total.toDouble(), locale);
}
