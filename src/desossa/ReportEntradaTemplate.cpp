/*
 * Lays out the deboning entry report: page header, groups by date, site and family, the detail
 * line, and totals per date, per family and for the whole report. One column table drives the
 * family header, the detail and the totals, so a column's position, width and pattern are set in
 * one place. The boxes over the tare columns are the exception: they are placed by hand and must
 * follow any change to the table's positions.
 */
#include "ReportEntradaTemplate.h"

#include "DeboningReportTemplate.h"
#include "Report.h"

#include <QCoreApplication>

namespace {
using T = DeboningReportTemplate;
using Style = ReportElement::FontStyle;
using Zero = ReportElement::ZeroTest;
constexpr Qt::Alignment left = Qt::AlignLeft;
constexpr Qt::Alignment right = Qt::AlignRight;
constexpr double points = 7;

// Tare columns: three taken at the weighing, two of the product's own hooks and trolleys.
constexpr double tare = 13;
// Left edge of the first tare column. The others follow in steps of 14, a width of 13 and a gap of
// 1: 110, 124, 138, 152 and 166.
constexpr double firstTare = 110;

// The two numbers after each caption are left edge and width. A column starts 1 after the previous
// one ends, as in 12 + 38 + 1 = 51, and the last takes what remains of the printable width.
// QT_TRANSLATE_NOOP only marks a caption for translation; the text stored here is still the source
// one.
const T::Column columns[] = {
    {"CODIGO_PRODUTO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Produto"), 0, 11, right, left, nullptr, T::Sum::None},
    {"DESCRICAO_PRODUTO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Descrição"), 12, 38, left, left, nullptr, T::Sum::None},
    {"QUANTIDADE", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Quantidade"), 51, 12, right, right, T::countPattern, T::Sum::Total},
    {"PESO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Peso"), 64, 18, right, left, T::weightPattern, T::Sum::Total},
    {"VALOR_UNITARIO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "R$"), 83, 13, right, left, T::moneyPattern,
     T::Sum::WeightedMean},
    {"MEDIA", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Média"), 97, 12, right, right, T::weightPattern, T::Sum::Average},
    {"TARA_GANCHEIRA", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Gancheira"), firstTare, tare, right, right, T::weightPattern,
     T::Sum::Total},
    {"TARA_CARRETILHA", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Carretilha"), firstTare + 14, tare, right, right, T::weightPattern,
     T::Sum::Total},
    {"TARA_BALANCIM", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Balancim"), firstTare + 28, tare, right, right, T::weightPattern,
     T::Sum::Total},
    {"TARA_GANCHEIRA_PRODUTO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Gancheira"), firstTare + 42, tare, right, right, T::weightPattern,
     T::Sum::Total},
    {"TARA_CARRETILHA_PRODUTO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Carretilha"), firstTare + 56, tare, right, right,
     T::weightPattern, T::Sum::Total},
    {"USUARIO", QT_TRANSLATE_NOOP("DeboningReportTemplate", "Usuário"), firstTare + 70, T::printableWidth - firstTare - 70, left, left,
     nullptr, T::Sum::None},
};

// Draws an outline with its caption centred inside, both over the same width. Within this function
// `left` is the position passed in and hides the alignment constant of that name.
void addTareBox(ReportBand &band, const QString &caption, double left, double width)
{
    band.add(ReportElement::box(QColor()).setOutline().setGeometry(left, 4.3, width, 3.6));
    band.add(ReportElement::text(caption).setGeometry(left, 4.6, width, 0).setFont(points)
                 .setAlignment(Qt::AlignHCenter));
}
}

void ReportEntradaTemplate::build(Report &report)
{
    T::setUp(report, QStringLiteral("ppNomeUsuario"));
    report.setPasses(2);
    T::addPageHeader(report, QCoreApplication::translate("DeboningReportTemplate", "Entrada da Desossa"),
                     QStringLiteral("ppLinhaProducao"), QStringLiteral("ppFamilia"));

    T::addDateGroup(report, QStringLiteral("ppGroup7"), QStringLiteral("ppGroupHeaderEntradaData"),
                    QStringLiteral("ppGroupFooterEntradaData"));
    T::addSiteGroup(report, QStringLiteral("ppGroup3"), QStringLiteral("ppGHEntradaDesossaLocal"),
                    9, Style::Regular, right)
        .footer()
        .setName(QStringLiteral("ppGFEntradaDesossaLocal"));

    // The header band is kept by reference, so that the tare boxes can be added to it below.
    ReportBand &header = T::addFamilyGroup(report, QStringLiteral("ppGroup1"),
                                           QStringLiteral("ppGroupHeaderBand1"),
                                           QStringLiteral("ppGroupFooterBand1"), columns, points,
                                           8.6)
                             .header();
    // The edges lie half a unit outside the columns on the left: this box runs from 109.5 to 151,
    // where the third tare column ends (138 + 13). The next runs from 151.5 to 179, the end of the
    // fifth (166 + 13).
    addTareBox(header, QCoreApplication::translate("DeboningReportTemplate", "Tara Pesagem"), firstTare - 0.5, 3 * 14 - 0.5);
    addTareBox(header, QCoreApplication::translate("DeboningReportTemplate", "Tara Produto"), firstTare + 42 - 0.5, 2 * 14 - 0.5);

    T::addDetail(report, columns, points);

    // Totals are tied to a group by its name, so these names must match those given above:
    // ppGroup7 is the date and ppGroup1 the family. The date's totals carry no caption, and the
    // site group gets no totals.
    T::addTotals(report, QStringLiteral("ppGroup7"), columns, nullptr,
                 {nullptr, points, Style::Bold, true, Zero::ShowNumerator});
    T::addTotals(report, QStringLiteral("ppGroup1"), columns, "DESCRICAO_PRODUTO",
                 {QT_TRANSLATE_NOOP("DeboningReportTemplate", "Total Família"), points, Style::Regular, false, Zero::ShowNumerator});
    // No group name here: these totals are for the whole report.
    T::addTotals(report, {}, columns, "DESCRICAO_PRODUTO",
                 {QT_TRANSLATE_NOOP("DeboningReportTemplate", "Total Geral"), points, Style::Bold, false, Zero::ShowNumerator});
}
