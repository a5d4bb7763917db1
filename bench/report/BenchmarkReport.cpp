/*
 * Fills an empty Report with the benchmark's layout: page header and footer, three nested groups,
 * a detail line and a summary. One table of columns drives the captions, the detail fields and the
 * sums, so all three line up and a change of position is made in one place. A column that has a
 * number pattern is right-aligned and summed; the others are left-aligned text. The build adds
 * each group before asking for its totals row, because that row looks the group up by name.
 */
#include "BenchmarkReport.h"

#include "Report.h"

#include <QColor>

namespace {
using Style = ReportElement::FontStyle;

// A null pattern marks a text column, which addTotalsRow leaves out.
struct Column
{
    const char *field;
    const char *caption;
    double left;
    double width;
    const char *pattern;
};

// Each column starts one unit after the previous one ends: date covers 0 to 15, site starts at 16.
// The field names must be ones the pipeline knows. The patterns are defined further down, but
// their constant initializers are in place before this table reads them.
const Column columns[] = {
    {"date", "Date", 0, 15, nullptr},
    {"site", "Site", 16, 11, nullptr},
    {"family", "Family", 28, 15, nullptr},
    {"product", "Product", 44, 16, nullptr},
    {"description", "Description", 61, 45, nullptr},
    {"boxes", "Boxes", 107, 14, BenchmarkReport::countPattern},
    {"pieces", "Pieces", 122, 17, BenchmarkReport::countPattern},
    {"weight", "Weight", 140, 24, BenchmarkReport::weightPattern},
    {"value", "Value", 165, 32, BenchmarkReport::moneyPattern},
};

constexpr double rowHeight = 3.4;

Qt::Alignment alignmentOf(const Column &column)
{
    return column.pattern ? Qt::AlignRight : Qt::AlignLeft;
}

void addGroupHeader(ReportGroup &group, const QString &caption, bool shaded)
{
    ReportBand &header = group.header();
    header.setHeight(4.6);
    if (shaded)
        header.add(ReportElement::box(QColor(192, 192, 192)).setGeometry(0, 0.3, 0, 4.0)
                       .setFullWidth());
    header.add(ReportElement::text(caption).setGeometry(0, 0.6, 14, 0).setFont(8, Style::Bold));
    header.add(ReportElement::field(group.breakField()).setGeometry(15, 0.6, 60, 0)
                   .setFont(8, Style::Bold).setAutoWidth());
}
}

const char *const BenchmarkReport::countPattern = "#,0;-#,0";
const char *const BenchmarkReport::weightPattern = "#,0.000;-#,0.000";
const char *const BenchmarkReport::moneyPattern = "#,0.00;-#,0.00";

void BenchmarkReport::build(Report &report)
{
    // The footer prints "Page N of M", and M is known only once all the pages have been laid out.
    report.setPasses(2);

    ReportBand &pageHeader = report.pageHeader();
    pageHeader.setHeight(14);
    pageHeader.add(ReportElement::text(QStringLiteral("Production by date, site and family"))
                       .setGeometry(0, 0, 0, 6).setFullWidth().setFont(13, Style::Bold)
                       .setAlignment(Qt::AlignRight));
    pageHeader.add(ReportElement::line(7));
    for (const Column &column : columns) {
        pageHeader.add(ReportElement::text(QString::fromLatin1(column.caption))
                           .setGeometry(column.left, 8.5, column.width, 0).setFont(7)
                           .setAlignment(alignmentOf(column)));
    }
    pageHeader.add(ReportElement::line(12.5));

    // Outermost group first. Each name serves both as the group's name and as the field it breaks
    // on, and pairs with the caption at the same index.
    const QString groups[] = {QStringLiteral("date"), QStringLiteral("site"),
                              QStringLiteral("family")};
    const QString captions[] = {QStringLiteral("Date:"), QStringLiteral("Site:"),
                                QStringLiteral("Family:")};
    for (int level = 0; level < 3; ++level) {
        ReportGroup &group = report.addGroup(groups[level], groups[level]);
        addGroupHeader(group, captions[level], level == 0);
        addTotalsRow(report, groups[level], 7, level == 0);
    }

    ReportBand &detail = report.detail();
    detail.setHeight(rowHeight);
    for (const Column &column : columns) {
        ReportElement element = ReportElement::field(QString::fromLatin1(column.field));
        element.setGeometry(column.left, 0, column.width, rowHeight).setFont(7)
            .setAlignment(alignmentOf(column));
        if (column.pattern)
            element.setPattern(QString::fromLatin1(column.pattern));
        detail.add(element);
    }

    // The empty group name selects the summary band and the grand totals.
    addTotalsRow(report, QString(), 8, true);

    ReportBand &pageFooter = report.pageFooter();
    pageFooter.setHeight(5);
    pageFooter.add(ReportElement::line(0.5));
    pageFooter.add(ReportElement::variable(ReportElement::Variable::PrintDate,
                                           QStringLiteral("Printed on %1"))
                       .setGeometry(0, 1.2, 60, 0).setFont(8));
    pageFooter.add(ReportElement::variable(ReportElement::Variable::PageNumberOfCount,
                                           QStringLiteral("Page %1 of %2"))
                       .setGeometry(140, 1.2, 57.3, 0).setFont(8).setAlignment(Qt::AlignRight));
}

// A group's footer, or the summary when no group is named: a rule, then its sums.
void BenchmarkReport::addTotalsRow(Report &report, const QString &group, double fontSize,
                                   bool bold)
{
    const Style style = bold ? Style::Bold : Style::Regular;
    // The scope keeps the totals' names apart: boxes is summed as date.boxes, site.boxes,
    // family.boxes and report.boxes.
    const QString scope = group.isEmpty() ? QStringLiteral("report") : group;
    // The looked-up group is dereferenced at once, so it must already have been added.
    ReportBand &band = group.isEmpty() ? report.summary() : report.group(group)->footer();
    band.setHeight(5);
    band.add(ReportElement::line(0.3));
    if (group.isEmpty()) {
        band.add(ReportElement::text(QStringLiteral("Grand total")).setGeometry(61, 1, 45, 0)
                     .setFont(fontSize, style));
    } else {
        // Label and group value together span 61 to 106, the width of the Description column, as
        // the grand total's label does alone.
        band.add(ReportElement::text(QStringLiteral("Total")).setGeometry(61, 1, 10, 0)
                     .setFont(fontSize, style));
        band.add(ReportElement::field(group).setGeometry(71, 1, 35, 0)
                     .setFont(fontSize, style));
    }
    for (const Column &column : columns) {
        if (!column.pattern)
            continue;
        const QString name = scope + QLatin1Char('.') + QString::fromLatin1(column.field);
        // Registered under the name by which the element below fetches it; the two must match.
        report.addTotal(name, QString::fromLatin1(column.field), group);
        band.add(ReportElement::total(name).setGeometry(column.left, 1, column.width, 0)
                     .setFont(fontSize, style).setAlignment(Qt::AlignRight)
                     .setPattern(QString::fromLatin1(column.pattern)));
    }
}
