/*
 * Builds the parts that deboning reports have in common: page header and footer, the date, site
 * and family groups, caption rows, detail rows and totals rows. A report hands the same table of
 * columns to addCaptions, addDetail and addTotals, which is what keeps captions, figures and sums
 * aligned. Positions run down each band in millimetres, and a line of text is given 0.45 of height
 * per font point. A group has to be added before addTotals is called for it, because its footer is
 * looked up by the group's name.
 */
#include "DeboningReportTemplate.h"

#include "DateFormat.h"
#include "Report.h"
#include "ReportTotals.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

namespace {
using Style = ReportElement::FontStyle;

// Space between the top of a band and the box or rule that opens it.
constexpr double rowGap = 0.3;
// Width kept for a left-aligned caption over figures: in a column 20 wide the caption starts 12
// in, while one 8 wide or less gets no inset.
constexpr double captionRoom = 8;

// Makes the name under which a total is registered and later read, such as "Summary.PESO" for an
// empty group. Both sides must build it here, or an element would ask for a total that doesn't
// exist.
QString totalName(const QString &group, const char *field)
{
    return (group.isEmpty() ? QStringLiteral("Summary") : group) + QLatin1Char('.')
        + QLatin1String(field);
}

// Compares the text, not the pointers, so equal names from different source files match. Gives
// nullptr when no column has the field.
const DeboningReportTemplate::Column *columnOf(DeboningReportTemplate::Columns columns,
                                               const char *field)
{
    for (const auto &column : columns) {
        if (qstrcmp(column.field, field) == 0)
            return &column;
    }
    return nullptr;
}
}

// In these patterns the part after the semicolon is for negative numbers. Weights take three
// decimals, money and percentages two.
const char *const DeboningReportTemplate::countPattern = "#,0;-#,0";
const char *const DeboningReportTemplate::weightPattern = "#,0.000;-#,0.000";
const char *const DeboningReportTemplate::moneyPattern = "#,0.00;-#,0.00";
const char *const DeboningReportTemplate::percentPattern = "#,0.00;-#,0.00";
const QColor DeboningReportTemplate::silver(192, 192, 192);
const QSizeF DeboningReportTemplate::a4Portrait(210.079, 296.863);
const QSizeF DeboningReportTemplate::a4Landscape(296.863, 210.079);

void DeboningReportTemplate::setUp(Report &report, const QString &userLabel, const QSizeF &paper)
{
    report.setPaperSize(paper);
    report.setMargins(QMarginsF(6.35, 6.35, 6.35, 19.05));
    // Read after paper and margins are set, since it depends on both. It is the width beyond the
    // template's own, and it moves the page number to the right edge: landscape is 296.863 -
    // 210.079 = 86.784 wider than portrait, so the number sits that much further right.
    const double right = report.printableWidth() - printableWidth;

    ReportBand &footer = report.pageFooter();
    footer.setHeight(5);
    footer.add(ReportElement::line(0.3));
    footer.add(ReportElement::text(QStringLiteral("Korax - Sistemas Corporativos - RB"))
                   .setGeometry(0, 1.2, 50, 0).setFont(8));
    // The text is the same in each report; userLabel is the name by which a report can tell this
    // element apart.
    footer.add(ReportElement::text(QStringLiteral("NomeUsuario")).setName(userLabel)
                   .setGeometry(52, 1.2, 75, 0).setFont(8));
    footer.add(ReportElement::text(QCoreApplication::translate("DeboningReportTemplate", "Emissão:")).setGeometry(130, 1.2, 13, 0)
                   .setFont(8));
    footer.add(ReportElement::variable(ReportElement::Variable::PrintDate)
                   .setGeometry(143, 1.2, 20, 0).setFont(8));
    footer.add(ReportElement::text(QCoreApplication::translate("DeboningReportTemplate", "Pag.:")).setGeometry(right + 172, 1.2, 9, 0)
                   .setFont(8));
    footer.add(ReportElement::variable(ReportElement::Variable::PageNumber)
                   .setGeometry(right + 181, 1.2, printableWidth - 181, 0).setFont(8)
                   .setAlignment(Qt::AlignRight));
}

// Returns the height given to the band, which is also the top from which a report can go on
// placing elements of its own.
double DeboningReportTemplate::addPageHeader(Report &report, const QString &title,
                                             const QString &lineLabel,
                                             const QString &familyLabel)
{
    report.setDescription(title, {QStringLiteral("P_EMPRESA"), QStringLiteral("P_PERIODO")});
    ReportBand &header = report.pageHeader();
    header.add(ReportElement::text(title).setGeometry(0, 0, 0, 6).setFullWidth()
                   .setFont(13, Style::Bold).setAlignment(Qt::AlignRight));
    header.add(ReportElement::line(6.2));
    // Places one of four lines, 3.5 apart from 7.0 on. The last starts at 17.5, so the height of
    // 21.5 leaves it 4; a fifth line would need a taller band.
    const auto italic = [&header](ReportElement element, double top) {
        header.add(element.setGeometry(0, top, 150, 0).setFont(8, Style::Italic).setAutoWidth());
    };
    italic(ReportElement::field(QStringLiteral("P_EMPRESA")), 7.0);
    // Written from the bound dates in the locale's format, as the rows' dates are.
    italic(ReportElement::text(QStringLiteral("Periodo")).setName(QStringLiteral("P_PERIODO")),
           10.5);
    italic(ReportElement::text(QStringLiteral("Label")).setName(lineLabel), 14.0);
    italic(ReportElement::text(QStringLiteral("Familia")).setName(familyLabel), 17.5);
    constexpr double height = 21.5;
    header.setHeight(height);
    return height;
}

