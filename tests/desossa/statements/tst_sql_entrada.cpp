// The entry tab's statements on weighings whose figures were worked out by hand
// (fixtures/entrada.sql): D is 18/06/2025.
#include "StatementDatabase.h"

#include "Query.h"

#include <QTest>

namespace {

using Filters = StatementDatabase::Filters;

// OnD is computed from D, so D must stay above it: objects at namespace scope in one file are
// initialised in the order they are declared.
const QDate D(2025, 6, 18);
const Filters OnD = Filters::over(D, D);
const QString A = QStringLiteral("A");
const QString Agrupado = QStringLiteral("Q_EntradaAgrupado");
const QString Analitico = QStringLiteral("Q_EntradaAnalitico");
// The sort keys both statements must respect, most significant first. When DATA is null on every
// row it ties throughout, and ORDENA_LOCAL becomes the first key that decides.
const QStringList OrderKeys{QStringLiteral("DATA"), QStringLiteral("ORDENA_LOCAL"),
                            QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("CODIGO_PRODUTO")};
// A function pointer, so that the comparisons below can call the helper without its class name.
const auto sorted = StatementDatabase::sorted;

} // namespace

// The cases share one database, loaded once. Every test opens its own query on it, so a case
// depends on the fixtures and its filters, not on the case before it.
class TestSqlEntrada : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once before the others, and runs each _data slot to fill the table
    // for the test of the same name.
    void initTestCase();
    void groupedRows_data();
    void groupedRows();
    void weighingRows_data();
    void weighingRows();
    void windowTotals_data();
    void windowTotals();
    void headings_data();
    void headings();
    void unitCost_data();
    void unitCost();

private:
    std::unique_ptr<StatementDatabase> m_db;
};

void TestSqlEntrada::initTestCase()
{
    // The scripts run in list order, the catalogue first. The ":/" paths are Qt resources, so they
    // must be compiled into the test program.
    m_db = std::make_unique<StatementDatabase>(
        QStringList{QStringLiteral(":/fixtures/catalogo.sql"),
                    QStringLiteral(":/fixtures/entrada.sql")});
}

