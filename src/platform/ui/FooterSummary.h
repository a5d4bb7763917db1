#pragma once

#include "NumberPattern.h"

#include <QLocale>
#include <QVariant>

// The sum or the count shown in a grid's footer under one column, written through a number
// pattern, which may carry text of its own ("Total:,0").
class FooterSummary final
{
public:
    enum class Kind { Sum, Count };

    FooterSummary(int column, const QString &pattern, Kind kind = Kind::Sum);

    int column() const { return m_column; }
    QString pattern() const { return m_pattern.pattern(); }
    Kind kind() const { return m_kind; }

    // The numbers among `values` added up; null when there is none (no rows, or only nulls).
    static QVariant sum(const QVariantList &values);
    // The values that are not null, whatever their kind.
    static int count(const QVariantList &values);
    // A sum that is null gives an empty text; a count is always shown, zero included.
    QString text(const QVariantList &values, const QLocale &locale = QLocale()) const;

private:
    int m_column;
    NumberPattern m_pattern;
    Kind m_kind;
};
