// The reprocess and reprint statements on lots whose figures were worked out by hand
// (fixtures/reprocesso.sql): D is 18/06/2025.
#include "StatementDatabase.h"

#include "Query.h"

#include <QTest>

namespace {

using Filters = StatementDatabase::Filters;

const QDate D(2025, 6, 18);
// The names by which m_db->open() is asked for the two statements. They travel through the tables
// as a column, so one test function serves both.
const QString Reprocesso = QStringLiteral("Q_Reprocesso");
const QString Reimpressao = QStringLiteral("qryReimpressao");

// The common starting point of the rows: one day, other filters left open. It is const and with()
// hands back a changed copy, so no row affects another. It has to stay below D, because constants
// of one file are initialised in the order they are written.
const Filters OnD = Filters::over(D, D);
// The format that makes a statement analytic: its rows are then split by production day and DATA
// is filled, where otherwise DATA is null.
const QString A = QStringLiteral("A");
const auto sorted = StatementDatabase::sorted;

} // namespace

// Runs the reprocess and the reprint statement through the same three tests: the rows, the totals
// repeated on each row, and the heading texts. Each test opens the statement named in its table
// with that row's filters and reads the query through the static helpers of StatementDatabase,
// which turn rows into strings joined by bars.
class TestSqlReprocesso : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rows_data();
    void rows();
    void windowTotals_data();
    void windowTotals();
    void headings_data();
    void headings();

private:
    std::unique_ptr<StatementDatabase> m_db;
};

// Loaded once, before the first test function, and shared by all the rows; the tests below reach
// the fixtures through m_db->open().
void TestSqlReprocesso::initTestCase()
{
    m_db = std::make_unique<StatementDatabase>(
        QStringList{QStringLiteral(":/fixtures/catalogo.sql"),
                    QStringLiteral(":/fixtures/reprocesso.sql")});
}