void TestSqlEntrada::groupedRows_data()
{
    // The column names here must match the variable names in QFETCH, and the values streamed into
    // each row must follow the order and types of the columns.
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<QStringList>("expected");

    // DATA|ID_LOCAL_PRODUCAO|CODIGO_FAMILIA|CODIGO_PRODUTO|USUARIO|TARA_GANCHEIRA|
    // TARA_CARRETILHA|TARA_BALANCIM|QUANTIDADE|PESO|MEDIA|TARA_GANCHEIRA_PRODUTO|
    // TARA_CARRETILHA_PRODUTO
    const QStringList otherTares{
        QStringLiteral("null|0|10|1001|TESTER|2|0.5|3|1|90|90|0.2|0.2"),
        QStringLiteral("null|0|10|1001|BALANCA|1.5|0.5|0|1|80|80|0.1|0.1"),
    };
    // The single weighing of product 1002. It recurs wherever the filters let it through, always
    // as a group of its own.
    const QString traseiro = QStringLiteral("null|0|20|1002|TESTER|1.5|0.8|3.5|1|130|130|0.3|0.2");

    // The first group joins the five weighings of 1001 with equal tares and user: 100 + 110 + 120
    // + 105 + 100 = 535, and 535 / 5 = 107. The 90 has another hook tare and the 80 another user,
    // so they stay apart.
    QTest::newRow("all filters 0: sites, companies and order days merge")
        << OnD
        << QStringList{QStringLiteral("null|0|10|1001|TESTER|1.5|0.5|3|5|535|107|1.3|0.5"),
                       otherTares.at(0), otherTares.at(1), traseiro};
    // Format A fills DATA, which becomes part of the grouping. The 535 splits into 120 for an
    // order of the 17th and 415 for the 18th, where 415 / 4 = 103.75.
    QTest::newRow("analytic: split by the order's day, not the weighing's")
        << OnD.with(&Filters::format, A)
        << QStringList{
               QStringLiteral("2025-06-17|0|10|1001|TESTER|1.5|0.5|3|1|120|120|0.4|0.1"),
               QStringLiteral("2025-06-18|0|10|1001|TESTER|1.5|0.5|3|4|415|103.75|0.9|0.4"),
               QStringLiteral("2025-06-18|0|10|1001|TESTER|2|0.5|3|1|90|90|0.2|0.2"),
               QStringLiteral("2025-06-18|0|10|1001|BALANCA|1.5|0.5|0|1|80|80|0.1|0.1"),
               QStringLiteral("2025-06-18|0|20|1002|TESTER|1.5|0.8|3.5|1|130|130|0.3|0.2")};
    // 100 + 110 = 210 over two weighings gives a mean of 105; the 90 keeps its own row because its
    // hook tare is 2 instead of 1.5.
    QTest::newRow("site 1: equal tares merge, hook tare 2 apart")
        << OnD.with(&Filters::site, 1)
        << QStringList{QStringLiteral("null|1|10|1001|TESTER|1.5|0.5|3|2|210|105|0.5|0.2"),
                       QStringLiteral("null|1|10|1001|TESTER|2|0.5|3|1|90|90|0.2|0.2")};
    QTest::newRow("site 2")
        << OnD.with(&Filters::site, 2)
        << QStringList{QStringLiteral("null|2|10|1001|TESTER|1.5|0.5|3|1|120|120|0.4|0.1"),
                       QStringLiteral("null|2|20|1002|TESTER|1.5|0.8|3.5|1|130|130|0.3|0.2")};
    // The merged group loses the 105 that belongs to company 8: 535 - 105 = 430, and 430 / 4 =
    // 107.5. The other three groups are unchanged.
    QTest::newRow("company 7")
        << OnD.with(&Filters::company, 7)
        << QStringList{QStringLiteral("null|0|10|1001|TESTER|1.5|0.5|3|4|430|107.5|1.1|0.4"),
                       otherTares.at(0), otherTares.at(1), traseiro};
    QTest::newRow("company 8")
        << OnD.with(&Filters::company, 8)
        << QStringList{QStringLiteral("null|0|10|1001|TESTER|1.5|0.5|3|1|105|105|0.2|0.1")};
    // The company filter does not widen what the user may see, so a company without permission
    // gives no rows rather than an error.
    QTest::newRow("company 9, not permitted") << OnD.with(&Filters::company, 9) << QStringList();
    const Filters line2 = OnD.with(&Filters::line, 2);
    QTest::newRow("line 2") << line2 << QStringList{traseiro};
    // The same holds for lines: asking for one that is not the user's leaves the result empty.
    const Filters line3 = OnD.with(&Filters::line, 3);
    QTest::newRow("line 3, not assigned to the user") << line3 << QStringList();
    const Filters family20 = OnD.with(&Filters::family, 20);
    QTest::newRow("family 20") << family20 << QStringList{traseiro};
    const Filters family10 = OnD.with(&Filters::family, 10);
    QTest::newRow("family 10")
        << family10
        << QStringList{QStringLiteral("null|0|10|1001|TESTER|1.5|0.5|3|5|535|107|1.3|0.5"),
                       otherTares.at(0), otherTares.at(1)};
    // One more weighing of 60 joins the merged group: 535 + 60 = 595, and 595 / 6 is written as
    // 99.16666667 with ten significant digits.
    QTest::newRow("from the day before: its last second counts")
        << Filters::over(D.addDays(-1), D)
        << QStringList{
               QStringLiteral("null|0|10|1001|TESTER|1.5|0.5|3|6|595|99.16666667|1.5|0.6"),
               otherTares.at(0), otherTares.at(1), traseiro};
    // The 70 appears here and in none of the periods that end on D, so the period's end does not
    // take in the next midnight.
    QTest::newRow("the day after: its midnight counts")
        << Filters::over(D.addDays(1), D.addDays(1))
        << QStringList{QStringLiteral("null|0|10|1001|TESTER|1.5|0.5|3|1|70|70|0.2|0.1")};
}

