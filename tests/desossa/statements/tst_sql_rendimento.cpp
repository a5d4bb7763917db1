// The deboning yield on a fixture whose figures were worked out by hand
// (fixtures/rendimento.sql): a day with entry and production, a day with production and no
// entry, a day with entry and no production; the days summed by week and month; and the
// products made in two days against the two days before them.
#include "StatementDatabase.h"

#include "DeboningYield.h"
#include "YieldByCut.h"

#include <QTest>

namespace {

using Filters = DeboningYield::Filters;
using Figures = DeboningYield::Figures;

// Dates the cases share. 10/03/2025 and 17/03/2025 are both Mondays, so D1 opens one week and D5
// the next, and the week cases depend on that. The D2 of the comments below has no constant: it is
// written D1.addDays(1).
const QDate D1(2025, 3, 10);
const QDate D3(2025, 3, 12);
const QDate D5(2025, 3, 17);
const QDate D6(2025, 3, 18);

// Both ends belong to the period, so over(D1, D3) covers three days. A company or line of 0 leaves
// that filter open: the "every company" case passes neither and gets the rows of companies 7 and 8
// together.
Filters over(const QDate &start, const QDate &end, double company = 0, double line = 0)
{
    Filters filters;
    filters.company = company;
    filters.line = line;
    filters.start = start;
    filters.end = end;
    return filters;
}

// entry kg|entries|production kg|boxes|reprocess kg|lots|yield %|difference kg
QString text(const Figures &f)
{
    // Ten significant digits keep every figure of the fixture and hide the last-bit noise of
    // summed doubles; trailing zeros are dropped, so 55.0 reads "55" and 205.5 - 300 reads
    // "-94.5".
    const auto number = [](double value) { return QString::number(value, 'g', 10); };
    // No entry means no yield at all, which must stay distinct from a yield of zero: D2, with 55
    // kg produced and nothing entered, reads "none", while D3, with 80 kg entered and nothing
    // produced, reads "0.0000".
    const std::optional<double> yield = f.yield();
    return QStringList{number(f.entryWeight), number(f.entryCount), number(f.productionWeight),
                       number(f.productionCount), number(f.reprocessWeight),
                       number(f.reprocessCount),
                       yield ? QString::number(*yield, 'f', 4) : QStringLiteral("none"),
                       number(f.difference())}
        .join(QLatin1Char('|'));
}

// A share or change that cannot be worked out is spelled "none", so it can never match an expected
// "0.0000".
QString percent(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'f', 4) : QStringLiteral("none");
}

} // namespace

// Needed for QTest::addColumn() and QFETCH to carry these types in the data tables. The macro
// specialises a Qt template, so it has to stand outside the anonymous namespace and ahead of the
// first use.
Q_DECLARE_METATYPE(DeboningYield::Filters)
Q_DECLARE_METATYPE(DeboningYield::Grouping)

class TestSqlRendimento : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test pairs a slot with its table by name alone: days() runs once for each row that
    // days_data() adds. Renaming one of a pair without the other leaves the test without its data.
    void days_data();
    void days();
    void groupingFollowsThePeriodsLength_data();
    void groupingFollowsThePeriodsLength();
    void spans_data();
    void spans();
    void implausibleYields_data();
    void implausibleYields();
    void previousPeriod_data();
    void previousPeriod();
    void cuts_data();
    void cuts();

private:
    // No test function reads this member, since DeboningYield::compute() is given filters only. It
    // is a member so that the database lives as long as the test object and not just through
    // initTestCase().
    std::unique_ptr<StatementDatabase> m_db;
};

// Qt Test calls this once, before the first test function, so all rows of all tables work on the
// same loaded fixtures.
void TestSqlRendimento::initTestCase()
{
    m_db = std::make_unique<StatementDatabase>(
        QStringList{QStringLiteral(":/fixtures/catalogo.sql"),
                    QStringLiteral(":/fixtures/rendimento.sql")});
}

