// The deboning screen's four reports laid out over small rows whose pages and figures were
// worked out by hand; texts and their order are read from the page model.
#include "MemoryPipeline.h"
#include "Report.h"
#include "ReportEntradaTemplate.h"
#include "ReportProducaoTemplate.h"
#include "ReportReprocessoTemplate.h"

#include <QTest>

namespace {

// Column names for the entry report's rows. weighing() returns its 19 values in exactly this order
// and nothing pairs them by name here, so adding, dropping or moving a name means making the same
// change in that list.
const QStringList entryFields{
    "P_EMPRESA", "P_PERIODO", "DATA", "ID_LOCAL_PRODUCAO", "LOCAL_PRODUCAO", "CODIGO_FAMILIA",
    "DESCRICAO_FAMILIA", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "QUANTIDADE", "PESO",
    "VALOR_UNITARIO", "MEDIA", "TARA_GANCHEIRA", "TARA_CARRETILHA", "TARA_BALANCIM",
    "TARA_GANCHEIRA_PRODUTO", "TARA_CARRETILHA_PRODUTO", "USUARIO"};
// Column names for the production, reprocess and reprint rows, paired by position with the 15
// values of produced(). MEDIA comes before VALOR_UNITARIO here, the reverse of entryFields, so the
// two row builders cannot be swapped. Index 8, DESCRICAO_PRODUTO, is overwritten by number in
// longDescriptionStopsAtItsColumn().
const QStringList productionFields{
    "P_EMPRESA", "P_PERIODO", "DATA", "ID_LOCAL_PRODUCAO", "LOCAL_PRODUCAO", "CODIGO_FAMILIA",
    "DESCRICAO_FAMILIA", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "QUANTIDADE", "QUANTIDADE_PECA",
    "PESO", "MEDIA", "VALOR_UNITARIO", "VALOR_TOTAL_ITEM"};

// Both row builders put this same text in each row. The analytic entry test expects it on the
// page, and prepare() does not set it on any label.
const QVariant company = QStringLiteral("Empresa: 1 - Frigorífico Demo");
// Used twice: as the P_PERIODO value of the rows and, through prepare(), as the text of the report
// element of that name.
const QVariant period = QStringLiteral("Período: 01/06/2025 a 02/06/2025");

// Midnight of a day in June 2025, held as a date with time in a QVariant. day(1) has to come out
// on the page as 01/06/2025.
QVariant day(int d)
{
    return QDateTime(QDate(2025, 6, d), QTime(0, 0));
}

// A weighing: date, site, family, product, boxes, weight, value, average, five tares.
QVariantList weighing(const QVariant &date, int family, int product, int boxes, double weight,
                      double value, double average, double tare, const QString &user = "ANA")
{
    // Family 10 is the only number with a name of its own; any other number, 20 in these tests,
    // becomes "Traseiro".
    const QString familyName = family == 10 ? QStringLiteral("Dianteiro") : QStringLiteral("Traseiro");
    // The five tares are different fractions of one figure, so that two swapped tare columns would
    // change the expected text: 1.0 gives 1, 2, 0.5, 0.25 and 0.125. The average is stored as the
    // caller gives it, not worked out from weight and boxes, so a caller can pass 0 for a row
    // without boxes.
    return {company, period, date, 1, "1 - Desossa Norte", family, familyName, product,
            QStringLiteral("Produto %1").arg(product), boxes, weight, value, average,
            tare, 2 * tare, tare / 2, tare / 4, tare / 8, user};
}

// Builds a row for productionFields. Unlike weighing(), it works out the average itself, while the
// total is taken as given and not checked against the price: 40 kg at 12.5 has to be passed with
// 500 by the caller.
QVariantList produced(const QVariant &date, int family, int product, int boxes, int pieces,
                      double weight, double price, double total)
{
    const QString familyName = family == 10 ? QStringLiteral("Dianteiro") : QStringLiteral("Traseiro");
    // The conditional keeps a row with no boxes from dividing by zero; its average is then 0.0.
    return {company, period, date, 1, "1 - Desossa Norte", family, familyName, product,
            QStringLiteral("Produto %1").arg(product), boxes, pieces, weight,
            boxes ? weight / boxes : 0.0, price, total};
}

// What the screen's before-print handlers do, so that the templates are seen on their own.
void prepare(Report &report, const QString &user, const QString &line, const QString &family,
             const QString &dateGroup, bool analytic, const QString &siteHeader, bool site)
{
    // Expected texts use a decimal comma and a point for thousands, as in 3.000,00. Setting the
    // locale on the report keeps them independent of the machine's own settings.
    report.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // A fixed print date, since the page footer prints it as "Emissão: | 03/06/2025" and today's
    // date would change from run to run.
    report.setPrintDate(QDate(2025, 6, 3));
    // The user, line and family labels have different names in each report, so the caller passes
    // them; P_PERIODO is the same name in all four. The elements are used straight from the
    // lookup, so the template must have been built into the report before this runs.
    report.element(user)->setText(QStringLiteral("Usuário: ANA"));
    report.element(QStringLiteral("P_PERIODO"))->setText(period.toString());
    report.element(line)->setText(QStringLiteral("Linha de Produção: <Todas>"));
    report.element(family)->setText(QStringLiteral("Família: <Todas>"));
    // Header and footer of the date group go together: hiding only the header would leave a day's
    // total on the page with no day above it.
    report.group(dateGroup)->header().setVisible(analytic);
    report.group(dateGroup)->footer().setVisible(analytic);
    // The site band is switched apart from the date group, because the production test shows the
    // dates but no site.
    report.band(siteHeader)->setVisible(site);
}

// Returns the lines of one page, counted from 0, out of the model's text form. Blank lines are
// dropped, so expectations never mention them.
QStringList pageLines(const PageModel &model, int page)
{
    const QString text = model.toText();
    // The text opens with a page heading, which leaves an empty piece in front of it when split.
    // Skipping empty parts removes that piece and makes index 0 the first page.
    const QStringList pages = text.split(QRegularExpression(QStringLiteral("=== Page \\d+ ===\\n")),
                                         Qt::SkipEmptyParts);
    // A page past the end gives an empty list rather than an index failure, so the caller's
    // inOrder() then fails with a message naming the first line it wanted.
    return page < pages.size() ? pages.at(page).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                               : QStringList();
}

// `expected` appears in `lines` in this order, each line whole, with others in between.
bool inOrder(const QStringList &lines, const QStringList &expected, QString *missing)
{
    // Position in `lines` where the next search starts. `missing` is written only when the result
    // is false, and an empty `expected` is always found.
    qsizetype from = 0;
    for (const QString &line : expected) {
        // indexOf on a string list compares whole entries, so "Total Família" alone would not
        // match a line that goes on with figures.
        const qsizetype at = lines.indexOf(line, from);
        if (at < 0) {
            *missing = line + QStringLiteral("\n--- in ---\n") + lines.join(QLatin1Char('\n'));
            return false;
        }
        // Moving past the match means one line can satisfy only one expectation: a "----" listed
        // three times needs three separate rules on the page. It also makes a line that stands too
        // early count as missing.
        from = at + 1;
    }
    return true;
}

} // namespace