void TestSqlEntrada::groupedRows()
{
    QFETCH(Filters, filters);
    QFETCH(QStringList, expected);
    std::unique_ptr<Query> q = m_db->open(Agrupado, filters);
    const QStringList columns{
        QStringLiteral("DATA"), QStringLiteral("ID_LOCAL_PRODUCAO"),
        QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("CODIGO_PRODUTO"),
        QStringLiteral("USUARIO"), QStringLiteral("TARA_GANCHEIRA"),
        QStringLiteral("TARA_CARRETILHA"), QStringLiteral("TARA_BALANCIM"),
        QStringLiteral("QUANTIDADE"), QStringLiteral("PESO"), QStringLiteral("MEDIA"),
        QStringLiteral("TARA_GANCHEIRA_PRODUTO"), QStringLiteral("TARA_CARRETILHA_PRODUTO")};
    // Both sides are sorted because several rows can share all the order keys, as the three groups
    // of product 1001 do, and their order among themselves is not fixed by those keys.
    QCOMPARE(sorted(StatementDatabase::rows(*q, columns)), sorted(expected));
    // The comparison above ignores row order, so the order is checked separately on the query's
    // own sequence.
    QVERIFY(StatementDatabase::isOrdered(*q, OrderKeys));
}

void TestSqlEntrada::weighingRows_data()
{
    // The same weighings as in the grouped cases, one row each, so MEDIA equals PESO and
    // QUANTIDADE is 1. The row of user BALANCA shows a null TARA_BALANCIM here, where the grouped
    // statement shows 0.
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<QStringList>("expected");

    // DATA|ID_LOCAL_PRODUCAO|CODIGO_PRODUTO|USUARIO|TARA_BALANCIM|QUANTIDADE|PESO|MEDIA
    QTest::newRow("all filters 0: one row per weighing, to the period's last second")
        << OnD
        << QStringList{QStringLiteral("null|0|1001|TESTER|3|1|100|100"),
                       QStringLiteral("null|0|1001|TESTER|3|1|110|110"),
                       QStringLiteral("null|0|1001|TESTER|3|1|90|90"),
                       QStringLiteral("null|0|1001|TESTER|3|1|120|120"),
                       QStringLiteral("null|0|1001|BALANCA|null|1|80|80"),
                       QStringLiteral("null|0|1002|TESTER|3.5|1|130|130"),
                       QStringLiteral("null|0|1001|TESTER|3|1|105|105"),
                       QStringLiteral("null|0|1001|TESTER|3|1|100|100")};
    // with() returns a changed copy, so calls can be chained and OnD itself stays as it is.
    QTest::newRow("site 1, analytic")
        << OnD.with(&Filters::site, 1).with(&Filters::format, A)
        << QStringList{QStringLiteral("2025-06-18|1|1001|TESTER|3|1|100|100"),
                       QStringLiteral("2025-06-18|1|1001|TESTER|3|1|110|110"),
                       QStringLiteral("2025-06-18|1|1001|TESTER|3|1|90|90")};
    // The period selects by the moment of weighing, the 19th, while DATA shows the 18th, the day
    // of the order.
    QTest::newRow("the day after, analytic: the order's day shows")
        << Filters::over(D.addDays(1), D.addDays(1)).with(&Filters::format, A)
        << QStringList{QStringLiteral("2025-06-18|0|1001|TESTER|3|1|70|70")};
    QTest::newRow("company 8") << OnD.with(&Filters::company, 8)
                               << QStringList{QStringLiteral("null|0|1001|TESTER|3|1|105|105")};
    // A site missing from the site list does not drop the weighing; its 100 is also part of the
    // unfiltered total of 835.
    QTest::newRow("site 9, unknown to the site list")
        << OnD.with(&Filters::site, 9) << QStringList{QStringLiteral("null|9|1001|TESTER|3|1|100|100")};
}