// Each expected day is its date followed by the eight fields of text(); a day without rows has no
// entry in the list. The total's yield comes from the summed weights and is not an average of the
// days: company 7 gets 205.5 / 300 = 68.5 %, although its days read 68.4091, none and 0.
void TestSqlRendimento::days_data()
{
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<QStringList>("days"); // yyyy-MM-dd: figures
    QTest::addColumn<QString>("total");

    // D1: 150.5 / 220 = 68.4091 %; D2 has no entry; D3 no production; 205.5 / 300 = 68.5 %.
    QTest::newRow("company 7")
        << over(D1, D3, 7)
        << QStringList{"2025-03-10: 220|2|150.5|2|0|0|68.4091|-69.5",
                       "2025-03-11: 0|0|55|2|10|1|none|55",
                       "2025-03-12: 80|1|0|0|0|0|0.0000|-80"}
        << "300|3|205.5|4|10|1|68.5000|-94.5";
    // Company 8 adds 90 kg of entry and 70 of production on D1: 220.5 / 310 = 71.1290 %,
    // 275.5 / 390 = 70.6410 %.
    QTest::newRow("every company")
        << over(D1, D3)
        << QStringList{"2025-03-10: 310|3|220.5|3|0|0|71.1290|-89.5",
                       "2025-03-11: 0|0|55|2|10|1|none|55",
                       "2025-03-12: 80|1|0|0|0|0|0.0000|-80"}
        << "390|4|275.5|5|10|1|70.6410|-114.5";
    // 70 / 90 = 77.7778 %.
    QTest::newRow("company 8") << over(D1, D3, 8)
                               << QStringList{"2025-03-10: 90|1|70|1|0|0|77.7778|-20"}
                               << "90|1|70|1|0|0|77.7778|-20";
    // The product weighing has no line: line 5 counts it too. 85 / 90 = 94.4444 %.
    QTest::newRow("line 5") << over(D1, D3, 0, 5)
                            << QStringList{"2025-03-10: 90|1|70|1|0|0|77.7778|-20",
                                           "2025-03-11: 0|0|15|1|0|0|none|15"}
                            << "90|1|85|2|0|0|94.4444|-5";
    // D2 and D3 only: 55 / 80 = 68.75 %.
    QTest::newRow("company 7, from D2") << over(D1.addDays(1), D3, 7)
                                        << QStringList{"2025-03-11: 0|0|55|2|10|1|none|55",
                                                       "2025-03-12: 80|1|0|0|0|0|0.0000|-80"}
                                        << "80|1|55|2|10|1|68.7500|-25";
    // An empty period gives an empty list, not a day of zeros, while the total still exists with
    // zero figures and no yield.
    QTest::newRow("a day without rows") << over(D1.addDays(-1), D1.addDays(-1)) << QStringList{}
                                        << "0|0|0|0|0|0|none|0";
    // Order 407 is dated 31/03, order 408 03/04; they were weighed on 01/04 and 02/04: a
    // day's entry is what was weighed that day. 70 / 100 = 70 %, 60 / 80 = 75 %,
    // 130 / 180 = 72.2222 %.
    QTest::newRow("orders dated outside their weighings")
        << over(QDate(2025, 4, 1), QDate(2025, 4, 2), 7)
        << QStringList{"2025-04-01: 100|1|70|1|0|0|70.0000|-30",
                       "2025-04-02: 80|2|60|1|0|0|75.0000|-20"}
        << "180|3|130|2|0|0|72.2222|-50";
    // The period ends the day before the date of order 408, 03/04. Its 80 kg are found only if the
    // period is applied to the day of weighing; applied to the order's date it would give nothing.
    QTest::newRow("the weighings of an order dated after them")
        << over(QDate(2025, 4, 2), QDate(2025, 4, 2), 7)
        << QStringList{"2025-04-02: 80|2|60|1|0|0|75.0000|-20"}
        << "80|2|60|1|0|0|75.0000|-20";
}

// Checks one computed result three ways: day by day, as a total, and regrouped into days, weeks
// and months that must add up to that same total.
void TestSqlRendimento::days()
{
    QFETCH(Filters, filters);
    QFETCH(QStringList, days);
    QFETCH(QString, total);
    const DeboningYield yield = DeboningYield::compute(filters);
    QStringList actual;
    for (const DeboningYield::Day &day : yield.days())
        actual << day.date.toString(Qt::ISODate) + QStringLiteral(": ") + text(day.figures);
    // The list is compared unsorted, so the order of the days is under test as well. A failed
    // QCOMPARE leaves the function, and the total and the groupings of that row are then not
    // reached.
    QCOMPARE(actual, days);
    QCOMPARE(text(yield.total()), total);
    // Every row, a day, a week or a month, lies within the period and adds up to its total.
    for (const auto grouping : {DeboningYield::Grouping::Day, DeboningYield::Grouping::Week,
                                DeboningYield::Grouping::Month}) {
        // Starts from default figures, which have to be all zero: for the period without rows
        // nothing is added, and the sum must still read "0|0|0|0|0|0|none|0".
        Figures sum;
        for (const DeboningYield::Span &span : yield.spans(grouping, filters.start, filters.end)) {
            // A week or month reaching beyond the period has to be cut to it: for 10/03 to 12/03
            // the week's row may not run on to Sunday 16/03, nor the month's row start on 01/03.
            QVERIFY(filters.start <= span.first);
            QVERIFY(span.first <= span.last);
            QVERIFY(span.last <= filters.end);
            sum += span.figures;
        }
        // Comparing the whole text also checks the yield of the summed figures, so adding has to
        // sum the weights and leave the percentage to be worked out afterwards.
        QCOMPARE(text(sum), total);
    }
}

