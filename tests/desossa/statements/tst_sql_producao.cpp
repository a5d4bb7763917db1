// The production statement on lots, reversed lots, product weighings and stock movements
// whose figures were worked out by hand (fixtures/producao.sql): D is 18/06/2025.
#include "StatementDatabase.h"

#include "Query.h"

#include <QTest>

namespace {

using Filters = StatementDatabase::Filters;

// The cases count from this day: D - 1, D + 2 and D + 3 are used as well. Moving it means moving
// the fixture's dates and the dates written out in the expected rows, such as 2025-06-17 and
// 18/06/2025.
const QDate D(2025, 6, 18);
const QString Producao = QStringLiteral("Q_Producao");
// Which of material 501's two products carries a movement is not fixed; those rows are
// checked on their own.
const QStringList SharedMaterial{QStringLiteral("5001"), QStringLiteral("5002")};
// The leading space and the two-digit code belong to the expected EMPRESA text. Rows are compared
// as whole strings, so a trimmed or unpadded name fails.
const QString Sete = QStringLiteral(" 07 - Frigorífico Sete");
const QString Oito = QStringLiteral(" 08 - Carnes Oito");

// A period of one day, with both ends the same. It is const, so with() yields another Filters and
// the cases can build on it without affecting one another.
const Filters OnD = Filters::over(D, D);
// The value of Filters::format in the analytic cases. With it the expected rows carry a date in
// DATA; in the cases that leave the format alone, DATA is null.
const QString A = QStringLiteral("A");
const auto sorted = StatementDatabase::sorted;

// DATA|ID_LOCAL_PRODUCAO|DESCRICAO_LOCAL|CODIGO_FAMILIA|CODIGO_PRODUTO|EMPRESA|QUANTIDADE|
// QUANTIDADE_PECA|PESO|TARA_TOTAL_GERAL, without DATA and the site columns.
QString row(const QString &family, const QString &product, const QString &company,
            const QString &figures, const QString &day = QStringLiteral("null"),
            const QString &site = QStringLiteral("null|null"))
{
    // Joins ten columns in the order that rows() reads them: the site text fills two of them and
    // the figures four. Family 10, product 2001 and company Sete with 12|72|223|10.5 become
    // null|null|null|10|2001| 07 - Frigorífico Sete|12|72|223|10.5.
    return QStringList{day, site, family, product, company, figures}.join(QLatin1Char('|'));
}

} // namespace

// Qt Test runs initTestCase() first, then calls each test function once for every row of the
// function with the same name and the suffix _data. The two names have to be changed together, or
// QFETCH finds no data.
class TestSqlProducao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rows_data();
    void rows();
    void averagesAndValue_data();
    void averagesAndValue();
    void windowTotals_data();
    void windowTotals();
    void stockMovementCountsOnce_data();
    void stockMovementCountsOnce();
    void headings_data();
    void headings();

private:
    // Built once in initTestCase() and shared by the test functions; each data row opens its own
    // Query on it.
    std::unique_ptr<StatementDatabase> m_db;
};

void TestSqlProducao::initTestCase()
{
    // The ":/" paths are Qt resources, so both scripts have to be compiled into the test program
    // to be found.
    m_db = std::make_unique<StatementDatabase>(
        QStringList{QStringLiteral(":/fixtures/catalogo.sql"),
                    QStringLiteral(":/fixtures/producao.sql")});
}

