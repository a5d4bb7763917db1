#include "ReportReprocessoTemplate.h"

#include "DeboningReportTemplate.h"
#include "Report.h"

namespace {
using T = DeboningReportTemplate;
using Style = ReportElement::FontStyle;
using Zero = ReportElement::ZeroTest;
constexpr Qt::Alignment left = Qt::AlignLeft;
constexpr Qt::Alignment right = Qt::AlignRight;
constexpr double points = 8;

const T::Column columns[] = {
    {"CODIGO_PRODUTO", "Produto", 0, 14, right, left, nullptr, T::Sum::None},
    {"DESCRICAO_PRODUTO", "Descrição", 15, 80, left, left, nullptr, T::Sum::None},
    {"QUANTIDADE", "Quantidade", 96, 20, right, right, T::countPattern, T::Sum::Total},
    {"PESO", "Peso", 117, 25, right, left, T::weightPattern, T::Sum::Total},
    {"MEDIA", "Média", 143, 20, right, right, T::weightPattern, T::Sum::None},
    {"QUANTIDADE_PECA", "Peças", 164, 20, right, right, T::countPattern, T::Sum::Total},
};
}

void ReportReprocessoTemplate::buildReprocesso(Report &report)
{
    build(report, {"Reprocesso da Desossa", "ppNomeUsuario2", "ppLabel56", "ppLabel58",
                   "ppGroup9", "ppGroupHeaderReprocessoData", "ppGroupFooterReprocessoData",
                   "ppGroup5", "ppGHReprocesso"});
}

void ReportReprocessoTemplate::buildReimpressao(Report &report)
{
    build(report, {"Reimpressão da Desossa", "ppLabel43", "ppLabel59", "ppLabel60", "ppGroup10",
                   "ppGroupHeaderReimpressaoData", "ppGroupFooterReimpressaoData", "ppGroup6",
                   "ppGHReimpressao"});
}

void ReportReprocessoTemplate::build(Report &report, const Names &names)
{
    T::setUp(report, QLatin1String(names.userLabel));
    const double top = T::addPageHeader(report, QString::fromUtf8(names.title),
                                        QLatin1String(names.lineLabel),
                                        QLatin1String(names.familyLabel));
    ReportBand &header = report.pageHeader();
    header.setHeight(T::addCaptions(header, columns, top, points));

    T::addDateGroup(report, QLatin1String(names.dateGroup), QLatin1String(names.dateHeader),
                    QLatin1String(names.dateFooter));
    T::addSiteGroup(report, QLatin1String(names.siteGroup), QLatin1String(names.siteHeader),
                    points, Style::Bold, left);

    T::addDetail(report, columns, points);

    T::addTotals(report, QLatin1String(names.dateGroup), columns, nullptr,
                 {nullptr, points, Style::Bold, true, Zero::None});
    T::addTotals(report, {}, columns, "DESCRICAO_PRODUTO",
                 {"Total", points, Style::Regular, false, Zero::None});
}