// Each test runs the same path: rows go into a MemoryPipeline, a Report is made over it, a
// template's build function fills the report, prepare() sets labels and visibility, and layout()
// yields the page model that pageLines() and inOrder() check. The order matters, because prepare()
// looks up elements and groups that the template creates, and layout() has to see the final
// visibility. The tests share no state: each builds its own rows and report, with the pipeline
// declared first so that it outlives the report pointing at it.
class ReportTemplatesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entryAnalyticWithSite();
    void entrySyntheticWithoutSite();
    void entryGroupHeadersRepeatOnAContinuationPage();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row defined there, so the two names must be changed together.
    void entryAverageWithoutBoxes_data();
    void entryAverageWithoutBoxes();
    void entryPriceWithoutWeight_data();
    void entryPriceWithoutWeight();
    void productionNewPagePerFamily();
    void reprocessAndReprint_data();
    void reprocessAndReprint();
    void longDescriptionStopsAtItsColumn();
};

void ReportTemplatesTest::entryAnalyticWithSite()
{
    // Four weighings over two days give two families on the first day and one on the second,
    // enough to tell family, day and grand totals apart: 62.5 + 30 + 7.5 = 100 kg.
    MemoryPipeline rows(entryFields);
    rows.addRow(weighing(day(1), 10, 101, 2, 50.5, 10.0, 25.25, 1.0));
    // No boxes and a given average of 0. The detail line prints that 0,000 as it stands, while the
    // second day's totals, also without boxes, have to show the weight instead.
    rows.addRow(weighing(day(1), 10, 102, 0, 12.0, 5.5, 0, 0));
    rows.addRow(weighing(day(1), 20, 201, 3, 30.0, 20.0, 10.0, 1.0));
    rows.addRow(weighing(day(2), 10, 101, 0, 7.5, 1.25, 0, 0));
    Report report(&rows);
    ReportEntradaTemplate::build(report);
    prepare(report, "ppNomeUsuario", "ppLinhaProducao", "ppFamilia", "ppGroup7", true,
            "ppGHEntradaDesossaLocal", true);

    const PageModel model = report.layout();
    // Everything must fit on one page, since only page 0 is read below.
    QCOMPARE(model.pageCount(), 1);
    // The day's totals are the lines that begin with a figure instead of a caption. The first
    // day's average is 92.5 / 5 = 18.5. Tares are plain sums: 1 + 0 + 1 gives 2,000 for the first
    // day, and the second day adds nothing to the grand total.
    QString missing;
    // Family 10 of the first day: 62.5 kg in 2 boxes, 31.25 a box. The second day has no
    // boxes, so its average is its weight. The grand average is 100 kg over 5 boxes. R$ is the
    // price per kilogram weighted by weight: (50,5 × 10 + 12 × 5,5) / 62,5 = 9,1360 for the
    // family, (571 + 30 × 20) / 92,5 = 12,659 for the day, (1171 + 7,5 × 1,25) / 100 = 11,804.
    QVERIFY2(inOrder(pageLines(model, 0), {
        "Entrada da Desossa",
        "----",
        "Empresa: 1 - Frigorífico Demo",
        "Período: 01/06/2025 a 02/06/2025",
        "Linha de Produção: <Todas>",
        "Família: <Todas>",
        "Data: | 01/06/2025",
        "Local Produção: | 1 - Desossa Norte",
        "Família: | Dianteiro",
        "Tara Pesagem | Tara Produto",
        "----",
        "Produto | Descrição | Quantidade | Peso | R$ | Média | Gancheira | Carretilha | Balancim | Gancheira | Carretilha | Usuário",
        "----",
        "101 | Produto 101 | 2 | 50,500 | 10,00 | 25,250 | 1,000 | 2,000 | 0,500 | 0,250 | 0,125 | ANA",
        "102 | Produto 102 | 0 | 12,000 | 5,50 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000 | ANA",
        "----",
        "Total Família | 2 | 62,500 | 9,14 | 31,250 | 1,000 | 2,000 | 0,500 | 0,250 | 0,125",
        "Família: | Traseiro",
        "201 | Produto 201 | 3 | 30,000 | 20,00 | 10,000 | 1,000 | 2,000 | 0,500 | 0,250 | 0,125 | ANA",
        "Total Família | 3 | 30,000 | 20,00 | 10,000 | 1,000 | 2,000 | 0,500 | 0,250 | 0,125",
        "----",
        "5 | 92,500 | 12,66 | 18,500 | 2,000 | 4,000 | 1,000 | 0,500 | 0,250",
        "Data: | 02/06/2025",
        "Local Produção: | 1 - Desossa Norte",
        "Total Família | 0 | 7,500 | 1,25 | 7,500 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000",
        "0 | 7,500 | 1,25 | 7,500 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000",
        "----",
        "Total Geral | 5 | 100,000 | 11,80 | 20,000 | 2,000 | 4,000 | 1,000 | 0,500 | 0,250",
        "----",
        "Korax - Sistemas Corporativos - RB | Usuário: ANA | Emissão: | 03/06/2025 | Pag.: | 1",
    }, &missing), qPrintable(missing));
}