ReportGroup &DeboningReportTemplate::addDateGroup(Report &report, const QString &group,
                                                  const QString &header,
                                                  const QString &footer)
{
    ReportGroup &date = report.addGroup(group, QStringLiteral("DATA"));
    ReportBand &band = date.header();
    band.setName(header);
    band.setHeight(5);
    band.add(ReportElement::box(silver).setGeometry(0, rowGap, 0, 4.4).setFullWidth());
    band.add(ReportElement::text(QCoreApplication::translate("DeboningReportTemplate", "Data:")).setGeometry(1, 0.8, 10, 0)
                 .setFont(9, Style::Bold));
    band.add(ReportElement::field(QStringLiteral("DATA")).setGeometry(11.5, 0.8, 40, 0)
                 .setFont(9, Style::Bold));
    // The footer gets only its name here; addTotals for this group fills it and sets its height.
    date.footer().setName(footer);
    return date;
}

ReportGroup &DeboningReportTemplate::addSiteGroup(Report &report, const QString &group,
                                                  const QString &header, double points,
                                                  ReportElement::FontStyle valueStyle,
                                                  Qt::Alignment captionAlignment)
{
    // Grouped by the id although the name is printed, so two sites with the same name stay apart.
    // The family group does likewise with its code. No footer is set up here, unlike for dates and
    // families.
    ReportGroup &site = report.addGroup(group, QStringLiteral("ID_LOCAL_PRODUCAO"));
    ReportBand &band = site.header();
    band.setName(header);
    band.setHeight(4.5);
    band.add(ReportElement::text(QCoreApplication::translate("DeboningReportTemplate", "Local Produção:")).setGeometry(0, 0.6, 26, 0)
                 .setFont(points, Style::Bold).setAlignment(captionAlignment));
    band.add(ReportElement::field(QStringLiteral("LOCAL_PRODUCAO")).setGeometry(27, 0.6, 150, 0)
                 .setFont(points, valueStyle).setAutoWidth());
    return site;
}

ReportGroup &DeboningReportTemplate::addFamilyGroup(Report &report, const QString &group,
                                                    const QString &header,
                                                    const QString &footer, Columns columns,
                                                    double points, double captionTop)
{
    ReportGroup &family = report.addGroup(group, QStringLiteral("CODIGO_FAMILIA"));
    ReportBand &band = family.header();
    band.setName(header);
    band.add(ReportElement::text(QCoreApplication::translate("DeboningReportTemplate", "Família:")).setGeometry(0, 0.6, 13, 0)
                 .setFont(8, Style::Bold));
    band.add(ReportElement::field(QStringLiteral("DESCRICAO_FAMILIA"))
                 .setGeometry(13.5, 0.6, 150, 0).setFont(8, Style::Bold).setAutoWidth());
    // The caption row closes the band, so the height it returns becomes the band's height, and
    // captionTop must leave room for the family line above it.
    band.setHeight(addCaptions(band, columns, captionTop, points));
    family.footer().setName(footer);
    return family;
}

double DeboningReportTemplate::addCaptions(ReportBand &band, Columns columns, double top,
                                           double points)
{
    band.add(ReportElement::line(top));
    const double textTop = top + 0.7;
    // A pattern marks a column as holding figures; text columns have none and their captions are
    // never inset.
    for (const Column &column : columns) {
        // A left-aligned caption over figures starts near where their digits do.
        const double inset = column.pattern && column.captionAlignment == Qt::AlignLeft
            ? std::max(0.0, column.width - captionRoom)
            : 0.0;
        // Captions sit untranslated in the column tables and are looked up in this context, so the
        // tables must mark them for translation under the same one.
        band.add(ReportElement::text(QCoreApplication::translate("DeboningReportTemplate", column.caption))
                     .setGeometry(column.left + inset, textTop, column.width - inset, 0)
                     .setFont(points).setAlignment(column.captionAlignment));
    }
    // With top 5 and 8 points, the text starts at 5.7, the lower rule is at 5.7 + 3.6 = 9.3 and
    // the returned height is 9.9.
    const double bottom = textTop + points * 0.45;
    band.add(ReportElement::line(bottom));
    return bottom + 0.6;
}

void DeboningReportTemplate::addDetail(Report &report, Columns columns, double points)
{
    ReportBand &detail = report.detail();
    const double height = points * 0.45;
    detail.setHeight(height);
    for (const Column &column : columns) {
        ReportElement element = ReportElement::field(QLatin1String(column.field));
        element.setGeometry(column.left, 0, column.width, height).setFont(points)
            .setAlignment(column.alignment);
        // The pattern is null for columns that print plain text, which then keep the field's
        // default form.
        if (column.pattern)
            element.setPattern(QLatin1String(column.pattern));
        detail.add(element);
    }
}

