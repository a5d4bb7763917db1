// The deboning yield on a fixture whose figures were worked out by hand
// (fixtures/rendimento.sql): a day with entry and production, a day with production and no
// entry, a day with entry and no production.
#include "StatementDatabase.h"

#include "DeboningYield.h"

#include <QTest>

namespace {

using Filters = DeboningYield::Filters;
using Figures = DeboningYield::Figures;

const QDate D1(2025, 3, 10);
const QDate D3(2025, 3, 12);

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
    const auto number = [](double value) { return QString::number(value, 'g', 10); };
    const std::optional<double> yield = f.yield();
    return QStringList{number(f.entryWeight), number(f.entryCount), number(f.productionWeight),
                       number(f.productionCount), number(f.reprocessWeight),
                       number(f.reprocessCount),
                       yield ? QString::number(*yield, 'f', 4) : QStringLiteral("none"),
                       number(f.difference())}
        .join(QLatin1Char('|'));
}

} // namespace

Q_DECLARE_METATYPE(DeboningYield::Filters)

class TestSqlRendimento : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void days_data();
    void days();

private:
    std::unique_ptr<StatementDatabase> m_db;
};

void TestSqlRendimento::initTestCase()
{
    m_db = std::make_unique<StatementDatabase>(
        QStringList{QStringLiteral(":/fixtures/catalogo.sql"),
                    QStringLiteral(":/fixtures/rendimento.sql")});
}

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
    QTest::newRow("a day without rows") << over(D1.addDays(-1), D1.addDays(-1)) << QStringList{}
                                        << "0|0|0|0|0|0|none|0";
}

void TestSqlRendimento::days()
{
    QFETCH(Filters, filters);
    QFETCH(QStringList, days);
    QFETCH(QString, total);
    const DeboningYield yield = DeboningYield::compute(filters);
    QStringList actual;
    for (const DeboningYield::Day &day : yield.days())
        actual << day.date.toString(Qt::ISODate) + QStringLiteral(": ") + text(day.figures);
    QCOMPARE(actual, days);
    QCOMPARE(text(yield.total()), total);
}

QTEST_GUILESS_MAIN(TestSqlRendimento)
#include "tst_sql_rendimento.moc"