void TestSqlProducao::rows_data()
{
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<QStringList>("expected");

    // Product 2001 of company 7 on D: lots 1, 2, 3, 4, 17, 18 and 19 (7 boxes, 153 kg),
    // reversed lots 1 and 4 (2, 40 kg) and product weighings 1, 2 and 5 (3, 30 kg).
    const QString acem = row(QStringLiteral("10"), QStringLiteral("2001"), Sete,
                             QStringLiteral("12|72|223|10.5"));
    // The same product in another company is a row of its own, because the company is part of what
    // the statement groups by.
    const QString acemOito = row(QStringLiteral("10"), QStringLiteral("2001"), Oito,
                                 QStringLiteral("1|20|40|2"));
    const QString alcatra = row(QStringLiteral("20"), QStringLiteral("3001"), Sete,
                                QStringLiteral("1|14|35|1.5"));
    const QString retalho = row(QStringLiteral("0"), QStringLiteral("6001"), Sete,
                                QStringLiteral("1|3|12|0.5"));
    const QString aparas = row(QStringLiteral("0"), QStringLiteral("6002"), Oito,
                               QStringLiteral("1|1|5|0.2"));

    // Reversed lots add to the figures instead of cancelling lots: for acem, 7 + 2 + 3 = 12 boxes
    // and 153 + 40 + 30 = 223 kg. Without a site filter the site columns are null, even for lots
    // that have a site.
    QTest::newRow("all filters 0: the four sources merge per product and company")
        << OnD << QStringList{acem, acemOito, alcatra, retalho, aparas};
    const QString d = QStringLiteral("2025-06-18");
    // The rows of D repeat the figures of the case above, now dated. The day before adds its two
    // rows and does not merge into them, although product, company and family agree.
    QTest::newRow("analytic, from the day before: a row per day")
        << Filters::over(D.addDays(-1), D).with(&Filters::format, A)
        << QStringList{
               row(QStringLiteral("10"), QStringLiteral("2001"), Sete, QStringLiteral("1|9|22|1"),
                   QStringLiteral("2025-06-17")),
               row(QStringLiteral("20"), QStringLiteral("3001"), Sete,
                   QStringLiteral("1|9|31|1.4"), QStringLiteral("2025-06-17")),
               row(QStringLiteral("10"), QStringLiteral("2001"), Sete,
                   QStringLiteral("12|72|223|10.5"), d),
               row(QStringLiteral("10"), QStringLiteral("2001"), Oito, QStringLiteral("1|20|40|2"),
                   d),
               row(QStringLiteral("20"), QStringLiteral("3001"), Sete,
                   QStringLiteral("1|14|35|1.5"), d),
               row(QStringLiteral("0"), QStringLiteral("6001"), Sete, QStringLiteral("1|3|12|0.5"),
                   d),
               row(QStringLiteral("0"), QStringLiteral("6002"), Oito, QStringLiteral("1|1|5|0.2"),
                   d)};
    const QString sala1 = QStringLiteral("1|Sala 1");
    const QString nenhum = QStringLiteral("null|NENHUM");
    // The part of acem that has no site: 2 reversed lots and 3 product weighings make 5 boxes, and
    // 40 + 30 = 70 kg. A site filter does not remove it, so it is expected for site 1 and for site
    // 2.
    const QString acemNenhum = row(QStringLiteral("10"), QStringLiteral("2001"), Sete,
                                   QStringLiteral("5|21|70|3.3"), QStringLiteral("null"), nenhum);
    const QString aparasNenhum = row(QStringLiteral("0"), QStringLiteral("6002"), Oito,
                                     QStringLiteral("1|1|5|0.2"), QStringLiteral("null"), nenhum);
    // A site filter fills the site columns, and product 2001 splits into two rows: 5 boxes of 113
    // kg from the lots of Sala 1, and the 5 boxes of 70 kg under NENHUM.
    QTest::newRow("site 1: its lots; the other sources without a site")
        << OnD.with(&Filters::site, 1)
        << QStringList{row(QStringLiteral("10"), QStringLiteral("2001"), Sete,
                           QStringLiteral("5|38|113|5.2"), QStringLiteral("null"), sala1),
                       row(QStringLiteral("20"), QStringLiteral("3001"), Sete,
                           QStringLiteral("1|14|35|1.5"), QStringLiteral("null"), sala1),
                       row(QStringLiteral("0"), QStringLiteral("6001"), Sete,
                           QStringLiteral("1|3|12|0.5"), QStringLiteral("null"), sala1),
                       acemNenhum, aparasNenhum};
    QTest::newRow("site 2")
        << OnD.with(&Filters::site, 2)
        << QStringList{row(QStringLiteral("10"), QStringLiteral("2001"), Sete,
                           QStringLiteral("1|8|25|1.1"), QStringLiteral("null"),
                           QStringLiteral("2|Sala 2")),
                       acemNenhum, aparasNenhum};
    QTest::newRow("company 8") << OnD.with(&Filters::company, 8) << QStringList{acemOito, aparas};
    // An empty result is expected here, not an error. It speaks for the rows that remain once the
    // products of SharedMaterial are left out.
    QTest::newRow("company 9, not permitted") << OnD.with(&Filters::company, 9) << QStringList();
    // The line filter drops the reversed lots too. Product 2001 keeps the 3 boxes and 30 kg of its
    // weighings, not the 5 boxes and 70 kg that stay under a site filter.
    QTest::newRow("line 2: its lots, and the weighings that have no line")
        << OnD.with(&Filters::line, 2)
        << QStringList{alcatra, aparas,
                       row(QStringLiteral("10"), QStringLiteral("2001"), Sete,
                           QStringLiteral("3|6|30|1.4"))};
    QTest::newRow("line 3, not assigned to the user: the weighings only")
        << OnD.with(&Filters::line, 3)
        << QStringList{aparas, row(QStringLiteral("10"), QStringLiteral("2001"), Sete,
                                   QStringLiteral("3|6|30|1.4"))};
    QTest::newRow("family 10") << OnD.with(&Filters::family, 10) << QStringList{acem, acemOito};
    QTest::newRow("family 20") << OnD.with(&Filters::family, 20) << QStringList{alcatra};
    // The family is part of the grouping even for one product, day and company. Merged, the two
    // rows would read 3|13|31.25|1.25.
    QTest::newRow("one product's lots of one day in orders of two families stay apart")
        << Filters::over(D.addDays(2), D.addDays(2))
        << QStringList{row(QStringLiteral("10"), QStringLiteral("2001"), Sete,
                           QStringLiteral("2|7|20|1")),
                       row(QStringLiteral("0"), QStringLiteral("2001"), Sete,
                           QStringLiteral("1|6|11.25|0.25"))};
    // Lots 24 and 26 on line 1: 2 boxes, 3 + 5 pieces, 14 + 16 kg, 0.6 + 0.4 tare; lot 25 on
    // line 5 of company 8.
    const Filters twoLines = Filters::over(D.addDays(3), D.addDays(3));
    const QString lineOne = row(QStringLiteral("10"), QStringLiteral("2001"), Sete,
                                QStringLiteral("2|8|30|1"));
    const QString lineFive = row(QStringLiteral("10"), QStringLiteral("2001"), Oito,
                                 QStringLiteral("1|7|24|0.6"));
    // The line is not a result column, so the two rows can be told apart by their company alone.
    // If the lots were merged, the figures would be 3|15|54|1.6.
    QTest::newRow("one product's lots of one day, site and order on two lines stay apart")
        << twoLines << QStringList{lineOne, lineFive};
    // The figures match the case before; the filter changes the site columns from null to Sala 1.
    // No NENHUM row is expected on this day, unlike on D.
    QTest::newRow("the same lots, site 1")
        << twoLines.with(&Filters::site, 1)
        << QStringList{row(QStringLiteral("10"), QStringLiteral("2001"), Sete,
                           QStringLiteral("2|8|30|1"), QStringLiteral("null"),
                           QStringLiteral("1|Sala 1")),
                       row(QStringLiteral("10"), QStringLiteral("2001"), Oito,
                           QStringLiteral("1|7|24|0.6"), QStringLiteral("null"),
                           QStringLiteral("1|Sala 1"))};
    QTest::newRow("the same lots, company 7: line 1's only")
        << twoLines.with(&Filters::company, 7) << QStringList{lineOne};
    QTest::newRow("the same lots, company 8: line 5's only")
        << twoLines.with(&Filters::company, 8) << QStringList{lineFive};
}

