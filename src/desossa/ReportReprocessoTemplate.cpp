/*
 * Builds two reports of one layout, reprocessing and reprint, which differ in their title and in
 * the names of their labels, groups and bands. Each public method fills a Names and hands it to
 * the private build, which does all the layout. The names have to differ from report to report
 * only as the screen looks them up, since it fills each report by its own set.
 */
#include "ReportReprocessoTemplate.h"

#include "DeboningReportTemplate.h"
#include "Report.h"

#include <QCoreApplication>

namespace {
using T = DeboningReportTemplate;
using Style = ReportElement::FontStyle;
using Zero = ReportElement::ZeroTest;
constexpr Qt::Alignment left = Qt::AlignLeft;
constexpr Qt::Alignment right = Qt::AlignRight;
constexpr double points = 8;

// One unit parts neighbouring columns: 15 + 80 = 95, and the next starts at 96. MEDIA has no total
// here, so its place stays empty in the totals.
const T::Column columns[] = {
    {"CODIGO_PRODUTO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Produto"), 0, 14, right, left, nullptr, T::Sum::None},
    {"DESCRICAO_PRODUTO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Descrição"), 15, 80, left, left, nullptr, T::Sum::None},
    {"QUANTIDADE", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Quantidade"), 96, 20, right, right, T::countPattern, T::Sum::Total},
    {"PESO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Peso"), 117, 25, right, left, T::weightPattern, T::Sum::Total},
    {"MEDIA", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Média"), 143, 20, right, right, T::weightPattern, T::Sum::None},
    {"QUANTIDADE_PECA", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Peças"), 164, 20, right, right, T::countPattern, T::Sum::Total},
};
}

void ReportReprocessoTemplate::buildReprocesso(Report &report)
{
    // Names is filled by position, in the order its fields are declared; two strings swapped would
    // still compile and send a label or band to the wrong name.
    build(report, {QT_TRANSLATE_NOOP("DeboningReportTemplate", "Reprocesso da Desossa"), "ppNomeUsuario2", "ppLabel56", "ppLabel58",
                   "ppGroup9", "ppGroupHeaderReprocessoData", "ppGroupFooterReprocessoData",
                   "ppGroup5", "ppGHReprocesso"});
}

void ReportReprocessoTemplate::buildReimpressao(Report &report)
{
    build(report, {QT_TRANSLATE_NOOP("DeboningReportTemplate", "Reimpressão da Desossa"), "ppLabel43", "ppLabel59", "ppLabel60", "ppGroup10",
                   "ppGroupHeaderReimpressaoData", "ppGroupFooterReimpressaoData", "ppGroup6",
                   "ppGHReimpressao"});
}

void ReportReprocessoTemplate::build(Report &report, const Names &names)
{
    T::setUp(report, QLatin1String(names.userLabel));
    // The title arrives as a marked literal and is translated only here, so its context has to be
    // the one it was marked with.
    const double top = T::addPageHeader(report, QCoreApplication::translate("DeboningReportTemplate", names.title),
                                        QLatin1String(names.lineLabel),
                                        QLatin1String(names.familyLabel));
    ReportBand &header = report.pageHeader();
    // Captions go below the header's own lines, from top on, and the band grows to the height
    // addCaptions returns. Being in the page header, they need no group to repeat them.
    header.setHeight(T::addCaptions(header, columns, top, points));

    T::addDateGroup(report, QLatin1String(names.dateGroup), QLatin1String(names.dateHeader),
                    QLatin1String(names.dateFooter));
    T::addSiteGroup(report, QLatin1String(names.siteGroup), QLatin1String(names.siteHeader),
                    points, Style::Bold, left);

    T::addDetail(report, columns, points);

    // Null label and null column: the date's totals print without a text before them.
    T::addTotals(report, QLatin1String(names.dateGroup), columns, nullptr,
                 {nullptr, points, Style::Bold, true, Zero::None});
    T::addTotals(report, {}, columns, "DESCRICAO_PRODUTO",
                 {QT_TRANSLATE_NOOP("DeboningReportTemplate", "Total"), points, Style::Regular, false, Zero::None});
}
