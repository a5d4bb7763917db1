#pragma once

#include "ReportElement.h"

#include <QDate>
#include <QSizeF>
#include <QString>

#include <span>

class Report;
class ReportBand;
class ReportGroup;

// What the deboning screen's four reports share: the paper, the page header and footer, the
// date and site groups, and the way a column table becomes captions, detail and total rows.
class DeboningReportTemplate final
{
public:
    static const char *const countPattern;
    static const char *const weightPattern;
    static const char *const moneyPattern;
    static const char *const percentPattern;
    static const QColor silver;

    // What a column prints in a footer or summary: nothing, its sum, its sum only where a row
    // of the band's scope has a value (blank rows, as shares of no entry, add up to a blank),
    // the mean weight of a box (weight over boxes), or its mean weighted by weight
    // (Σ weight × value ÷ Σ weight, blank where the weights add up to 0), as a price per
    // kilogram is.
    enum class Sum { None, Total, TotalOfValues, Average, WeightedMean };

    struct Column
    {
        const char *field;
        const char *caption;
        double left;
        double width;
        Qt::Alignment alignment;
        Qt::Alignment captionAlignment;
        const char *pattern;
        Sum sum;
    };
    using Columns = std::span<const Column>;

    // How a total row prints.
    struct TotalsRow
    {
        const char *caption;
        double points;
        ReportElement::FontStyle style;
        bool shaded;
        ReportElement::ZeroTest averageZeroTest;
    };

    static const QSizeF a4Portrait;
    static const QSizeF a4Landscape;

    // Paper, margins and the page footer; `userLabel` names the footer's user label. The
    // page number keeps to the right edge of any paper.
    static void setUp(Report &report, const QString &userLabel, const QSizeF &paper = a4Portrait);
    // The title, the company, the period label "P_PERIODO" (filled in before printing), the
    // line and family labels; returns the height used, under which a report may add more.
    static double addPageHeader(Report &report, const QString &title, const QString &lineLabel,
                                const QString &familyLabel);
    // A full-width silver box holding "Data:" and the date.
    static ReportGroup &addDateGroup(Report &report, const QString &group,
                                     const QString &header, const QString &footer);
    // "Local Produção:" and the site; the footer is empty.
    static ReportGroup &addSiteGroup(Report &report, const QString &group,
                                     const QString &header, double points,
                                     ReportElement::FontStyle valueStyle,
                                     Qt::Alignment captionAlignment);
    // "Família:" and the family's name over the column captions, which start at `captionTop`.
    static ReportGroup &addFamilyGroup(Report &report, const QString &group,
                                       const QString &header, const QString &footer,
                                       Columns columns, double points, double captionTop);
    // A rule, the column captions and another rule, from `top`; returns the bottom.
    static double addCaptions(ReportBand &band, Columns columns, double top, double points);
    static void addDetail(Report &report, Columns columns, double points);
    // Under a rule, the caption (when given) in `captionColumn` and the sums of the columns
    // that have one. No group: the report's summary with the grand totals and a closing rule.
    static void addTotals(Report &report, const QString &group, Columns columns,
                          const char *captionColumn, const TotalsRow &row);

    // The period as the headings write it: the locale's short dates, "à" between them.
    static QString periodText(const QDate &start, const QDate &end);

    static constexpr double printableWidth = 210.079 - 2 * 6.35;
};
