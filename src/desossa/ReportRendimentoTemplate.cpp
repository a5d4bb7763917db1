#include "ReportRendimentoTemplate.h"

#include "DeboningReportTemplate.h"
#include "Report.h"

namespace {
using T = DeboningReportTemplate;
using Style = ReportElement::FontStyle;
constexpr Qt::Alignment left = Qt::AlignLeft;
constexpr Qt::Alignment right = Qt::AlignRight;
constexpr double points = 8;
constexpr double chartHeight = 72;
const char *const percentPattern = "#,0.00;-#,0.00";

const T::Column columns[] = {
    {"DATA", "Data", 0, 22, left, left, nullptr, T::Sum::None},
    {"ENTRADA_PESO", "Entrada (kg)", 24, 32, right, right, T::weightPattern, T::Sum::Total},
    {"ENTRADA_QUANTIDADE", "Qtde", 58, 20, right, right, T::countPattern, T::Sum::Total},
    {"PRODUCAO_PESO", "Produção (kg)", 80, 32, right, right, T::weightPattern, T::Sum::Total},
    {"PRODUCAO_QUANTIDADE", "Caixas", 114, 20, right, right, T::countPattern, T::Sum::Total},
    {"REPROCESSO_PESO", "Reprocesso (kg)", 136, 32, right, right, T::weightPattern,
     T::Sum::Total},
    {"REPROCESSO_QUANTIDADE", "Qtde", 170, 20, right, right, T::countPattern, T::Sum::Total},
    {"RENDIMENTO", "Rendimento (%)", 192, 28, right, right, percentPattern, T::Sum::None},
    {"DIFERENCA", "Diferença (kg)", 222, 32, right, right, T::weightPattern, T::Sum::Total},
};
const T::Column &yieldColumn = columns[7];
}

void ReportRendimentoTemplate::build(Report &report)
{
    T::setUp(report, QStringLiteral("ppNomeUsuario"), T::a4Landscape);
    T::addPageHeader(report, QStringLiteral("Rendimento da Desossa"),
                     QStringLiteral("ppLinhaProducao"), QStringLiteral("ppFamilia"));

    // Every row shares the period: the chart's group opens once, at the first row.
    ReportGroup &chart = report.addGroup(QStringLiteral("ppGroupGrafico"), QStringLiteral("P_PERIODO"));
    chart.setReprintsHeader(false);
    chart.header().setHeight(chartHeight + 3);
    chart.header().add(ReportElement::picture().setName(QStringLiteral("ppGrafico"))
                           .setGeometry(0, 1, 0, chartHeight).setFullWidth());
    ReportGroup &days = report.addGroup(QStringLiteral("ppGroupDias"), QStringLiteral("P_PERIODO"));
    days.header().setHeight(T::addCaptions(days.header(), columns, 0, points));

    T::addDetail(report, columns, points);
    T::addTotals(report, {}, columns, "DATA", {"Total", points, Style::Bold, false,
                                                ReportElement::ZeroTest::None});
    // The period's yield weighs each day by its entry: the totals' ratio, not the days' mean.
    report.summary().add(
        ReportElement::computed([](const ReportTotals &totals) -> QVariant {
            const double entry = totals.value(QStringLiteral("Summary.ENTRADA_PESO"));
            if (entry == 0)
                return {};
            return totals.value(QStringLiteral("Summary.PRODUCAO_PESO")) / entry * 100;
        })
            .setGeometry(yieldColumn.left, 1.2, yieldColumn.width, 0)
            .setFont(points, Style::Bold)
            .setAlignment(right)
            .setPattern(QLatin1String(percentPattern)));
}
