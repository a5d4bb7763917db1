#pragma once

#include "NumberPattern.h"

#include <QLocale>
#include <QVariant>

// The sum shown in a grid's footer under one column, written through a number pattern.
class FooterSummary final
{
public:
    FooterSummary(int column, const QString &pattern);

    int column() const { return m_column; }
    QString pattern() const { return m_pattern.pattern(); }

    // The numbers among `values` added up; null when there is none (no rows, or only nulls).
    static QVariant sum(const QVariantList &values);
    // An empty text when the sum is null.
    QString text(const QVariantList &values, const QLocale &locale = QLocale()) const;

private:
    int m_column;
    NumberPattern m_pattern;
};