void TestSqlEntrada::weighingRows()
{
    QFETCH(Filters, filters);
    QFETCH(QStringList, expected);
    std::unique_ptr<Query> q = m_db->open(Analitico, filters);
    const QStringList columns{
        QStringLiteral("DATA"), QStringLiteral("ID_LOCAL_PRODUCAO"),
        QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("USUARIO"),
        QStringLiteral("TARA_BALANCIM"), QStringLiteral("QUANTIDADE"), QStringLiteral("PESO"),
        QStringLiteral("MEDIA")};
    QCOMPARE(sorted(StatementDatabase::rows(*q, columns)), sorted(expected));
    QVERIFY(StatementDatabase::isOrdered(*q, OrderKeys));
}

void TestSqlEntrada::windowTotals_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<int>("rows");
    // PESO_TOTAL|QUANTIDADE_TOTAL, the same on every row
    QTest::addColumn<QString>("totals");

    // Both statements must reach the same total however many rows they spread it over: 100 + 110 +
    // 90 + 120 + 80 + 130 + 105 + 100 = 835 from 8 weighings, in 4 groups or 8 rows.
    QTest::newRow("grouped, all") << Agrupado << OnD << 4 << QStringLiteral("835|8");
    QTest::newRow("by weighing, all") << Analitico << OnD << 8 << QStringLiteral("835|8");
    QTest::newRow("grouped, analytic")
        << Agrupado << OnD.with(&Filters::format, A) << 5 << QStringLiteral("835|8");
    // The totals follow the filters: 100 + 110 + 90 = 300 from 3 weighings, held in 2 groups
    // because of the differing hook tare.
    QTest::newRow("grouped, site 1")
        << Agrupado << OnD.with(&Filters::site, 1) << 2 << QStringLiteral("300|3");
    QTest::newRow("by weighing, site 1")
        << Analitico << OnD.with(&Filters::site, 1).with(&Filters::format, A) << 3
        << QStringLiteral("300|3");
    // The weighing of 60 from the day before raises 835 to 895 and the count to 9, but adds no
    // group.
    QTest::newRow("grouped, from the day before")
        << Agrupado << Filters::over(D.addDays(-1), D) << 4 << QStringLiteral("895|9");
    // Without the 105 of company 8 the total is 835 - 105 = 730, from 7 weighings.
    QTest::newRow("grouped, company 7")
        << Agrupado << OnD.with(&Filters::company, 7) << 4 << QStringLiteral("730|7");
    QTest::newRow("by weighing, company 7")
        << Analitico << OnD.with(&Filters::company, 7) << 7 << QStringLiteral("730|7");
}

void TestSqlEntrada::windowTotals()
{
    QFETCH(QString, statement);
    QFETCH(Filters, filters);
    QFETCH(int, rows);
    QFETCH(QString, totals);
    std::unique_ptr<Query> q = m_db->open(statement, filters);
    QCOMPARE(q->recordCount(), rows);
    // The totals repeat on every row, so the distinct pairs must shrink to one. A row with a
    // different total would leave a second entry and fail.
    QCOMPARE(StatementDatabase::distinct(
                 *q, {QStringLiteral("PESO_TOTAL"), QStringLiteral("QUANTIDADE_TOTAL")}),
             QStringList{totals});
}

void TestSqlEntrada::headings_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("period");
    // ID_LOCAL_PRODUCAO|DESCRICAO_LOCAL|ORDENA_LOCAL|LOCAL_PRODUCAO
    QTest::addColumn<QString>("site");

    // The period text shows both ends even when they are the same day.
    const QString d = QStringLiteral("Período : 18/06/2025 à 18/06/2025");
    QTest::newRow("all companies, all sites")
        << Agrupado << OnD << QStringLiteral("Empresa : < Todas >") << d
        << QStringLiteral("0| |0| - ");
    // A chosen company replaces the "< Todas >" text with its number and name. The two blanks
    // after the colon are part of the expected text.
    const Filters seven = OnD.with(&Filters::company, 7).with(&Filters::site, 1);
    QTest::newRow("company 7, site 1")
        << Agrupado << seven << QStringLiteral("Empresa :  07 - Frigorífico Sete") << d
        << QStringLiteral("1|Sala 1|1|1 - Sala 1");
    // For site 9 the heading falls back to NENHUM as the description and uses the site's number as
    // its sort value.
    const Filters unknown = Filters::over(D.addDays(-1), D).with(&Filters::site, 9);
    QTest::newRow("by weighing, a site without a row, two days")
        << Analitico << unknown << QStringLiteral("Empresa : < Todas >")
        << QStringLiteral("Período : 17/06/2025 à 18/06/2025")
        << QStringLiteral("9|NENHUM|9|9 - NENHUM");
}