// Each limit is tried from both sides: 42 days are still shown by day and 43 by week, 183 by week
// and 184 by month.
void TestSqlRendimento::groupingFollowsThePeriodsLength_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<DeboningYield::Grouping>("grouping");
    QTest::newRow("a day") << 1 << DeboningYield::Grouping::Day;
    QTest::newRow("six weeks") << 42 << DeboningYield::Grouping::Day;
    QTest::newRow("six weeks and a day") << 43 << DeboningYield::Grouping::Week;
    QTest::newRow("half a year") << 183 << DeboningYield::Grouping::Week;
    QTest::newRow("half a year and a day") << 184 << DeboningYield::Grouping::Month;
    QTest::newRow("a year") << 365 << DeboningYield::Grouping::Month;
}

void TestSqlRendimento::groupingFollowsThePeriodsLength()
{
    QFETCH(int, days);
    QFETCH(DeboningYield::Grouping, grouping);
    // Both ends count, hence the minus one: 1 gives D1 to D1, and 42 gives 10/03 to 20/04.
    QCOMPARE(DeboningYield::grouping(D1, D1.addDays(days - 1)), grouping);
}

// Implausible days are counted day by day and carried into the longer rows, whatever the yield of
// the row itself: the first week stands at 405.5 / 550 = 73.7 %, which is plausible, and still
// reports 3. The 13th and 14th have no rows and so get no span.
void TestSqlRendimento::spans_data()
{
    QTest::addColumn<DeboningYield::Grouping>("grouping");
    QTest::addColumn<QStringList>("spans"); // first..last: entry|production|implausible days
    // Company 7, 10/03 to 18/03. Days: D1 220 / 150.5, D2 0 / 55 (production without entry,
    // implausible), D3 80 / 0 (0 %, implausible), 15/03 250 / 150 (60 %), 16/03 0 / 50
    // (implausible), D5 200 / 100 and D6 200 / 100 (50 %).
    QTest::newRow("days") << DeboningYield::Grouping::Day
                          << QStringList{"2025-03-10..2025-03-10: 220|150.5|0",
                                         "2025-03-11..2025-03-11: 0|55|1",
                                         "2025-03-12..2025-03-12: 80|0|1",
                                         "2025-03-15..2025-03-15: 250|150|0",
                                         "2025-03-16..2025-03-16: 0|50|1",
                                         "2025-03-17..2025-03-17: 200|100|0",
                                         "2025-03-18..2025-03-18: 200|100|0"};
    // Monday 10/03 to Sunday 16/03: 220 + 80 + 250 = 550, 150.5 + 55 + 150 + 50 = 405.5; the
    // next week cut at the period's end.
    QTest::newRow("weeks") << DeboningYield::Grouping::Week
                           << QStringList{"2025-03-10..2025-03-16: 550|405.5|3",
                                          "2025-03-17..2025-03-18: 400|200|0"};
    // The two weeks together: 550 + 400 = 950, 405.5 + 200 = 605.5, and 3 + 0 implausible days.
    // March is cut at both ends, to 10/03 and 18/03.
    QTest::newRow("months") << DeboningYield::Grouping::Month
                            << QStringList{"2025-03-10..2025-03-18: 950|605.5|3"};
}

void TestSqlRendimento::spans()
{
    QFETCH(DeboningYield::Grouping, grouping);
    QFETCH(QStringList, spans);
    const DeboningYield yield = DeboningYield::compute(over(D1, D6, 7));
    QStringList actual;
    // The period handed to spans() is the one the yield was computed over, and it sets where rows
    // are cut: the week of D5 ends on 18/03, not on Sunday 23/03.
    for (const DeboningYield::Span &span : yield.spans(grouping, D1, D6)) {
        // Each further arg() fills the lowest marker still open, so the order of the calls decides
        // the columns: entry, production, implausible days.
        actual << QStringLiteral("%1..%2: %3|%4|%5")
                      .arg(span.first.toString(Qt::ISODate), span.last.toString(Qt::ISODate))
                      .arg(span.figures.entryWeight)
                      .arg(span.figures.productionWeight)
                      .arg(span.implausibleDays);
    }
    QCOMPARE(actual, spans);
}