void ReportTemplatesTest::entrySyntheticWithoutSite()
{
    // The synthetic statement drops the date, so the rows carry none.
    MemoryPipeline rows(entryFields);
    // The empty braces make a null QVariant for DATA. Both rows have the same tare, so the grand
    // total shows each tare doubled, 0.4 + 0.4 = 0.8, while each family keeps its own.
    rows.addRow(weighing({}, 10, 101, 4, 40.0, 8.0, 10.0, 0.4));
    rows.addRow(weighing({}, 20, 201, 1, 9.0, 3.0, 9.0, 0.4));
    Report report(&rows);
    ReportEntradaTemplate::build(report);
    // With the date group and the site band both hidden, only family lines and the grand total are
    // left to expect.
    prepare(report, "ppNomeUsuario", "ppLinhaProducao", "ppFamilia", "ppGroup7", false,
            "ppGHEntradaDesossaLocal", false);

    const QStringList lines = pageLines(report.layout(), 0);
    QString missing;
    QVERIFY2(inOrder(lines, {
        "Família: <Todas>",
        "Família: | Dianteiro",
        "Total Família | 4 | 40,000 | 8,00 | 10,000 | 0,400 | 0,800 | 0,200 | 0,100 | 0,050",
        "Família: | Traseiro",
        "Total Família | 1 | 9,000 | 3,00 | 9,000 | 0,400 | 0,800 | 0,200 | 0,100 | 0,050",
        // R$: (40 × 8 + 9 × 3) / 49 = 7,0816.
        "Total Geral | 5 | 49,000 | 7,08 | 9,800 | 0,800 | 1,600 | 0,400 | 0,200 | 0,100",
    }, &missing), qPrintable(missing));
    // inOrder() lets unlisted lines pass between the expected ones, so it cannot show that
    // something is absent. The date and site captions are therefore looked for on each line of the
    // page.
    for (const QString &line : lines) {
        QVERIFY2(!line.startsWith(QLatin1String("Data:")), qPrintable(line));
        QVERIFY2(!line.startsWith(QLatin1String("Local Produção:")), qPrintable(line));
    }
}