void TestSqlProducao::rows()
{
    QFETCH(Filters, filters);
    QFETCH(QStringList, expected);
    std::unique_ptr<Query> q = m_db->open(Producao, filters);
    // The order must match the one in which row() joins its parts, since the values are compared
    // as one joined string.
    const QStringList columns{
        QStringLiteral("DATA"), QStringLiteral("ID_LOCAL_PRODUCAO"),
        QStringLiteral("DESCRICAO_LOCAL"), QStringLiteral("CODIGO_FAMILIA"),
        QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("EMPRESA"), QStringLiteral("QUANTIDADE"),
        QStringLiteral("QUANTIDADE_PECA"), QStringLiteral("PESO"),
        QStringLiteral("TARA_TOTAL_GERAL")};
    // Both sides are sorted because the company is not among the statement's sort keys: acem and
    // acemOito may come in either order. Products 5001 and 5002 are left out here and summed in
    // stockMovementCountsOnce().
    QCOMPARE(sorted(StatementDatabase::rows(*q, columns, SharedMaterial)), sorted(expected));
    // Sorting for the comparison hides the order in which the statement returned its rows, so that
    // order is checked separately on the query itself.
    QVERIFY(StatementDatabase::isOrdered(
        *q, {QStringLiteral("DATA"), QStringLiteral("ORDENA_LOCAL"),
             QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("CODIGO_PRODUTO")}));
}

