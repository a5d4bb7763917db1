#pragma once

#include "DeboningYield.h"

#include <QImage>
#include <QLocale>
#include <QSizeF>
#include <QString>

class QChart;

// The yield window's chart: entry and production kilograms a day in bars, the day's yield as
// a line on an axis of its own, and the period's yield as a dashed reference line. Numbers
// follow the locale; days are written in the library's date format without the year.
class YieldChart final
{
public:
    // A new chart, for a view or a scene to own. Its first series are the bars.
    static QChart *build(const DeboningYield &yield, const QLocale &locale = QLocale());
    // The chart drawn into an image of `millimetres` as printed.
    static QImage render(const DeboningYield &yield, const QSizeF &millimetres);
    static QString dayLabel(const QDate &date);
    // What hovering a day shows.
    static QString dayText(const DeboningYield::Day &day, const QLocale &locale = QLocale());
};