void ReportTemplatesTest::entryGroupHeadersRepeatOnAContinuationPage()
{
    // 120 weighings of one family cannot share a page: the second page opens again with the
    // date, site and family headers and the column captions, then goes on with the rows.
    MemoryPipeline rows(entryFields);
    // The product number counts up with the rows, so a detail line tells which row it is. One box,
    // 1 kg and a price of 1 make the totals easy to foresee: 120 boxes, 120 kg, average and price
    // 1.
    for (int product = 1; product <= 120; ++product)
        rows.addRow(weighing(day(1), 10, product, 1, 1.0, 1.0, 1.0, 0));
    Report report(&rows);
    ReportEntradaTemplate::build(report);
    prepare(report, "ppNomeUsuario", "ppLinhaProducao", "ppFamilia", "ppGroup7", true,
            "ppGHEntradaDesossaLocal", true);

    const PageModel model = report.layout();
    // Exactly two pages, so that the last page read below is also the one with the totals.
    QCOMPARE(model.pageCount(), 2);
    const QStringList first = pageLines(model, 0);
    const QStringList second = pageLines(model, 1);
    // A regular expression given to lastIndexOf must match the entry from end to end. The leading
    // digits keep the caption line, which begins with "Produto", from being taken for a row.
    const qsizetype lastOnFirst = first.lastIndexOf(QRegularExpression(QStringLiteral("\\d+ \\| Produto .*")));
    QVERIFY2(lastOnFirst >= 0, qPrintable(first.join(QLatin1Char('\n'))));
    // Takes the product number before the first space and adds one: if the first page ends with
    // "57 | Produto 57 | ...", the second must hold product 58. The test thus does not depend on
    // how many rows fit a page.
    const int continuesAt = first.at(lastOnFirst).section(QLatin1Char(' '), 0, 0).toInt() + 1;
    QString missing;
    // The row is expected after the repeated captions, and the totals count all 120 rows, those on
    // the first page too: a page break must not restart the sums.
    QVERIFY2(inOrder(second, {
        "Entrada da Desossa",
        "Data: | 01/06/2025",
        "Local Produção: | 1 - Desossa Norte",
        "Família: | Dianteiro",
        "Tara Pesagem | Tara Produto",
        "Produto | Descrição | Quantidade | Peso | R$ | Média | Gancheira | Carretilha | Balancim | Gancheira | Carretilha | Usuário",
        QStringLiteral("%1 | Produto %1 | 1 | 1,000 | 1,00 | 1,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000 | ANA").arg(continuesAt),
        "Total Família | 120 | 120,000 | 1,00 | 1,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000",
        "Total Geral | 120 | 120,000 | 1,00 | 1,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000",
        "Korax - Sistemas Corporativos - RB | Usuário: ANA | Emissão: | 03/06/2025 | Pag.: | 2",
    }, &missing), qPrintable(missing));
}

