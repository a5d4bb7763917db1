#pragma once

#include "NumberPattern.h"

#include <QLocale>
#include <QVariant>

// The sum or the count shown in a grid's footer under one column, written through a number
// pattern, which may carry text of its own ("Total:,0").
class FooterSummary final
{
public:
    enum class Kind { Sum, Count, Ratio };

    FooterSummary(int column, const QString &pattern, Kind kind = Kind::Sum);
    // The sum of one column over the sum of another, times `factor`: a weighted average, or
    // a percentage with a factor of 100.
    static FooterSummary ratio(int column, int numerator, int denominator, double factor,
                               const QString &pattern);

    int column() const { return m_column; }
    QString pattern() const { return m_pattern.pattern(); }
    Kind kind() const { return m_kind; }
    int numerator() const { return m_numerator; }
    int denominator() const { return m_denominator; }
    double factor() const { return m_factor; }

    // The numbers among `values` added up; null when there is none (no rows, or only nulls).
    static QVariant sum(const QVariantList &values);
    // The values that are not null, whatever their kind.
    static int count(const QVariantList &values);
    // A sum that is null gives an empty text; a count is always shown, zero included.
    QString text(const QVariantList &values, const QLocale &locale = QLocale()) const;
    // The ratio's value; null when the denominator's sum is null or zero.
    QVariant ratioValue(const QVariantList &numerators, const QVariantList &denominators) const;
    // Empty when the denominator's sum is null or zero.
    QString ratioText(const QVariantList &numerators, const QVariantList &denominators,
                      const QLocale &locale = QLocale()) const;

private:
    int m_column;
    NumberPattern m_pattern;
    Kind m_kind;
    int m_numerator = -1;
    int m_denominator = -1;
    double m_factor = 1;
};
