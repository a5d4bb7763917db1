// Statements run on the database thread while the caller's thread waits and goes on turning
// its event loop; a cancel stops the engine's statement and leaves the session usable.
#include "Cancelled.h"
#include "Database.h"
#include "DatabaseError.h"
#include "PendingStatement.h"
#include "Query.h"
#include "QueryRollback.h"
#include "StatementWait.h"
#include "TestPlant.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

namespace {

// Waits as a window would: in a local event loop, with a timer of its own that must keep
// firing, and cancels after `cancelAfter` milliseconds when asked to; or, a fault, stops
// waiting after `giveUpAfter` milliseconds and leaves the statement running.
class TurningWait final : public StatementWait
{
public:
    bool active() const override { return on; }
    void wait(PendingStatement &statement) override
    {
        ++waits;
        QEventLoop loop;
        QObject::connect(&statement, &PendingStatement::finished, &loop, &QEventLoop::quit);
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &loop, [this] { ++ticks; });
        tick.start(5);
        QTimer cancel;
        cancel.setSingleShot(true);
        QObject::connect(&cancel, &QTimer::timeout, &loop, [&statement, this] {
            cancelledAt.start();
            statement.cancel();
        });
        if (cancelAfter >= 0)
            cancel.start(cancelAfter);
        if (giveUpAfter >= 0)
            QTimer::singleShot(giveUpAfter, &loop, &QEventLoop::quit);
        if (!statement.isFinished())
            loop.exec();
    }

    bool on = true;
    int waits = 0;
    int ticks = 0;
    int cancelAfter = -1;
    int giveUpAfter = -1;
    QElapsedTimer cancelledAt;
};

// Counts 1..:last one row at a time: as slow as it needs to be, and its figures known.
const QStringList counting{QStringLiteral("WITH n (i) AS (SELECT 1 FROM dual UNION ALL"),
                           QStringLiteral("  SELECT i + 1 FROM n WHERE i < :last)"),
                           QStringLiteral("SELECT COUNT(*) c, SUM(i) s FROM n")};

} // namespace

class StatementsAsideTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void slowStatementKeepsTheLoopTurning();
    void errorsComeBackToTheCaller();
    void cancelStopsTheStatementAndTheSessionGoesOn();
    void rollbackPutsBackRowsStatementAndBindings();
    void inactiveWaitRunsStatementsHere();
    void closingStopsAStatementNobodyWaitsFor();

private:
    std::unique_ptr<TestPlant> m_plant;
    std::unique_ptr<Database> m_database;
    TurningWait m_wait;
};

void StatementsAsideTest::initTestCase()
{
    m_plant = std::make_unique<TestPlant>(TestPlant::EmptySchema);
}

void StatementsAsideTest::init()
{
    m_wait = TurningWait();
    Database::setStatementWait(&m_wait);
    m_database = std::make_unique<Database>();
    m_database->setAliasName(QStringLiteral("Data_Base"));
    m_database->setHandle(&m_plant->connection());
}

void StatementsAsideTest::cleanup()
{
    m_database.reset();
    Database::setStatementWait(nullptr);
}

void StatementsAsideTest::slowStatementKeepsTheLoopTurning()
{
    Query query;
    query.setSql(counting);
    query.setParam(QStringLiteral("last"), 2000000, Query::ParamType::Integer);
    QElapsedTimer took;
    took.start();
    query.open();
    QCOMPARE(m_wait.waits, 1);
    // 1 + 2 + ... + n = n (n + 1) / 2
    QCOMPARE(query.fieldByName(QStringLiteral("c")).asFloat(), 2000000.0);
    QCOMPARE(query.fieldByName(QStringLiteral("s")).asFloat(), 2000001000000.0);
    // A 5 ms timer fired through the statement's run, not once at its end.
    QVERIFY2(m_wait.ticks >= took.elapsed() / 5 / 4,
             qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(m_wait.ticks).arg(took.elapsed())));
    QVERIFY(m_wait.ticks >= 3);
}

void StatementsAsideTest::errorsComeBackToTheCaller()
{
    Query query;
    query.setSql({QStringLiteral("SELECT x FROM no_such_table")});
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.open());
    QVERIFY(!query.isActive());
    query.setSql({QStringLiteral("SELECT 5 n FROM dual")});
    query.open();
    QCOMPARE(query.fieldByName(QStringLiteral("n")).asInteger(), 5);
}