void ReportTemplatesTest::entryAverageWithoutBoxes_data()
{
    // Both modes are needed because the date footer, a total of its own, appears only in the
    // analytic one.
    QTest::addColumn<bool>("analytic");
    QTest::newRow("analytic: family, date and grand totals") << true;
    QTest::newRow("synthetic: family and grand totals") << false;
}

void ReportTemplatesTest::entryAverageWithoutBoxes()
{
    // A period whose weighings have no boxes at all: every total's average, the grand total's
    // too, shows the weight instead of dividing by 0 (40 + 9 = 49 kg). R$ is weighted by weight:
    // (40 × 8 + 9 × 3) / 49 = 7,0816.
    QFETCH(bool, analytic);
    // The synthetic run gets a null date, as in entrySyntheticWithoutSite(), so rows and
    // visibility agree.
    const QVariant date = analytic ? day(1) : QVariant();
    MemoryPipeline rows(entryFields);
    // One weighing a family makes each family's expected average the weight of its row, 40 and 9,
    // though the rows themselves carry an average of 0.
    rows.addRow(weighing(date, 10, 101, 0, 40.0, 8.0, 0, 0.4));
    rows.addRow(weighing(date, 20, 201, 0, 9.0, 3.0, 0, 0.4));
    Report report(&rows);
    ReportEntradaTemplate::build(report);
    prepare(report, "ppNomeUsuario", "ppLinhaProducao", "ppFamilia", "ppGroup7", analytic,
            "ppGHEntradaDesossaLocal", analytic);

    QStringList expected{
        "Total Família | 0 | 40,000 | 8,00 | 40,000 | 0,400 | 0,800 | 0,200 | 0,100 | 0,050",
        "Total Família | 0 | 9,000 | 3,00 | 9,000 | 0,400 | 0,800 | 0,200 | 0,100 | 0,050",
    };
    // The date footer stands between the last family and the grand total, so its line has to be
    // appended here, before the grand total, for the order to hold.
    if (analytic)
        expected << "0 | 49,000 | 7,08 | 49,000 | 0,800 | 1,600 | 0,400 | 0,200 | 0,100";
    expected << "Total Geral | 0 | 49,000 | 7,08 | 49,000 | 0,800 | 1,600 | 0,400 | 0,200 | 0,100";
    QString missing;
    QVERIFY2(inOrder(pageLines(report.layout(), 0), expected, &missing), qPrintable(missing));
}

void ReportTemplatesTest::entryPriceWithoutWeight_data()
{
    // A family's weighings: boxes, weight and R$ a row.
    QTest::addColumn<QList<QVariantList>>("weighings");
    // The text starts at the box count and leaves no cell for the blank price. The seven figures
    // after the boxes are the weight, the average and five tares.
    QTest::addColumn<QString>("total"); // the family's and the report's totals, R$ blank
    // 40 × 8 - 40 × 7 = 40 would read as a price of R$ 40,00 over no weight at all.
    QTest::newRow("a weighing and its reversal")
        << QList<QVariantList>{{1, 40.0, 8.0}, {1, -40.0, 7.0}}
        << "| 2 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000";
    // 0,1 + 0,2 - 0,3 leaves a trace of a gram's millionth in binary: no weight either.
    QTest::newRow("tenths that cancel")
        << QList<QVariantList>{{1, 0.1, 8.0}, {1, 0.2, 8.0}, {1, -0.3, 8.0}}
        << "| 3 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000";
    // With a weight of 0 the weighted mean would be 0 × 5 / 0, which is no number. The average
    // cell also has no boxes to divide by and shows the weight, 0,000.
    QTest::newRow("nothing weighed") << QList<QVariantList>{{0, 0.0, 5.0}}
                                     << "| 0 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000 | 0,000";
}

