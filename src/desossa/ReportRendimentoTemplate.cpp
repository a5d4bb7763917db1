#include "ReportRendimentoTemplate.h"

#include "DeboningReportTemplate.h"
#include "Report.h"

namespace {
using T = DeboningReportTemplate;
using Style = ReportElement::FontStyle;
constexpr Qt::Alignment left = Qt::AlignLeft;
constexpr Qt::Alignment right = Qt::AlignRight;
constexpr double points = 8;

const T::Column columns[] = {
    {"DIAS", "Data", 0, 34, left, left, nullptr, T::Sum::None},
    {"ENTRADA_PESO", "Entrada (kg)", 36, 32, right, right, T::weightPattern, T::Sum::Total},
    {"ENTRADA_QUANTIDADE", "Qtde", 70, 20, right, right, T::countPattern, T::Sum::Total},
    {"PRODUCAO_PESO", "Produção (kg)", 92, 32, right, right, T::weightPattern, T::Sum::Total},
    {"PRODUCAO_QUANTIDADE", "Caixas", 126, 20, right, right, T::countPattern, T::Sum::Total},
    {"REPROCESSO_PESO", "Reprocesso (kg)", 148, 32, right, right, T::weightPattern,
     T::Sum::Total},
    {"REPROCESSO_QUANTIDADE", "Qtde", 182, 20, right, right, T::countPattern, T::Sum::Total},
    {"RENDIMENTO", "Rendimento (%)", 204, 28, right, right, T::percentPattern, T::Sum::None},
    {"DIFERENCA", "Diferença (kg)", 234, 32, right, right, T::weightPattern, T::Sum::Total},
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
    ReportGroup &days = report.addGroup(QStringLiteral("ppGroupDias"), QStringLiteral("P_PERIODO"));
    days.header().setHeight(T::addCaptions(days.header(), columns, 0, points));

    T::addDetail(report, columns, points);
    T::addTotals(report, {}, columns, "DIAS", {"Total", points, Style::Bold, false,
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
            .setPattern(QLatin1String(T::percentPattern)));
}