void TestSqlProducao::averagesAndValue_data()
{
    QTest::addColumn<Filters>("filters");
    // DATA|CODIGO_PRODUTO|EMPRESA|MEDIA|TARA_MEDIA|VALOR_UNITARIO|VALOR_TOTAL_ITEM
    QTest::addColumn<QStringList>("expected");

    // MEDIA and TARA_MEDIA are per box, while the value goes by weight. For Sete 223 / 12 =
    // 18.58333333, 10.5 / 12 = 0.875 and 223 * 11 = 2453. Both companies share the unit value of
    // the product, so Oito has 40 * 11 = 440. A product without a cost gets 0, not null.
    QTest::newRow("costs 10 and 12 average 11; none is 0")
        << OnD
        << QStringList{QStringLiteral("null|2001|") + Sete
                           + QStringLiteral("|18.58333333|0.875|11|2453"),
                       QStringLiteral("null|2001|") + Oito + QStringLiteral("|40|2|11|440"),
                       QStringLiteral("null|3001|") + Sete + QStringLiteral("|35|1.5|0|0"),
                       QStringLiteral("null|6001|") + Sete + QStringLiteral("|12|0.5|4|48"),
                       QStringLiteral("null|6002|") + Oito + QStringLiteral("|5|0.2|0|0")};
    const Filters front =
        Filters::over(D.addDays(-1), D).with(&Filters::format, A).with(&Filters::family, 10);
    // The unit value is (50 + 10 + 12) / 3 = 24 for both days, giving 22 * 24 = 528 and 223 * 24 =
    // 5352. An average taken day by day would give 50 on the first day and 11 on the second.
    QTest::newRow("two days: the period's costs 50, 10 and 12 on every day")
        << front
        << QStringList{
               QStringLiteral("2025-06-17|2001|") + Sete + QStringLiteral("|22|1|24|528"),
               QStringLiteral("2025-06-18|2001|") + Sete
                   + QStringLiteral("|18.58333333|0.875|24|5352"),
               QStringLiteral("2025-06-18|2001|") + Oito + QStringLiteral("|40|2|24|960")};
}

void TestSqlProducao::averagesAndValue()
{
    QFETCH(Filters, filters);
    QFETCH(QStringList, expected);
    std::unique_ptr<Query> q = m_db->open(Producao, filters);
    const QStringList columns{
        QStringLiteral("DATA"), QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("EMPRESA"),
        QStringLiteral("MEDIA"), QStringLiteral("TARA_MEDIA"), QStringLiteral("VALOR_UNITARIO"),
        QStringLiteral("VALOR_TOTAL_ITEM")};
    QCOMPARE(sorted(StatementDatabase::rows(*q, columns, SharedMaterial)), sorted(expected));
}

void TestSqlProducao::windowTotals_data()
{
    QTest::addColumn<Filters>("filters");
    // QUANTIDADE_TOTAL|PESO_TOTAL|QUANTIDADE_PECA_TOTAL, the same on every row
    QTest::addColumn<QString>("totals");

    // The rows of the table above, and the stock movements 1, 2 and 5: 3 boxes, 600 kg.
    QTest::newRow("all filters 0") << OnD << QStringLiteral("19|915|129");
    // The listed rows add up to 13 boxes, 235 kg and 77 pieces. The stock movements, which a site
    // filter leaves in, bring 3 boxes, 600 kg and 19 pieces: 16, 835 and 96.
    QTest::newRow("site 1") << OnD.with(&Filters::site, 1) << QStringLiteral("16|835|96");
    // The totals span the period, not the day. The day before adds 2 boxes, 22 + 31 = 53 kg and 9
    // + 9 = 18 pieces to the 19|915|129 of D alone.
    QTest::newRow("analytic, from the day before")
        << Filters::over(D.addDays(-1), D).with(&Filters::format, A)
        << QStringLiteral("21|968|147");
}

void TestSqlProducao::windowTotals()
{
    QFETCH(Filters, filters);
    QFETCH(QString, totals);
    std::unique_ptr<Query> q = m_db->open(Producao, filters);
    // One distinct combination means that every row carries the same totals. No product is left
    // out here, so the stock movements count in them.
    QCOMPARE(StatementDatabase::distinct(*q, {QStringLiteral("QUANTIDADE_TOTAL"),
                                              QStringLiteral("PESO_TOTAL"),
                                              QStringLiteral("QUANTIDADE_PECA_TOTAL")}),
             QStringList{totals});
}