void ReportTemplatesTest::entryPriceWithoutWeight()
{
    QFETCH(QList<QVariantList>, weighings);
    QFETCH(QString, total);
    MemoryPipeline rows(entryFields);
    int product = 101;
    // Each weighing gets its own product number, 101, 102 and so on, within a single family. Date,
    // average and tares are left empty or 0, so weight, boxes and price alone decide the result.
    for (const QVariantList &w : weighings)
        rows.addRow(weighing({}, 10, product++, w.at(0).toInt(), w.at(1).toDouble(),
                             w.at(2).toDouble(), 0, 0));
    Report report(&rows);
    ReportEntradaTemplate::build(report);
    prepare(report, "ppNomeUsuario", "ppLinhaProducao", "ppFamilia", "ppGroup7", false,
            "ppGHEntradaDesossaLocal", false);
    QString missing;
    // One family makes up the whole report, so its total and the grand total must read the same
    // after their captions. The price has to be blank in both.
    QVERIFY2(inOrder(pageLines(report.layout(), 0),
                     {QStringLiteral("Total Família ") + total,
                      QStringLiteral("Total Geral ") + total},
                     &missing),
             qPrintable(missing));
}

void ReportTemplatesTest::productionNewPagePerFamily()
{
    MemoryPipeline rows(productionFields);
    rows.addRow(produced(day(1), 10, 101, 2, 20, 40.0, 12.5, 500.0));
    // Same date, family and product as the row before. The two must stay separate detail lines and
    // be added only in the family total: 2 + 1 boxes, 20 + 8 pieces, 500 + 225.
    rows.addRow(produced(day(1), 10, 101, 1, 8, 18.0, 12.5, 225.0)); // another company's
    rows.addRow(produced(day(1), 20, 201, 5, 50, 100.0, 30.0, 3000.0));
    Report report(&rows);
    ReportProducaoTemplate::build(report);
    // The date group is visible and the site band hidden, so the page heads to look for are date
    // and family.
    prepare(report, "ppNomeUsuario1", "ppLabel51", "ppLabel54", "ppGroup8", true,
            "ppGHProducao", false);

    const PageModel model = report.layout();
    // Three short rows would fit one page; the second page can only come from the change of
    // family.
    QCOMPARE(model.pageCount(), 2);
    QString missing;
    // The unit value has no total; the family's average is 58 kg over 3 boxes.
    QVERIFY2(inOrder(pageLines(model, 0), {
        "Produção da Desossa",
        "Data: | 01/06/2025",
        "Família: | Dianteiro",
        "Produto | Descrição | Caixas | Peças | Peso | Média | R$ | Total",
        "101 | Produto 101 | 2 | 20 | 40,000 | 20,000 | 12,50 | 500,00",
        "101 | Produto 101 | 1 | 8 | 18,000 | 18,000 | 12,50 | 225,00",
        "Total Família | 3 | 28 | 58,000 | 19,333 | 725,00",
        "Korax - Sistemas Corporativos - RB | Usuário: ANA | Emissão: | 03/06/2025 | Pag.: | 1",
    }, &missing), qPrintable(missing));
    // The date header is repeated for the new family. The day's and the grand totals include the
    // page before: 58 + 100 = 158 kg over 8 boxes is 19.75, and 725 + 3000 = 3725.
    QVERIFY2(inOrder(pageLines(model, 1), {
        "Produção da Desossa",
        "Data: | 01/06/2025",
        "Família: | Traseiro",
        "Produto | Descrição | Caixas | Peças | Peso | Média | R$ | Total",
        "201 | Produto 201 | 5 | 50 | 100,000 | 20,000 | 30,00 | 3.000,00",
        "Total Família | 5 | 50 | 100,000 | 20,000 | 3.000,00",
        "8 | 78 | 158,000 | 19,750 | 3.725,00",
        "Total Geral | 8 | 78 | 158,000 | 19,750 | 3.725,00",
        "Korax - Sistemas Corporativos - RB | Usuário: ANA | Emissão: | 03/06/2025 | Pag.: | 2",
    }, &missing), qPrintable(missing));
}

void ReportTemplatesTest::reprocessAndReprint_data()
{
    // Both reports are held to the same expected lines apart from the title, so a change in one
    // layout that is not made in the other fails one of the two rows.
    QTest::addColumn<bool>("reprint");
    QTest::addColumn<QString>("title");
    QTest::newRow("reprocess") << false << "Reprocesso da Desossa";
    QTest::newRow("reprint") << true << "Reimpressão da Desossa";
}

