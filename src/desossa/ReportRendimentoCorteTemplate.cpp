#include "ReportRendimentoCorteTemplate.h"

#include "DeboningReportTemplate.h"
#include "Report.h"

namespace {
using T = DeboningReportTemplate;
using Style = ReportElement::FontStyle;
constexpr Qt::Alignment left = Qt::AlignLeft;
constexpr Qt::Alignment right = Qt::AlignRight;
constexpr double points = 8;

const T::Column columns[] = {
    {"CODIGO_PRODUTO", "Código", 0, 16, left, left, nullptr, T::Sum::None},
    {"DESCRICAO_PRODUTO", "Produto", 18, 82, left, left, nullptr, T::Sum::None},
    {"PESO", "Peso (kg)", 102, 30, right, right, T::weightPattern, T::Sum::Total},
    {"RENDIMENTO", "Rend. (%)", 134, 22, right, right, T::percentPattern,
     T::Sum::TotalOfValues},
    {"PARTICIPACAO", "Part. (%)", 158, 22, right, right, T::percentPattern,
     T::Sum::TotalOfValues},
    {"PESO_ANTERIOR", "Peso Ant. (kg)", 182, 30, right, right, T::weightPattern,
     T::Sum::Total},
    {"RENDIMENTO_ANTERIOR", "Rend. Ant. (%)", 214, 22, right, right, T::percentPattern,
     T::Sum::TotalOfValues},
    {"PARTICIPACAO_ANTERIOR", "Part. Ant. (%)", 238, 22, right, right, T::percentPattern,
     T::Sum::TotalOfValues},
    {"VARIACAO", "Var. (p.p.)", 262, 22, right, right, T::percentPattern,
     T::Sum::TotalOfValues},
};
}

void ReportRendimentoCorteTemplate::build(Report &report)
{
    T::setUp(report, QStringLiteral("ppNomeUsuario"), T::a4Landscape);
    T::addPageHeader(report, QStringLiteral("Rendimento por Corte"),
                     QStringLiteral("ppLinhaProducao"), QStringLiteral("ppPeriodoAnterior"));
    T::addFamilyGroup(report, QStringLiteral("ppGroupFamilia"),
                      QStringLiteral("ppGroupHeaderFamilia"),
                      QStringLiteral("ppGroupFooterFamilia"),
                      columns, points, 5);
    T::addDetail(report, columns, points);
    // Shares add up: a family's yield is the sum of its products'. A share of a period
    // without entry is blank, and so is its total.
    T::addTotals(report, QStringLiteral("ppGroupFamilia"), columns, "DESCRICAO_PRODUTO",
                 {"Total da Família", points, Style::Bold, false, ReportElement::ZeroTest::None});
    T::addTotals(report, {}, columns, "DESCRICAO_PRODUTO",
                 {"Total", points, Style::Bold, false, ReportElement::ZeroTest::None});
}