void TestSqlProducao::stockMovementCountsOnce_data()
{
    QTest::addColumn<Filters>("filters");
    // Per company: EMPRESA|boxes|pieces|weight|tare, summed over material 501's products.
    QTest::addColumn<QStringList>("expected");

    // The companies must stand in ascending order, because the test compares this list without
    // sorting it. Together they are the 3 boxes and 600 kg that windowTotals_data() adds for
    // stock.
    const QStringList both{Sete + QStringLiteral("|2|15|500|0"),
                           Oito + QStringLiteral("|1|4|100|0")};
    QTest::newRow("all filters 0") << OnD << both;
    QTest::newRow("analytic") << OnD.with(&Filters::format, A) << both;
    QTest::newRow("company 8: the ledger has no company filter")
        << OnD.with(&Filters::company, 8) << both;
    QTest::newRow("site 1: nor a site filter") << OnD.with(&Filters::site, 1) << both;
    QTest::newRow("family 10") << OnD.with(&Filters::family, 10) << QStringList();
}

// Summing over both products makes the result independent of which one carries a movement. A
// movement returned once for each product would double the sums, giving Sete 4|30|1000|0.
void TestSqlProducao::stockMovementCountsOnce()
{
    QFETCH(Filters, filters);
    QFETCH(QStringList, expected);
    std::unique_ptr<Query> q = m_db->open(Producao, filters);
    QMap<QString, QList<double>> sums;
    // Record numbers run from 0 to recordCount() - 1 here.
    for (int row = 0; row < q->recordCount(); ++row) {
        q->setRecNo(row);
        if (!SharedMaterial.contains(q->fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString()))
            continue;
        // The first access for a company inserts an empty list, which resize() extends to four
        // zeros; on later rows the size is already 4 and the sums stay as they are.
        QList<double> &sum = sums[q->fieldByName(QStringLiteral("EMPRESA")).asString()];
        sum.resize(4);
        int k = 0;
        // The order of the columns fixes the position of each sum, and so the order of the figures
        // in the expected text.
        for (const char *column : {"QUANTIDADE", "QUANTIDADE_PECA", "PESO", "TARA_TOTAL_GERAL"})
            sum[k++] += q->fieldByName(QLatin1String(column)).asFloat();
    }
    QStringList actual;
    // QMap iterates by ascending key, which puts " 07 - ..." before " 08 - ..." as the expected
    // lists have it. With no matching row the map is empty and so is the result, as family 10
    // expects.
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        QStringList figures{it.key()};
        for (double value : it.value())
            figures.append(QString::number(value, 'g', 10));
        actual.append(figures.join(QLatin1Char('|')));
    }
    QCOMPARE(actual, expected);
}

void TestSqlProducao::headings_data()
{
    QTest::addColumn<Filters>("filters");
    // P_EMPRESA|P_PERIODO|LOCAL_PRODUCAO of every row
    QTest::addColumn<QStringList>("expected");

    // Family 20 leaves a single row on D, so one heading is expected. Without a site filter the id
    // and the name of the site are both missing, and only the separator " - " remains.
    QTest::newRow("all companies, all sites")
        << OnD.with(&Filters::family, 20)
        << QStringList{
               QStringLiteral("Empresa: < Todas >|Período: 18/06/2025 à 18/06/2025| - ")};
    const Filters sete =
        Filters::over(D.addDays(-1), D).with(&Filters::site, 1).with(&Filters::company, 7);
    const QString heading = QStringLiteral("Empresa: ") + Sete
        + QStringLiteral("|Período: 17/06/2025 à 18/06/2025|");
    const QString sala1 = heading + QStringLiteral("1 - Sala 1");
    const QString nenhum = heading + QStringLiteral(" - NENHUM");
    // The repeats count, one heading per row. Sala 1 has three products, 2001, 3001 and 6001. On D
    // company 7 has just product 2001 without a site, so the second NENHUM row comes from the day
    // before.
    QTest::newRow("company 7, site 1, two days")
        << sete << QStringList{sala1, sala1, sala1, nenhum, nenhum};
}

void TestSqlProducao::headings()
{
    QFETCH(Filters, filters);
    QFETCH(QStringList, expected);
    std::unique_ptr<Query> q = m_db->open(Producao, filters);
    const QStringList columns{QStringLiteral("P_EMPRESA"), QStringLiteral("P_PERIODO"),
                              QStringLiteral("LOCAL_PRODUCAO")};
    QCOMPARE(sorted(StatementDatabase::rows(*q, columns, SharedMaterial)), sorted(expected));
}

// Runs without a GUI application object. The .moc include below is needed because the Q_OBJECT
// class is declared in this .cpp file and not in a header.
QTEST_GUILESS_MAIN(TestSqlProducao)
#include "tst_sql_producao.moc"
