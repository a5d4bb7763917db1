#pragma once

#include "DeboningYield.h"
#include "ReportElement.h"

#include <QList>
#include <QLocale>
#include <QSizeF>
#include <QString>

class QChart;

// The yield window's chart: entry and production kilograms a span (a day, a week or a month)
// in bars, the span's yield as a line on an axis of its own, the period's yield as a dashed
// reference line, and the spans holding a day of implausible yield marked. Numbers follow the
// locale; days are written in the library's date format without the year.
class YieldChart final
{
public:
    using Span = DeboningYield::Span;
    using Grouping = DeboningYield::Grouping;

    // A new chart, for a view or a scene to own. Its first series are the bars, the second
    // the spans' yield.
    static QChart *build(const QList<Span> &spans, const DeboningYield::Figures &total,
                         Grouping grouping, const QLocale &locale = QLocale());
    // The same chart as a report's lines, boxes and texts, within `millimetres` from the
    // band's top-left, so that it prints in the report's font and its texts can be searched.
    static QList<ReportElement> draw(const QList<Span> &spans,
                                     const DeboningYield::Figures &total, Grouping grouping,
                                     const QSizeF &millimetres,
                                     const QLocale &locale = QLocale());
    static QString dayLabel(const QDate &date);
    // Under a bar: the day, the week's first day or the month.
    static QString spanLabel(const Span &span, Grouping grouping,
                             const QLocale &locale = QLocale());
    // What hovering a span shows.
    static QString spanText(const Span &span, const QLocale &locale = QLocale());
};