// A yield from 40 % to 100 % is plausible, both limits included. Without entry there is no yield
// to judge, and the production alone decides.
void TestSqlRendimento::implausibleYields_data()
{
    QTest::addColumn<double>("entry");
    QTest::addColumn<double>("production");
    QTest::addColumn<bool>("implausible");
    QTest::newRow("100 %") << 100.0 << 100.0 << false;
    QTest::newRow("just above 100 %") << 100.0 << 100.01 << true;
    QTest::newRow("40 %") << 100.0 << 40.0 << false;
    QTest::newRow("just below 40 %") << 100.0 << 39.99 << true;
    QTest::newRow("479 %") << 100.0 << 479.0 << true;
    QTest::newRow("production without entry") << 0.0 << 55.0 << true;
    // Production can be negative. Asking whether it is above zero would let this row through; what
    // counts is that it is not zero.
    QTest::newRow("a reversal without entry") << 0.0 << -5.0 << true;
    // Nothing entered and nothing produced has no yield either, but there is nothing to doubt, so
    // a missing yield alone must not count as implausible.
    QTest::newRow("nothing at all") << 0.0 << 0.0 << false;
    QTest::newRow("entry without production") << 80.0 << 0.0 << true;
}

// Only the two weights are set and the counts stay at their defaults, so the verdict must follow
// from the weights alone. The database plays no part here.
void TestSqlRendimento::implausibleYields()
{
    QFETCH(double, entry);
    QFETCH(double, production);
    QFETCH(bool, implausible);
    Figures figures;
    figures.entryWeight = entry;
    figures.productionWeight = production;
    QCOMPARE(figures.implausible(), implausible);
}

// A whole calendar year, quarter or month is set against the one before it, even where the lengths
// differ; other periods are set against the same number of days just before them.
void TestSqlRendimento::previousPeriod_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("previous"); // first..last
    // 2024 has 366 days. Counting 365 days back would start on 02/01/2024, so this row tells the
    // calendar rule from the day count.
    QTest::newRow("a year") << QDate(2025, 1, 1) << QDate(2025, 12, 31) << "2024-01-01..2024-12-31";
    QTest::newRow("a leap year") << QDate(2024, 1, 1) << QDate(2024, 12, 31)
                                 << "2023-01-01..2023-12-31";
    // April to June has 91 days and January to March 90; counting days would start on 31/12/2024.
    QTest::newRow("a quarter") << QDate(2025, 4, 1) << QDate(2025, 6, 30)
                               << "2025-01-01..2025-03-31";
    // The quarter before lies in another year and is longer, 92 days against 90; counting days
    // would start on 03/10/2024.
    QTest::newRow("the first quarter") << QDate(2025, 1, 1) << QDate(2025, 3, 31)
                                       << "2024-10-01..2024-12-31";
    // February is three days shorter than March; 31 days back would start on 29/01.
    QTest::newRow("March") << QDate(2025, 3, 1) << QDate(2025, 3, 31) << "2025-02-01..2025-02-28";
    QTest::newRow("a leap March") << QDate(2024, 3, 1) << QDate(2024, 3, 31)
                                  << "2024-02-01..2024-02-29";
    QTest::newRow("January") << QDate(2025, 1, 1) << QDate(2025, 1, 31) << "2024-12-01..2024-12-31";
    // Anything else: as many days before. 02/03 to 31/03 is 30 days.
    QTest::newRow("a month from its second day") << QDate(2025, 3, 2) << QDate(2025, 3, 31)
                                                 << "2025-01-31..2025-03-01";
    // 59 days, and 89 days from a month not starting a quarter.
    QTest::newRow("two months") << QDate(2025, 1, 1) << QDate(2025, 2, 28)
                                << "2024-11-03..2024-12-31";
    // Whole months, 28 + 31 + 30 = 89 days, but no calendar quarter, so the days are counted: 27
    // in November, 31 in December and 31 in January.
    QTest::newRow("three months, not a quarter") << QDate(2025, 2, 1) << QDate(2025, 4, 30)
                                                 << "2024-11-04..2025-01-31";
    // As long as a month, 31 days, but not starting on the first, so it is counted in days too.
    QTest::newRow("a month to the day") << QDate(2025, 3, 15) << QDate(2025, 4, 14)
                                        << "2025-02-12..2025-03-14";
    // Starting on the first of a month is not enough to be taken for the month: the day before is
    // expected, not February.
    QTest::newRow("a day") << QDate(2025, 3, 1) << QDate(2025, 3, 1) << "2025-02-28..2025-02-28";
}