void TestSqlEntrada::headings()
{
    QFETCH(QString, statement);
    QFETCH(Filters, filters);
    QFETCH(QString, company);
    QFETCH(QString, period);
    QFETCH(QString, site);
    std::unique_ptr<Query> q = m_db->open(statement, filters);
    // Without this check an empty result would skip the loop and pass without comparing anything.
    QVERIFY(q->recordCount() > 0);
    const QStringList siteColumns{
        QStringLiteral("ID_LOCAL_PRODUCAO"), QStringLiteral("DESCRICAO_LOCAL"),
        QStringLiteral("ORDENA_LOCAL"), QStringLiteral("LOCAL_PRODUCAO")};
    // No products are skipped here, so entry n of this list belongs to record n and can be read by
    // the same index in the loop.
    const QStringList sites = StatementDatabase::rows(*q, siteColumns);
    for (int row = 0; row < q->recordCount(); ++row) {
        // fieldByName() reads the current record, so the cursor has to move before the headings
        // are read. Record numbers start at 0 here.
        q->setRecNo(row);
        QCOMPARE(q->fieldByName(QStringLiteral("P_EMPRESA")).asString(), company);
        QCOMPARE(q->fieldByName(QStringLiteral("P_PERIODO")).asString(), period);
        QCOMPARE(sites.at(row), site);
    }
}

void TestSqlEntrada::unitCost_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<Filters>("filters");
    // CODIGO_PRODUTO|VALOR_UNITARIO of every row
    QTest::addColumn<QStringList>("expected");

    // (10 + 12) / 2 = 11 goes on each of the three groups of 1001. Product 1002 has no cost and
    // shows 0 instead of null.
    QTest::newRow("costs 10 and 12 average 11; none is 0")
        << Agrupado << OnD
        << QStringList{QStringLiteral("1001|11"), QStringLiteral("1001|11"),
                       QStringLiteral("1001|11"), QStringLiteral("1002|0")};
    // The average stays 11 although the rows are limited to company 8, so the company filter
    // touches the weighings but not the costs.
    QTest::newRow("company 8: every company's cost counts")
        << Analitico << OnD.with(&Filters::company, 8) << QStringList{QStringLiteral("1001|11")};
    // The period does limit the costs: the day before adds a 50, and (50 + 10 + 12) / 3 = 24.
    QTest::newRow("two days: 50, 10 and 12")
        << Agrupado << Filters::over(D.addDays(-1), D)
        << QStringList{QStringLiteral("1001|24"), QStringLiteral("1001|24"),
                       QStringLiteral("1001|24"), QStringLiteral("1002|0")};
    QTest::newRow("a day without cost rows")
        << Agrupado << Filters::over(D.addDays(1), D.addDays(1)) << QStringList{QStringLiteral("1001|0")};
}

void TestSqlEntrada::unitCost()
{
    QFETCH(QString, statement);
    QFETCH(Filters, filters);
    QFETCH(QStringList, expected);
    std::unique_ptr<Query> q = m_db->open(statement, filters);
    const QStringList columns{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("VALOR_UNITARIO")};
    // Repeated lines are kept on purpose, so the comparison also checks how many rows carry each
    // cost.
    QCOMPARE(sorted(StatementDatabase::rows(*q, columns)), sorted(expected));
}

// Starts the tests with a QCoreApplication, so no display is needed. The include after it brings
// in the meta-object code, which a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TestSqlEntrada)
#include "tst_sql_entrada.moc"