void StatementsAsideTest::cancelStopsTheStatementAndTheSessionGoesOn()
{
    Query query;
    query.setSql(counting);
    // Minutes of work were it not stopped.
    query.setParam(QStringLiteral("last"), 500000000, Query::ParamType::Integer);
    m_wait.cancelAfter = 100;
    QVERIFY_THROWS_EXCEPTION(Cancelled, query.open());
    QVERIFY(m_wait.cancelledAt.elapsed() < 250);
    QVERIFY(!query.isActive());

    // The engine stopped: the next statement runs at once on the same session.
    m_wait.cancelAfter = -1;
    QElapsedTimer next;
    next.start();
    query.setParam(QStringLiteral("last"), 3, Query::ParamType::Integer);
    query.open();
    QVERIFY2(next.elapsed() < 1000, qPrintable(QString::number(next.elapsed())));
    QCOMPARE(query.fieldByName(QStringLiteral("s")).asFloat(), 6.0);
}

void StatementsAsideTest::rollbackPutsBackRowsStatementAndBindings()
{
    Query query;
    query.setSql({QStringLiteral("SELECT 1 n FROM dual UNION ALL SELECT 2 FROM dual"),
                  QStringLiteral("UNION ALL SELECT :third FROM dual")});
    query.setParam(QStringLiteral("third"), 3, Query::ParamType::Integer);
    query.open();
    query.setRecNo(2);
    QSignalSpy opened(&query, &Query::opened);
    QueryRollback before({&query});

    query.close();
    query.setSql(counting);
    query.setParam(QStringLiteral("last"), 500000000, Query::ParamType::Integer);
    m_wait.cancelAfter = 50;
    QVERIFY_THROWS_EXCEPTION(Cancelled, query.open());
    before.restore();

    QVERIFY(query.isActive());
    QCOMPARE(opened.count(), 1); // a grid on it reloads
    QCOMPARE(query.recordCount(), 3);
    QCOMPARE(query.recNo(), 2);
    QCOMPARE(query.fieldByName(QStringLiteral("n")).asInteger(), 3);
    QCOMPARE(query.param(QStringLiteral("third")), QVariant(3));
    m_wait.cancelAfter = -1;
    query.open(); // the statement before the action, with its bindings
    QCOMPARE(query.recordCount(), 3);
}

void StatementsAsideTest::inactiveWaitRunsStatementsHere()
{
    m_wait.on = false; // as on the command line
    Query query;
    query.setSql(counting);
    query.setParam(QStringLiteral("last"), 10, Query::ParamType::Integer);
    query.open();
    QCOMPARE(query.fieldByName(QStringLiteral("s")).asFloat(), 55.0);
    QCOMPARE(m_wait.waits, 0);
}

void StatementsAsideTest::closingStopsAStatementNobodyWaitsFor()
{
    m_wait.giveUpAfter = 100;
    // 0 while it runs, 1 when it ran to its end, 2 when the engine stopped it.
    const auto outcome = std::make_shared<std::atomic<int>>(0);
    // Minutes of work were it not stopped.
    const QString statement = counting.join(QLatin1Char('\n'))
                                  .replace(QLatin1String(":last"), QLatin1String("500000000"));
    m_database->run([outcome, statement](const QSqlDatabase &connection) {
                        QSqlQuery query(connection);
                        *outcome = query.exec(statement) ? 1 : 2;
                    },
                    true);
    QCOMPARE(outcome->load(), 0);
    QElapsedTimer closing;
    closing.start();
    m_database.reset();
    QCOMPARE(outcome->load(), 2);
    QVERIFY2(closing.elapsed() < Database::closeWaitMilliseconds,
             qPrintable(QString::number(closing.elapsed())));

    // The session goes on.
    m_database = std::make_unique<Database>();
    m_database->setAliasName(QStringLiteral("Data_Base"));
    m_database->setHandle(&m_plant->connection());
    m_wait.giveUpAfter = -1;
    Query query;
    query.setSql(counting);
    query.setParam(QStringLiteral("last"), 3, Query::ParamType::Integer);
    query.open();
    QCOMPARE(query.fieldByName(QStringLiteral("s")).asFloat(), 6.0);
}

QTEST_GUILESS_MAIN(StatementsAsideTest)
#include "tst_statementsaside.moc"