// Works in two passes: the first registers the sums the columns need, the second places the
// elements that read them. An empty group stands for the whole report and goes to the summary
// band.
void DeboningReportTemplate::addTotals(Report &report, const QString &group, Columns columns,
                                       const char *captionColumn, const TotalsRow &row)
{
    const bool summary = group.isEmpty();
    ReportBand &band = summary ? report.summary() : report.group(group)->footer();
    const double textTop = 1.2;
    const double lineHeight = row.points * 0.45;
    band.add(ReportElement::line(rowGap));
    // The box reaches 0.3 above and below the text: at 8 points it runs from 0.9 to 5.1, exactly
    // where the band's content ends.
    if (row.shaded) {
        band.add(ReportElement::box(silver).setGeometry(0, 0.9, 0, lineHeight + 0.6)
                     .setFullWidth());
    }
    if (row.caption) {
        // captionColumn must name one of the columns whenever the row has a caption; otherwise it
        // isn't read.
        const Column *column = columnOf(columns, captionColumn);
        band.add(ReportElement::text(QCoreApplication::translate("DeboningReportTemplate", row.caption))
                     .setGeometry(column->left, textTop, column->width, 0)
                     .setFont(summary ? 8 : row.points, row.style).setAlignment(Qt::AlignRight));
    }
    // Registered before any element refers to them, so the order of the columns doesn't matter.
    // Average registers nothing itself: it relies on the PESO and QUANTIDADE columns being summed
    // in the same table.
    for (const Column &column : columns) {
        if (column.sum == Sum::Total || column.sum == Sum::TotalOfValues)
            report.addTotal(totalName(group, column.field), QLatin1String(column.field), group);
        else if (column.sum == Sum::WeightedMean)
            report.addTotal(totalName(group, column.field), QLatin1String(column.field), group,
                            QStringLiteral("PESO"));
    }
    for (const Column &column : columns) {
        // A placeholder that the cases below replace; for None, continue moves to the next column
        // and nothing is added.
        ReportElement element = ReportElement::text({});
        switch (column.sum) {
        case Sum::None:
            continue;
        case Sum::Total:
            element = ReportElement::total(totalName(group, column.field));
            break;
        case Sum::TotalOfValues:
            // Stays blank when no value went into the total, where a plain Total has no such test.
            // The name is copied into the function because it runs after this method has returned.
            element = ReportElement::computed(
                [name = totalName(group, column.field)](const ReportTotals &totals) {
                    return totals.hasValues(name) ? QVariant(totals.value(name)) : QVariant();
                });
            break;
        case Sum::Average:
            // Divides the sums instead of averaging the rows: 10 kg in 1 piece and 30 kg in 2 give
            // 40 / 3 = 13.33, not the 12.50 that the mean of 10 and 15 would give.
            element = ReportElement::ratio(totalName(group, "PESO"),
                                           totalName(group, "QUANTIDADE"),
                                           row.averageZeroTest);
            break;
        case Sum::WeightedMean:
            // The registered total is already a sum of weight × value, so it only needs dividing
            // by the weight: 10 kg at 2.00 and 30 kg at 4.00 give 140 / 40 = 3.50, not 3.00.
            element = ReportElement::computed(
                [value = totalName(group, column.field),
                 weight = totalName(group, "PESO")](const ReportTotals &totals) -> QVariant {
                    // Weights that add up to nothing, none or cancelled to below a gram's
                    // half, weigh no price: Σ weight × value alone is none.
                    const double weights = totals.value(weight);
                    // The absolute value lets a negative total weight, such as -5, still yield a
                    // mean. The limit is half of the last decimal that weightPattern shows.
                    if (std::abs(weights) < 0.0005)
                        return {};
                    return totals.value(value) / weights;
                });
            break;
        }
        // Sums are right-aligned whatever the column's own alignment. A null pattern turns into an
        // empty one here, while addDetail skips the call.
        band.add(element.setGeometry(column.left, textTop, column.width, 0)
                     .setFont(row.points, row.style).setAlignment(Qt::AlignRight)
                     .setPattern(QLatin1String(column.pattern)));
    }
    double height = textTop + lineHeight + 0.3;
    // The summary is closed by a second rule and made taller to hold it: at 8 points the rule is
    // at 5.1 and the band is 5.7 high.
    if (summary) {
        band.add(ReportElement::line(height));
        height += 0.6;
    }
    band.setHeight(height);
}

// Both dates go into a single arg call, so nothing in the first can be taken for the %2 marker. An
// invalid date gives empty text and leaves its side of the phrase blank.
QString DeboningReportTemplate::periodText(const QDate &start, const QDate &end)
{
    return QCoreApplication::translate("DeboningReportTemplate", "%1 à %2")
        .arg(start.toString(DateFormat::shortDate()), end.toString(DateFormat::shortDate()));
}