// MEDIA and TARA_MEDIA are per box of the row: 147 / 7 = 21 and 7.1 / 7 = 1.014285714.
// MEDIA_LOCAL_PRODUCAO is taken over all the rows and repeated on each: 187 / 9 = 20.77777778.
// Product 2002 shows twice because the box of company 8 is not merged with the seven of company 7.
void TestSqlReprocesso::rows_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<Filters>("filters");
    // DATA|ID_LOCAL_PRODUCAO|DESCRICAO_LOCAL|CODIGO_PRODUTO|QUANTIDADE|QUANTIDADE_PECA|PESO|
    // TARA_TOTAL|MEDIA|TARA_MEDIA|MEDIA_LOCAL_PRODUCAO
    QTest::addColumn<QStringList>("expected");

    // Paleta (2002) of company 7 on D: lots 1, 2, 5 and 7 without an order, 3 with one,
    // reversed lots 101 and 103: 7 boxes, 147 kg. All rows: 9 boxes, 187 kg.
    QTest::newRow("reprocess, all filters 0: four sources and all sites merge")
        << Reprocesso << OnD
        << QStringList{
               QStringLiteral("null|null|null|2002|7|36|147|7.1|21|1.014285714|20.77777778"),
               QStringLiteral("null|null|null|2002|1|8|30|1.5|30|1.5|20.77777778"),
               QStringLiteral("null|null|null|6001|1|2|10|0.5|10|0.5|20.77777778")};
    // The seven boxes of company 7 split into 6 and 1: 129 + 18 = 147 kg, 32 + 4 = 36 pieces. The
    // last column stays at 187 / 9, as it is not taken per day.
    QTest::newRow("reprocess, analytic: a production day with a time stands apart")
        << Reprocesso << OnD.with(&Filters::format, A)
        << QStringList{
               QStringLiteral("2025-06-18|null|null|2002|6|32|129|6.3|21.5|1.05|20.77777778"),
               QStringLiteral("2025-06-18 10:00:00|null|null|2002|1|4|18|0.8|18|0.8|20.77777778"),
               QStringLiteral("2025-06-18|null|null|2002|1|8|30|1.5|30|1.5|20.77777778"),
               QStringLiteral("2025-06-18|null|null|6001|1|2|10|0.5|10|0.5|20.77777778")};
    // One more box, of 26 kg and 8 pieces: 147 + 26 = 173 kg, 173 / 8 = 21.625, and over all the
    // rows 213 / 10 = 21.3.
    QTest::newRow("reprocess, to the day after: the order's lot with a time comes in")
        << Reprocesso << Filters::over(D, D.addDays(1))
        << QStringList{
               QStringLiteral("null|null|null|2002|8|44|173|8.4|21.625|1.05|21.3"),
               QStringLiteral("null|null|null|2002|1|8|30|1.5|30|1.5|21.3"),
               QStringLiteral("null|null|null|6001|1|2|10|0.5|10|0.5|21.3")};
    // The site's number and name are filled only when a site is asked for. The average narrows
    // with the filter: (125 + 10) / 7 = 19.28571429.
    QTest::newRow("reprocess, site 1")
        << Reprocesso << OnD.with(&Filters::site, 1)
        << QStringList{
               QStringLiteral("null|1|Sala 1|2002|6|30|125|5.9|20.83333333|0.9833333333|"
                              "19.28571429"),
               QStringLiteral("null|1|Sala 1|6001|1|2|10|0.5|10|0.5|19.28571429")};
    // The rest of company 7's Paleta: 125 kg at site 1 and 22 kg here make the 147 kg of the
    // unfiltered row.
    QTest::newRow("reprocess, site 2")
        << Reprocesso << OnD.with(&Filters::site, 2)
        << QStringList{QStringLiteral("null|2|Sala 2|2002|1|6|22|1.2|22|1.2|22")};
    QTest::newRow("reprocess, company 8")
        << Reprocesso << OnD.with(&Filters::company, 8)
        << QStringList{QStringLiteral("null|null|null|2002|1|8|30|1.5|30|1.5|30")};
    // A company the user may not see gives an empty result, not an error. rows() then also needs
    // isOrdered() to accept a query without rows.
    QTest::newRow("reprocess, company 9, not permitted")
        << Reprocesso << OnD.with(&Filters::company, 9) << QStringList();
    QTest::newRow("reprocess, line 5")
        << Reprocesso << OnD.with(&Filters::line, 5)
        << QStringList{QStringLiteral("null|null|null|2002|1|8|30|1.5|30|1.5|30")};
    QTest::newRow("reprocess, line 3, not assigned to the user")
        << Reprocesso << OnD.with(&Filters::line, 3) << QStringList();
    // Without the 10 kg of product 6001 the average over the rows becomes 177 / 8 = 22.125.
    QTest::newRow("reprocess, family 10: the product without family is left out")
        << Reprocesso << OnD.with(&Filters::family, 10)
        << QStringList{
               QStringLiteral("null|null|null|2002|7|36|147|7.1|21|1.014285714|22.125"),
               QStringLiteral("null|null|null|2002|1|8|30|1.5|30|1.5|22.125")};

    // Alcatra (3001) of company 7: lots 31, 33, 34 and 37 flagged, 32 and 33 of a reprint
    // operation: 6 boxes, 125 kg. All rows: 7 boxes, 155 kg.
    QTest::newRow("reprint, all filters 0: both sources merge, lot 33 twice")
        << Reimpressao << OnD
        << QStringList{QStringLiteral("null|null|null|2001|1|8|30|1.5|30|1.5|22.143"),
                       QStringLiteral("null|null|null|3001|6|32|125|6.2|20.83333333|"
                                      "1.033333333|22.143")};
    // The reprint statement gives its last column to three decimals, 155 / 7 = 22.143, where the
    // reprocess statement gives more; MEDIA keeps its digits in both.
    QTest::newRow("reprint, analytic")
        << Reimpressao << OnD.with(&Filters::format, A)
        << QStringList{QStringLiteral("2025-06-18|null|null|2001|1|8|30|1.5|30|1.5|22.143"),
                       QStringLiteral("2025-06-18|null|null|3001|6|32|125|6.2|20.83333333|"
                                      "1.033333333|22.143")};
    QTest::newRow("reprint, site 1: flagged, by operation and cancelled in one row")
        << Reimpressao << OnD.with(&Filters::site, 1)
        << QStringList{QStringLiteral("null|1|Sala 1|3001|3|15|60|3|20|1|20")};
    // One lot of 24 kg and 7 pieces, found by both sources: 2 boxes, 48 kg, 14 pieces. The average
    // stays at 24 because weight and count double together.
    QTest::newRow("reprint, site 2: a lot both flagged and reprinted counts twice")
        << Reimpressao << OnD.with(&Filters::site, 2)
        << QStringList{QStringLiteral("null|2|Sala 2|3001|2|14|48|2.4|24|1.2|24")};
    // The lot stays in the result although its site has no row to name it, and NENHUM takes the
    // place of the name. With the 60 kg of site 1 and the 48 kg of site 2, these 17 kg complete
    // the 125 kg.
    QTest::newRow("reprint, a site without a row")
        << Reimpressao << OnD.with(&Filters::site, 9)
        << QStringList{QStringLiteral("null|9|NENHUM|3001|1|3|17|0.8|17|0.8|17")};
    QTest::newRow("reprint, company 8")
        << Reimpressao << OnD.with(&Filters::company, 8)
        << QStringList{QStringLiteral("null|null|null|2001|1|8|30|1.5|30|1.5|30")};
    QTest::newRow("reprint, line 3, not assigned to the user")
        << Reimpressao << OnD.with(&Filters::line, 3) << QStringList();
    QTest::newRow("reprint, family 20")
        << Reimpressao << OnD.with(&Filters::family, 20)
        << QStringList{QStringLiteral("null|null|null|3001|6|32|125|6.2|20.83333333|"
                                      "1.033333333|20.833")};
}