void ReportTemplatesTest::reprocessAndReprint()
{
    QFETCH(bool, reprint);
    QFETCH(QString, title);
    MemoryPipeline rows(productionFields);
    // Price and total are 0 because these reports have no column for them. The averages expected
    // on the detail lines come from produced(): 40 / 2 = 20 and 15.5 / 1 = 15.5.
    rows.addRow(produced(day(1), 10, 101, 2, 20, 40.0, 0, 0));
    rows.addRow(produced(day(2), 20, 201, 1, 6, 15.5, 0, 0));
    Report report(&rows);
    // The two builders give their labels, date group and site band different names, so each needs
    // its own prepare() call with the matching set.
    if (reprint) {
        ReportReprocessoTemplate::buildReimpressao(report);
        prepare(report, "ppLabel43", "ppLabel59", "ppLabel60", "ppGroup10", true,
                "ppGHReimpressao", true);
    } else {
        ReportReprocessoTemplate::buildReprocesso(report);
        prepare(report, "ppNomeUsuario2", "ppLabel56", "ppLabel58", "ppGroup9", true,
                "ppGHReprocesso", true);
    }

    QString missing;
    // No family group and no average in any footer; the summary says "Total".
    QVERIFY2(inOrder(pageLines(report.layout(), 0), {
        title,
        "Família: <Todas>",
        "----",
        "Produto | Descrição | Quantidade | Peso | Média | Peças",
        "----",
        "Data: | 01/06/2025",
        "Local Produção: | 1 - Desossa Norte",
        "101 | Produto 101 | 2 | 40,000 | 20,000 | 20",
        "2 | 40,000 | 20",
        "Data: | 02/06/2025",
        "Local Produção: | 1 - Desossa Norte",
        "201 | Produto 201 | 1 | 15,500 | 15,500 | 6",
        "1 | 15,500 | 6",
        "Total | 3 | 55,500 | 26",
        "Korax - Sistemas Corporativos - RB | Usuário: ANA | Emissão: | 03/06/2025 | Pag.: | 1",
    }, &missing), qPrintable(missing));
}

void ReportTemplatesTest::longDescriptionStopsAtItsColumn()
{
    // A description wider than its column would run under the figures beside it.
    MemoryPipeline rows(productionFields);
    // Seven-digit boxes and weight fill the neighbouring columns, which makes text that runs over,
    // or a figure cut short, show up in the cells.
    QVariantList row = produced(day(1), 10, 101, 1234567, 1, 1234567.891, 0, 0);
    row[8] = QStringLiteral("Carne bovina desossada resfriada embalada a vácuo peça inteira extra");
    rows.addRow(row);
    Report report(&rows);
    ReportReprocessoTemplate::buildReprocesso(report);
    prepare(report, "ppNomeUsuario2", "ppLabel56", "ppLabel58", "ppGroup9", false,
            "ppGHReprocesso", false);

    const QStringList lines = pageLines(report.layout(), 0);
    // Finds the detail line by its product number; captions, labels and totals do not begin with
    // "101 | ".
    const auto detail = std::find_if(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.startsWith(QLatin1String("101 | "));
    });
    // Must come before the line is dereferenced below, since find_if returns the end when no line
    // matches.
    QVERIFY(detail != lines.cend());
    // Cells come apart at the model's separator: 0 is the product, 1 the description, 2 the boxes
    // and 3 the weight.
    const QStringList cells = detail->split(QStringLiteral(" | "));
    QVERIFY2(cells.at(1).startsWith(QLatin1String("Carne bovina desossada")), qPrintable(*detail));
    // Together with the check above it: the start of the description is still there, but the cell
    // is shorter than the text in the row, so it was cut and not dropped or replaced.
    QVERIFY2(cells.at(1).size() < row.at(8).toString().size(), qPrintable(*detail));
    // Figures are never cut.
    QCOMPARE(cells.at(2), QStringLiteral("1.234.567"));
    QCOMPARE(cells.at(3), QStringLiteral("1.234.567,891"));
}

// A class with Q_OBJECT declared in a .cpp file needs its generated moc file included after the
// class, hence the line below.
QTEST_MAIN(ReportTemplatesTest)
#include "tst_reporttemplates.moc"
