/*
 * Lays out the production report. One column table feeds the family captions, the detail row and
 * the totals, so an edit to it moves all of them together. The build runs from the outside in:
 * page, then date, site and family groups, then detail, with the totals last because they name
 * groups added earlier. The screen finds bands and labels by the names given here when it fills
 * them before a print.
 */
#include "ReportProducaoTemplate.h"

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

// The unit value has no total: a sum of prices means nothing.
const T::Column columns[] = {
    {"CODIGO_PRODUTO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Produto"), 0, 13, right, left, nullptr, T::Sum::None},
    {"DESCRICAO_PRODUTO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Descrição"), 14, 62, left, left, nullptr, T::Sum::None},
    {"QUANTIDADE", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Caixas"), 77, 15, right, right, T::countPattern, T::Sum::Total},
    {"QUANTIDADE_PECA", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Peças"), 93, 15, right, right, T::countPattern, T::Sum::Total},
    {"PESO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Peso"), 109, 22, right, left, T::weightPattern, T::Sum::Total},
    {"MEDIA", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Média"), 132, 16, right, right, T::weightPattern, T::Sum::Average},
    {"VALOR_UNITARIO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "R$"), 149, 18, right, right, T::moneyPattern, T::Sum::None},
    {"VALOR_TOTAL_ITEM", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Total"), 168, T::printableWidth - 168, right, right, T::moneyPattern,
     T::Sum::Total},
};
}

// The third and fourth values of a column are its left edge and width, with one unit between
// neighbours: 14 + 62 = 76, so the next starts at 77. The last column takes what the printable
// width leaves after 168.
void ReportProducaoTemplate::build(Report &report)
{
    T::setUp(report, QStringLiteral("ppNomeUsuario1"));
    T::addPageHeader(report, QCoreApplication::translate("DeboningReportTemplate", "Produção da Desossa"), QStringLiteral("ppLabel51"),
                     QStringLiteral("ppLabel54"));

    T::addDateGroup(report, QStringLiteral("ppGroup8"),
                    QStringLiteral("ppGroupHeaderProducaoData"),
                    QStringLiteral("ppGroupFooterProducaoData"));
    T::addSiteGroup(report, QStringLiteral("ppGroup4"), QStringLiteral("ppGHProducao"), 8,
                    Style::Bold, left);

    // Captions sit in this group's header, so they come again with each family, which also opens a
    // new page.
    T::addFamilyGroup(report, QStringLiteral("ppGroup2"), QStringLiteral("ppGroupHeaderBand2"),
                      QStringLiteral("ppGroupFooterBand2"), columns, points, 4.6)
        .setStartsNewPage(true);

    T::addDetail(report, columns, points);

    T::addTotals(report, QStringLiteral("ppGroup8"), columns, nullptr,
                 {nullptr, points, Style::Bold, true, Zero::None});
    T::addTotals(report, QStringLiteral("ppGroup2"), columns, "DESCRICAO_PRODUTO",
                 {QT_TRANSLATE_NOOP("DeboningReportTemplate", "Total Família"), points, Style::Regular, false, Zero::None});
    // An empty group name stands for the whole report instead of one group.
    T::addTotals(report, {}, columns, "DESCRICAO_PRODUTO",
                 {QT_TRANSLATE_NOOP("DeboningReportTemplate", "Total Geral"), points, Style::Bold, false, Zero::None});
}