void TestSqlRendimento::previousPeriod()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, previous);
    // Company and line go in as 7 and 5 and must come back unchanged; otherwise the two periods
    // compared would cover different rows.
    const Filters before = YieldByCut::previousPeriod(over(start, end, 7, 5));
    QCOMPARE(before.start.toString(Qt::ISODate) + QStringLiteral("..")
                 + before.end.toString(Qt::ISODate),
             previous);
    QCOMPARE(before.company, 7.0);
    QCOMPARE(before.line, 5.0);
}

// The yield of a product is its weight over the entry of the whole period, so the products add up
// to the period's own yield: 25 + 15 + 10 = 50 % = 200 / 400. The share is its weight over the
// production, and the change is the yield now less the yield before, in points.
void TestSqlRendimento::cuts_data()
{
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<QString>("previous"); // the period before, first..last
    // family|code|kg|yield|share|previous kg|yield|share|change
    QTest::addColumn<QStringList>("rows");
    // Retalho has no family of its own: its lots are table 401's, of family 10, and it comes
    // after that family's other products. Entry 400, production 200; before, entry 250 and
    // production 200. Retalho: 40 / 400 =
    // 10 %, 40 / 200 = 20 %; before 50 / 250 = 20 %, 50 / 200 = 25 %; 10 - 20 = -10 points.
    // Acém: 25 %, 50 %; before 150 / 250 = 60 %, 75 %; -35. Paleta: 15 %, 30 %; none before.
    QTest::newRow("two days against two")
        << over(D5, D6, 7) << "2025-03-15..2025-03-16"
        << QStringList{"10|2001|100|25.0000|50.0000|150|60.0000|75.0000|-35.0000",
                       "10|2002|60|15.0000|30.0000|0|0.0000|0.0000|15.0000",
                       "10|6001|40|10.0000|20.0000|50|20.0000|25.0000|-10.0000"};
    // 15/03-16/03: entry 250, Acém 150, Retalho 50; nothing on 13/03-14/03, so no shares
    // before and no change.
    QTest::newRow("nothing before")
        << over(D5.addDays(-2), D6.addDays(-2), 7) << "2025-03-13..2025-03-14"
        << QStringList{"10|2001|150|60.0000|75.0000|0|none|none|none",
                       "10|6001|50|20.0000|25.0000|0|none|none|none"};
    // 18/03-19/03: entry 200, Paleta 60, Retalho 40; 16/03-17/03: entry 200, Retalho 50,
    // Acém 100, production 150. Acém was made before and not now: it stays, at nothing.
    QTest::newRow("a product of the period before only")
        << over(D5.addDays(1), D6.addDays(1), 7) << "2025-03-16..2025-03-17"
        << QStringList{"10|2001|0|0.0000|0.0000|100|50.0000|66.6667|-50.0000",
                       "10|2002|60|30.0000|60.0000|0|0.0000|0.0000|30.0000",
                       "10|6001|40|20.0000|40.0000|50|25.0000|33.3333|-5.0000"};
}

void TestSqlRendimento::cuts()
{
    QFETCH(Filters, filters);
    QFETCH(QString, previous);
    QFETCH(QStringList, rows);
    const Filters before = YieldByCut::previousPeriod(filters);
    QCOMPARE(before.start.toString(Qt::ISODate) + QStringLiteral("..")
                 + before.end.toString(Qt::ISODate),
             previous);
    // The current period goes first and the one before second; swapped, the changes would turn
    // their sign. Each period is measured against its own entry and production.
    const YieldByCut byCut(DeboningYield::compute(filters), DeboningYield::compute(before));
    QStringList actual;
    for (const YieldByCut::Row &row : byCut.rows()) {
        actual << QStringList{QString::number(row.cut.familyCode), row.cut.productCode,
                              QString::number(row.current.weight), percent(row.current.yield),
                              percent(row.current.production),
                              QString::number(row.previous.weight), percent(row.previous.yield),
                              percent(row.previous.production), percent(row.change())}
                      .join(QLatin1Char('|'));
    }
    // Compared as delivered, so the order of the rows counts: product 6001 has to follow the other
    // products of family 10.
    QCOMPARE(actual, rows);
}

// Runs on a QCoreApplication, so no display is needed. The class is declared in a .cpp file, which
// is why the generated .moc is included below it.
QTEST_GUILESS_MAIN(TestSqlRendimento)
#include "tst_sql_rendimento.moc"
