/*
 * Lays out yield per cut on a landscape page, setting a period beside the one before it. A single
 * family group carries the captions, the detail prints the products, and the same column table
 * gives the family's totals and the report's. There is no date or site group, so a product's
 * figures cover the whole period.
 */
#include "ReportRendimentoCorteTemplate.h"

#include "DeboningReportTemplate.h"
#include "Report.h"

#include <QCoreApplication>

namespace {
using T = DeboningReportTemplate;
using Style = ReportElement::FontStyle;
constexpr Qt::Alignment left = Qt::AlignLeft;
constexpr Qt::Alignment right = Qt::AlignRight;
constexpr double points = 8;

// Two units part neighbouring columns: 102 + 30 = 132, and the next starts at 134. The last ends
// at 262 + 22 = 284, so widening one means moving those to its right. Weights use Total and the
// percentages TotalOfValues, which keeps a blank share from being totalled as a zero.
const T::Column columns[] = {
    {"CODIGO_PRODUTO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Código"), 0, 16, left, left, nullptr, T::Sum::None},
    {"DESCRICAO_PRODUTO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Produto"), 18, 82, left, left, nullptr, T::Sum::None},
    {"PESO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Peso (kg)"), 102, 30, right, right, T::weightPattern, T::Sum::Total},
    {"RENDIMENTO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Rend. (%)"), 134, 22, right, right, T::percentPattern,
     T::Sum::TotalOfValues},
    {"PARTICIPACAO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Part. (%)"), 158, 22, right, right, T::percentPattern,
     T::Sum::TotalOfValues},
    {"PESO_ANTERIOR", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Peso Ant. (kg)"), 182, 30, right, right, T::weightPattern,
     T::Sum::Total},
    {"RENDIMENTO_ANTERIOR", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Rend. Ant. (%)"), 214, 22, right, right, T::percentPattern,
     T::Sum::TotalOfValues},
    {"PARTICIPACAO_ANTERIOR", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Part. Ant. (%)"), 238, 22, right, right, T::percentPattern,
     T::Sum::TotalOfValues},
    {"VARIACAO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Var. (p.p.)"), 262, 22, right, right, T::percentPattern,
     T::Sum::TotalOfValues},
};
}

void ReportRendimentoCorteTemplate::build(Report &report)
{
    // The landscape size goes in at setup, because the columns run to 284.
    T::setUp(report, QStringLiteral("ppNomeUsuario"), T::a4Landscape);
    T::addPageHeader(report, QCoreApplication::translate("DeboningReportTemplate", "Rendimento por Corte"),
                     QStringLiteral("ppLinhaProducao"), QStringLiteral("ppPeriodoAnterior"));
    // The header height of 5 belongs to the family band, which also prints the captions of the
    // columns below it.
    T::addFamilyGroup(report, QStringLiteral("ppGroupFamilia"),
                      QStringLiteral("ppGroupHeaderFamilia"),
                      QStringLiteral("ppGroupFooterFamilia"),
                      columns, points, 5);
    T::addDetail(report, columns, points);
    // Shares add up: a family's yield is the sum of its products'. A share of a period
    // without entry is blank, and so is its total.
    T::addTotals(report, QStringLiteral("ppGroupFamilia"), columns, "DESCRICAO_PRODUTO",
                 {QT_TRANSLATE_NOOP("DeboningReportTemplate", "Total da Família"), points, Style::Bold, false, ReportElement::ZeroTest::None});
    // With no group name these are the totals of the whole report, in the same columns as the
    // family's.
    T::addTotals(report, {}, columns, "DESCRICAO_PRODUTO",
                 {QT_TRANSLATE_NOOP("DeboningReportTemplate", "Total"), points, Style::Bold, false, ReportElement::ZeroTest::None});
}