void TestSqlReprocesso::rows()
{
    QFETCH(QString, statement);
    QFETCH(Filters, filters);
    QFETCH(QStringList, expected);
    std::unique_ptr<Query> q = m_db->open(statement, filters);
    // The order here is the order of the fields in the expected strings; a column moved in one
    // place has to move in the other.
    const QStringList columns{
        QStringLiteral("DATA"), QStringLiteral("ID_LOCAL_PRODUCAO"),
        QStringLiteral("DESCRICAO_LOCAL"), QStringLiteral("CODIGO_PRODUTO"),
        QStringLiteral("QUANTIDADE"), QStringLiteral("QUANTIDADE_PECA"), QStringLiteral("PESO"),
        QStringLiteral("TARA_TOTAL"), QStringLiteral("MEDIA"), QStringLiteral("TARA_MEDIA"),
        QStringLiteral("MEDIA_LOCAL_PRODUCAO")};
    // Both sides are sorted because the statement's order does not settle every pair: the two rows
    // of product 2002 share date, site and product, and either may come first.
    QCOMPARE(sorted(StatementDatabase::rows(*q, columns)), sorted(expected));
    // The order that sorting hid is checked on the same open query, by the sort columns alone.
    QVERIFY(StatementDatabase::isOrdered(
        *q, {QStringLiteral("DATA"), QStringLiteral("ORDENA_LOCAL"),
             QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DESCRICAO_PRODUTO")}));
}

// The totals are the sums of the rows expected in rows_data() under the same filters.
void TestSqlReprocesso::windowTotals_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<Filters>("filters");
    // QUANTIDADE_TOTAL|PESO_TOTAL|QUANTIDADE_PECA_TOTAL, the same on every row
    QTest::addColumn<QString>("totals");

    // 7 + 1 + 1 boxes, 147 + 30 + 10 kg, 36 + 8 + 2 pieces.
    QTest::newRow("reprocess, all") << Reprocesso << OnD << QStringLiteral("9|187|46");
    QTest::newRow("reprocess, site 1")
        << Reprocesso << OnD.with(&Filters::site, 1) << QStringLiteral("7|135|32");
    // 1 + 6 boxes, 30 + 125 kg, 8 + 32 pieces.
    QTest::newRow("reprint, all") << Reimpressao << OnD << QStringLiteral("7|155|40");
    QTest::newRow("reprint, site 1")
        << Reimpressao << OnD.with(&Filters::site, 1) << QStringLiteral("3|60|15");
}

void TestSqlReprocesso::windowTotals()
{
    QFETCH(QString, statement);
    QFETCH(Filters, filters);
    QFETCH(QString, totals);
    std::unique_ptr<Query> q = m_db->open(statement, filters);
    // Comparing with a list of one string checks two things at once: the totals are right, and no
    // row carries different ones.
    QCOMPARE(StatementDatabase::distinct(*q, {QStringLiteral("QUANTIDADE_TOTAL"),
                                              QStringLiteral("PESO_TOTAL"),
                                              QStringLiteral("QUANTIDADE_PECA_TOTAL")}),
             QStringList{totals});
}

// The headings are columns of the result, so one string is expected for each row: the unfiltered
// reprocess gives three, as in rows_data().
void TestSqlReprocesso::headings_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<Filters>("filters");
    // P_EMPRESA|P_PERIODO|ORDENA_LOCAL|LOCAL_PRODUCAO of every row
    QTest::addColumn<QStringList>("expected");

    const QString period = QStringLiteral("Período: 18/06/2025 à 18/06/2025");
    // With no company chosen the heading says so in words. With no site, ORDENA_LOCAL is null and
    // LOCAL_PRODUCAO is left with only its separator.
    const QString all = QStringLiteral("Empresa: < Todas >|") + period
        + QStringLiteral("|null| - ");
    QTest::newRow("reprocess, all companies and sites")
        << Reprocesso << OnD << QStringList{all, all, all};
    // Two different days show that the period's text takes both its ends, and company 8 that the
    // number is padded to two digits.
    const Filters oito = Filters::over(D, D.addDays(1)).with(&Filters::company, 8);
    QTest::newRow("reprocess, company 8, two days")
        << Reprocesso << oito
        << QStringList{QStringLiteral("Empresa:  08 - Carnes Oito|Período: 18/06/2025 à "
                                      "19/06/2025|null| - ")};
    const Filters sete = OnD.with(&Filters::site, 1).with(&Filters::company, 7);
    QTest::newRow("reprint, company 7, site 1")
        << Reimpressao << sete
        << QStringList{QStringLiteral("Empresa:  07 - Frigorífico Sete|") + period
                       + QStringLiteral("|1|1 - Sala 1")};
    // The heading keeps the number asked for, 9, and puts NENHUM where the name would be.
    QTest::newRow("reprint, a site without a row")
        << Reimpressao << OnD.with(&Filters::site, 9)
        << QStringList{QStringLiteral("Empresa: < Todas >|") + period
                       + QStringLiteral("|9|9 - NENHUM")};
}

// The number of rows is checked along with the texts, since the lists must be equally long.
void TestSqlReprocesso::headings()
{
    QFETCH(QString, statement);
    QFETCH(Filters, filters);
    QFETCH(QStringList, expected);
    std::unique_ptr<Query> q = m_db->open(statement, filters);
    const QStringList columns{QStringLiteral("P_EMPRESA"), QStringLiteral("P_PERIODO"),
                              QStringLiteral("ORDENA_LOCAL"), QStringLiteral("LOCAL_PRODUCAO")};
    QCOMPARE(sorted(StatementDatabase::rows(*q, columns)), sorted(expected));
}

QTEST_GUILESS_MAIN(TestSqlReprocesso)
#include "tst_sql_reprocesso.moc"
