/*
 * Lays out the yield report: a band for the chart, a captioned table with a row per period step,
 * and a line of totals. Both groups break on the same period field, so the outer one holds the
 * chart and the inner one the captions. The summary's yield is not a column total but is computed
 * from two other totals when the report prints.
 */
#include "ReportRendimentoTemplate.h"

#include "DeboningReportTemplate.h"
#include "Report.h"

#include <QCoreApplication>

namespace {
using T = DeboningReportTemplate;
using Style = ReportElement::FontStyle;
constexpr Qt::Alignment left = Qt::AlignLeft;
constexpr Qt::Alignment right = Qt::AlignRight;
constexpr double points = 8;

// RENDIMENTO has no sum of its own, as build adds its total by hand. That total reads the sums of
// ENTRADA_PESO and PRODUCAO_PESO, so these two must stay Total columns.
const T::Column columns[] = {
    {"DIAS", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Data"), 0, 34, left, left, nullptr, T::Sum::None},
    {"ENTRADA_PESO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Entrada (kg)"), 36, 32, right, right, T::weightPattern, T::Sum::Total},
    {"ENTRADA_QUANTIDADE", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Qtde"), 70, 20, right, right, T::countPattern, T::Sum::Total},
    {"PRODUCAO_PESO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Produção (kg)"), 92, 32, right, right, T::weightPattern, T::Sum::Total},
    {"PRODUCAO_QUANTIDADE", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Caixas"), 126, 20, right, right, T::countPattern, T::Sum::Total},
    {"REPROCESSO_PESO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Reprocesso (kg)"), 148, 32, right, right, T::weightPattern,
     T::Sum::Total},
    {"REPROCESSO_QUANTIDADE", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Qtde"), 182, 20, right, right, T::countPattern, T::Sum::Total},
    {"RENDIMENTO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Rendimento (%)"), 204, 28, right, right, T::percentPattern, T::Sum::None},
    {"DIFERENCA", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Diferença (kg)"), 234, 32, right, right, T::weightPattern, T::Sum::Total},
};
// Index 7 is RENDIMENTO, counting from zero. A column put in before it shifts the index, and the
// computed yield would print under another caption.
const T::Column &yieldColumn = columns[7];
}

void ReportRendimentoTemplate::build(Report &report)
{
    T::setUp(report, QStringLiteral("ppNomeUsuario"), T::a4Landscape);
    T::addPageHeader(report, QCoreApplication::translate("DeboningReportTemplate", "Rendimento da Desossa"),
                     QStringLiteral("ppLinhaProducao"), QStringLiteral("ppFamilia"));

    // Every row shares the period: the chart's group opens once, at the first row.
    ReportGroup &chart = report.addGroup(QStringLiteral("ppGroupGrafico"), QStringLiteral("P_PERIODO"));
    // Without this the chart's band could come again on later pages of the same group.
    chart.setReprintsHeader(false);
    // The chart takes 72 and the band 75, which leaves 3 units free.
    chart.header().setHeight(chartHeight + 3);
    ReportGroup &days = report.addGroup(QStringLiteral("ppGroupDias"), QStringLiteral("P_PERIODO"));
    days.header().setHeight(T::addCaptions(days.header(), columns, 0, points));

    T::addDetail(report, columns, points);
    T::addTotals(report, {}, columns, "DIAS", {QT_TRANSLATE_NOOP("DeboningReportTemplate", "Total"), points, Style::Bold, false,
                                                ReportElement::ZeroTest::None});
    // The period's yield weighs each day by its entry: the totals' ratio, not the days' mean.
    report.summary().add(
        ReportElement::computed([](const ReportTotals &totals) -> QVariant {
            // Two days, 80 out of 100 kg and 540 out of 900 kg, give 620 / 1000 * 100 = 62, where
            // the mean of 80 and 60 would say 70.
            const double entry = totals.value(QStringLiteral("Summary.ENTRADA_PESO"));
            // No entry means no yield: a null value is returned instead of dividing by zero.
            if (entry == 0)
                return {};
            return totals.value(QStringLiteral("Summary.PRODUCAO_PESO")) / entry * 100;
        })
            .setGeometry(yieldColumn.left, 1.2, yieldColumn.width, 0)
            .setFont(points, Style::Bold)
            .setAlignment(right)
            .setPattern(QLatin1String(T::percentPattern)));
}
