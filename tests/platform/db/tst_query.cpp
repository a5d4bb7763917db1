// The database and query components on the embedded database.
#include "Database.h"
#include "DatabaseError.h"
#include "Query.h"
#include "TestPlant.h"

#include <QDate>
#include <QLocale>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

// The plant lasts for the whole run, while each test gets a new Database borrowing the plant's
// connection. A Query given no database name still runs on that Database. Rows written to the
// plant outlive the test that wrote them.
class QueryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void parameterNamesIgnoreCase();
    void parameterTypes_data();
    void parameterTypes();
    void missingParameterIsAnError();
    void rowsFieldsAndNavigation();
    void locate();
    void driverThatCannotCountRows();
    void afterOpenSetsDisplayFormats();
    void failedStatementCarriesTheDatabaseMessage();
    void aliasIgnoresCase();
    void borrowedConnectionIsNeverClosed();
    void paramsReplacedOnlyWhileClosed();
    void ownConnectionRunsAfterConnect();
    void twinReadsTheSourcesRun();
    void twinRunsItsOwnWhenTheyDiffer_data();
    void twinRunsItsOwnWhenTheyDiffer();
    void closingOrReopeningEitherLeavesTheOtherItsRows();
    void givenRowsReadAsAStatementsRows();

private:
    // Declared before m_database, so it is destroyed after it and the borrowed connection outlasts
    // its borrower.
    std::unique_ptr<TestPlant> m_plant;
    std::unique_ptr<Database> m_database;
};

void QueryTest::initTestCase()
{
    // Display texts follow the default locale: the tests below expect 1.234,500 with a point for
    // thousands and a comma for decimals.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_plant = std::make_unique<TestPlant>(TestPlant::EmptySchema);
}

void QueryTest::init()
{
    // Built anew each time, so a test may close it, drop its handle or replace its parameters
    // without touching the next one.
    m_database = std::make_unique<Database>();
    m_database->setAliasName(QStringLiteral("Data_Base"));
    m_database->setHandle(&m_plant->connection());
}

void QueryTest::cleanup()
{
    // Assigning the next Database in init without this would build it while the old one still held
    // the same alias.
    m_database.reset();
}

void QueryTest::parameterNamesIgnoreCase()
{
    Query query;
    // Three spellings over two lines are one parameter, listed once in upper case. With 4 bound,
    // both the sum and the double give 8.
    query.setSql({QStringLiteral("SELECT :Valor + :VALOR soma,"), QStringLiteral("  :valor * 2 dobro FROM dual")});
    query.setParam(QStringLiteral("vAlOr"), 4, Query::ParamType::Float);
    QCOMPARE(query.paramNames(), QStringList{QStringLiteral("VALOR")});
    query.open();
    QCOMPARE(query.fieldByName(QStringLiteral("SOMA")).asFloat(), 8.0);
    QCOMPARE(query.fieldByName(QStringLiteral("dobro")).asFloat(), 8.0);
}

void QueryTest::parameterTypes_data()
{
    QTest::addColumn<QVariant>("value");
    // Carried as int and cast back to the enum in the test.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("float") << QVariant(2.5) << int(Query::ParamType::Float) << "2.5";
    // Rounded, not cut off: 2.7 becomes 3.
    QTest::newRow("integer from a float") << QVariant(2.7) << int(Query::ParamType::Integer) << "3";
    QTest::newRow("date") << QVariant(QDate(2026, 12, 15)) << int(Query::ParamType::Date) << "15/12/2026";
    QTest::newRow("text") << QVariant(QStringLiteral("it's")) << int(Query::ParamType::Text) << "it's";
}

void QueryTest::parameterTypes()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(QString, expected);
    Query query;
    query.setSql({QStringLiteral("SELECT :p v FROM dual")});
    query.setParam(QStringLiteral("P"), value, Query::ParamType(type));
    query.open();
    const QVariant v = query.fieldByName(QStringLiteral("V")).value();
    // A date can come back as a QDateTime, which would print in ISO form, so it is formatted by
    // hand. Numbers go through QVariant, which writes a decimal point whatever the default locale,
    // hence "2.5".
    const QString text = v.metaType() == QMetaType::fromType<QDateTime>()
        ? v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"))
        : v.toString();
    QCOMPARE(text, expected);
}

void QueryTest::missingParameterIsAnError()
{
    Query query;
    query.setSql({QStringLiteral("SELECT :nada FROM dual")});
    // An unset parameter stops the opening with an error instead of counting as null, and the
    // query stays closed.
    QVERIFY_THROWS_EXCEPTION(Error, query.open());
    QVERIFY(!query.isActive());
}

void QueryTest::rowsFieldsAndNavigation()
{
    Query query;
    // UNION ALL promises no order, so the rows are sorted by the first column before the walk
    // below relies on it.
    query.setSql({QStringLiteral("SELECT 1 n, 'a' t FROM dual UNION ALL SELECT 2, 'b' FROM dual "
                                 "ORDER BY 1")});
    query.open();
    QCOMPARE(query.recordCount(), 2);
    QStringList seen;
    for (query.first(); !query.eof(); query.next())
        seen << query.fieldByName(QStringLiteral("t")).asString();
    QCOMPARE(seen, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // Two ways to ask for a field: findField returns null for an unknown name, fieldByName throws.
    QVERIFY(!query.findField(QStringLiteral("missing")));
    QVERIFY_THROWS_EXCEPTION(Error, query.fieldByName(QStringLiteral("missing")));
    query.close();
    // A closed query has no rows and stands at its end, so a loop until eof stops at once.
    QCOMPARE(query.recordCount(), 0);
    QVERIFY(query.eof());
}

void QueryTest::locate()
{
    Query query;
    query.setSql({QStringLiteral("SELECT 10 k, 'x' t FROM dual UNION ALL SELECT 20, 'y' FROM dual "
                                 "UNION ALL SELECT 30, 'z' FROM dual ORDER BY 1")});
    query.open();
    QVERIFY(query.locate(QStringLiteral("K"), 20));
    QCOMPARE(query.fieldByName(QStringLiteral("T")).asString(), QStringLiteral("y"));
    // A search that fails leaves the current row alone: recNo, counted from 0, is still 1 from the
    // search for 20.
    QVERIFY(!query.locate(QStringLiteral("K"), 25));
    QCOMPARE(query.recNo(), 1);
}

// Oracle's driver tells no row count: the rows are counted, then read in any order.
void QueryTest::driverThatCannotCountRows()
{
    {
        // Qt's SQLite driver reports no result size either, so it takes the place of Oracle's
        // here. The inner block destroys the connection object, the Database and the Query before
        // removeDatabase, which needs the connection to be out of use.
        QSqlDatabase stock = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stock"));
        stock.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(stock.open());
        Database database;
        database.setAliasName(QStringLiteral("Stock"));
        database.setHandle(&stock);
        Query query;
        query.setDatabaseName(QStringLiteral("Stock"));
        // Plain SQLite has no dual table, so these statements do without FROM.
        query.setSql({QStringLiteral("SELECT 1 n, 'a' t UNION ALL SELECT 2, 'b' UNION ALL SELECT 3, 'c'")});
        query.open();
        QCOMPARE(query.recordCount(), 3);
        // Read as rows 2, 0 and 1, so going back after the count has to work too. Row 3 lies past
        // the end and gives an invalid value, not an error.
        QCOMPARE(query.value(2, 1), QVariant(QStringLiteral("c")));
        QCOMPARE(query.value(0, 0).toInt(), 1);
        QCOMPARE(query.value(1, 1), QVariant(QStringLiteral("b")));
        QVERIFY(!query.value(3, 0).isValid());
        QVERIFY(query.locate(QStringLiteral("T"), QStringLiteral("a")));
        QCOMPARE(query.recNo(), 0);
        // A condition that is never true: an empty result has to count as 0 and not as unknown.
        query.setSql({QStringLiteral("SELECT 1 n WHERE 0")});
        query.open();
        QCOMPARE(query.recordCount(), 0);
        QVERIFY(query.eof());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("stock"));
}

void QueryTest::afterOpenSetsDisplayFormats()
{
    Query query;
    int calls = 0;
    // Runs at each opening, also when open() is called on a query already open, which is why two
    // calls are expected.
    query.afterOpen = [&calls](Query &q) {
        ++calls;
        q.fieldByName(QStringLiteral("peso")).setDisplayFormat(QStringLiteral("##,###,##0.000"));
    };
    query.setSql({QStringLiteral("SELECT 1234.5 PESO, 7 CAIXAS FROM dual")});
    query.open();
    query.open();
    QCOMPARE(calls, 2);
    // The pattern is written with a comma for thousands and a point for decimals, and the locale
    // swaps them in the output. A field without a pattern shows its plain value.
    QCOMPARE(query.fieldByName(QStringLiteral("PESO")).displayText(), QStringLiteral("1.234,500"));
    QCOMPARE(query.fieldByName(QStringLiteral("CAIXAS")).displayText(), QStringLiteral("7"));
}

void QueryTest::failedStatementCarriesTheDatabaseMessage()
{
    Query query;
    query.setSql({QStringLiteral("SELECT * FROM korax.tabela_inexistente")});
    // Caught by hand, since both the message and the statement of the error are examined. QFAIL
    // covers an opening that raises nothing.
    try {
        query.open();
        QFAIL("no error");
    } catch (const DatabaseError &error) {
        // The embedded database has to report a missing table under Oracle's own error number.
        QVERIFY(error.message().startsWith(QLatin1String("ORA-00942")));
        QCOMPARE(error.statement(), QStringLiteral("SELECT * FROM korax.tabela_inexistente"));
    }
}

void QueryTest::aliasIgnoresCase()
{
    // The alias was set as Data_Base; the lookup by name and the query below each spell it
    // differently.
    QCOMPARE(Database::find(QStringLiteral("data_base")), m_database.get());
    Query query;
    query.setDatabaseName(QStringLiteral("DATA_BASE"));
    query.setSql({QStringLiteral("SELECT 1 FROM dual")});
    query.open();
    QCOMPARE(query.recordCount(), 1);
}

void QueryTest::borrowedConnectionIsNeverClosed()
{
    Query query;
    query.setSql({QStringLiteral("SELECT 1 FROM dual")});
    query.open();
    // Closing the Database closes its queries and lets go of the handle, but the connection
    // belongs to the plant and stays open. The plain QSqlQuery below proves it still works.
    m_database->close();
    QVERIFY(!query.isActive());
    QVERIFY(!m_database->connected());
    QVERIFY(m_plant->connection().isOpen());
    QSqlQuery stillThere(m_plant->connection());
    QVERIFY(stillThere.exec(QStringLiteral("SELECT 1 FROM dual")));
}

void QueryTest::paramsReplacedOnlyWhileClosed()
{
    // A borrowed handle counts as connected, so the parameters are refused until the handle is
    // taken away.
    QVERIFY_THROWS_EXCEPTION(Error, m_database->setParams({QStringLiteral("A=1")}));
    m_database->setHandle(nullptr);
    // An entry holding a line break is split, so two entries become three: LANGUAGE, NOTE and two.
    m_database->setParams({QStringLiteral("LANGUAGE=2"), QStringLiteral("NOTE=one\r\ntwo=2")});
    QCOMPARE(m_database->param(QStringLiteral("language")), QStringLiteral("2"));
    QCOMPARE(m_database->params().size(), 3);
    QCOMPARE(m_database->param(QStringLiteral("TWO")), QStringLiteral("2"));
    QVERIFY(m_database->param(QStringLiteral("missing")).isNull());
}

void QueryTest::ownConnectionRunsAfterConnect()
{
    // Without a handle the Database opens a connection of its own from these parameters when the
    // first query needs it.
    m_database->setHandle(nullptr);
    m_database->setParams({QStringLiteral("DRIVER NAME=HOSTDB"),
                           QStringLiteral("SERVER NAME=") + m_plant->path(),
                           QStringLiteral("USER NAME=maria")});
    int connects = 0;
    m_database->afterConnect = [&connects](Database &) { ++connects; };
    Query first, second;
    first.setSql({QStringLiteral("SELECT user u FROM dual")});
    first.open();
    second.setSql({QStringLiteral("SELECT 1 FROM dual")});
    second.open();
    // The first opening connects and the second uses the same connection, so afterConnect ran
    // once.
    QCOMPARE(connects, 1);
    QCOMPARE(first.fieldByName(QStringLiteral("U")).asString(), QStringLiteral("MARIA"));
    m_database->close();
    QVERIFY(!m_database->connected());
}

namespace {

// Key 7 is set aside for the sharing tests. They share one plant, so each clears the key before it
// inserts its own numbers.
void clearNumbers()
{
    Query clear;
    clear.setSql({QStringLiteral("DELETE FROM korax.clausula_in WHERE chave = 7")});
    clear.execute();
}

void insertNumber(double number)
{
    Query insert;
    insert.setSql({QStringLiteral("INSERT INTO korax.clausula_in (chave, numero) VALUES (7, :numero)")});
    insert.setParam(QStringLiteral("numero"), number, Query::ParamType::Float);
    insert.execute();
}

// The numbers of key 7 at or above a floor; a row inserted after a run shows whether a query
// ran the statement again.
void numbersFrom(Query &query, const QVariant &floor, Query::ParamType type = Query::ParamType::Float)
{
    // NVL makes a null floor select the same rows as 0, which lets a test tell a difference in the
    // bound value from a difference in the rows.
    query.setSql({QStringLiteral("SELECT numero FROM korax.clausula_in"),
                  QStringLiteral(" WHERE chave = 7 AND numero >= NVL(:piso, 0) ORDER BY numero")});
    query.setParam(QStringLiteral("PISO"), floor, type);
}

// Reads by row number and leaves the current row where it was; the tests rely on that when they
// call next() or read a field afterwards.
QList<double> numbers(Query &query)
{
    QList<double> seen;
    for (int row = 0; row < query.recordCount(); ++row)
        seen << query.value(row, 0).toDouble();
    return seen;
}

} // namespace

void QueryTest::twinReadsTheSourcesRun()
{
    clearNumbers();
    insertNumber(1);
    insertNumber(2.5);
    Query source, twin;
    numbersFrom(source, 1.0);
    numbersFrom(twin, 1.0);
    int twinOpens = 0;
    twin.afterOpen = [&twinOpens](Query &q) {
        ++twinOpens;
        q.fieldByName(QStringLiteral("NUMERO")).setDisplayFormat(QStringLiteral("##,###,##0.000"));
    };
    QSignalSpy opened(&twin, &Query::opened);
    source.open();
    // Inserted after the source ran: had the twin run the statement itself, it would also show 4.
    insertNumber(4);
    twin.openSharing(source);

    QCOMPARE(numbers(twin), (QList<double>{1, 2.5}));
    QVERIFY(twin.isActive());
    // Sharing rows is still an opening for the twin, with its own event and its own signal.
    QCOMPARE(twinOpens, 1);
    QCOMPARE(opened.count(), 1);
    // Only the rows are shared. Moving the twin leaves the source on row 0, and the display format
    // set on the twin's field does not reach the source's.
    twin.next();
    QCOMPARE(twin.recNo(), 1);
    QCOMPARE(source.recNo(), 0);
    QCOMPARE(twin.fieldByName(QStringLiteral("numero")).displayText(), QStringLiteral("2,500"));
    QVERIFY(source.fieldByName(QStringLiteral("numero")).displayFormat().isEmpty());
    QCOMPARE(twin.param(QStringLiteral("piso")), QVariant(1.0));
}

// The source runs with a floor of 0.0 as Float, and each row departs from that in one respect. The
// number 4 arrives after the source's run, so finding it in the twin proves a run of its own.
void QueryTest::twinRunsItsOwnWhenTheyDiffer_data()
{
    QTest::addColumn<QVariant>("floor");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("otherStatement");
    QTest::addColumn<bool>("sourceClosed");
    QTest::addColumn<QList<double>>("expected");
    const auto f = int(Query::ParamType::Float);
    QTest::newRow("another value") << QVariant(2.0) << f << false << false << QList<double>{2.5, 4};
    // Equal in number to the source's floor, but a different parameter type is enough to prevent
    // sharing.
    QTest::newRow("another type") << QVariant(0) << int(Query::ParamType::Integer) << false << false
                                  << QList<double>{1, 2.5, 4};
    // NVL gives both the same rows, yet null and 0 are different values and must not be taken for
    // each other.
    QTest::newRow("null against zero") << QVariant() << f << false << false << QList<double>{1, 2.5, 4};
    QTest::newRow("another statement") << QVariant(0.0) << f << true << false << QList<double>{4, 2.5, 1};
    QTest::newRow("source closed") << QVariant(0.0) << f << false << true << QList<double>{1, 2.5, 4};
}

void QueryTest::twinRunsItsOwnWhenTheyDiffer()
{
    QFETCH(QVariant, floor);
    QFETCH(int, type);
    QFETCH(bool, otherStatement);
    QFETCH(bool, sourceClosed);
    QFETCH(QList<double>, expected);
    clearNumbers();
    insertNumber(1);
    insertNumber(2.5);
    Query source, twin;
    numbersFrom(source, 0.0);
    source.open();
    if (sourceClosed)
        source.close();
    insertNumber(4);
    numbersFrom(twin, floor, Query::ParamType(type));
    // Turns the order round, so 4 comes first. The floor set just before has to survive setSql,
    // because opening with a missing parameter is an error.
    if (otherStatement)
        twin.setSql({twin.statement().replace(QStringLiteral("ORDER BY numero"), QStringLiteral("ORDER BY numero DESC"))});
    twin.openSharing(source);
    QCOMPARE(numbers(twin), expected);
    // The twin's own run must not refresh the source, which keeps its two rows, or none if it was
    // closed.
    QCOMPARE(source.recordCount(), sourceClosed ? 0 : 2);
}

void QueryTest::closingOrReopeningEitherLeavesTheOtherItsRows()
{
    clearNumbers();
    insertNumber(1);
    insertNumber(2.5);
    Query source, twin;
    numbersFrom(source, 0.0);
    numbersFrom(twin, 0.0);
    source.open();
    twin.openSharing(source);

    // The twin has to keep the shared rows alive after the query that fetched them lets go.
    source.close();
    QCOMPARE(source.recordCount(), 0);
    QCOMPARE(numbers(twin), (QList<double>{1, 2.5}));
    QCOMPARE(twin.fieldByName(QStringLiteral("NUMERO")).asFloat(), 1.0);

    // Reopened with a floor of 2, the source holds just 2.5, while the twin keeps the rows of the
    // earlier run.
    source.setParam(QStringLiteral("piso"), 2.0, Query::ParamType::Float);
    source.open();
    QCOMPARE(numbers(source), (QList<double>{2.5}));
    QCOMPARE(numbers(twin), (QList<double>{1, 2.5}));

    // The twin's floor is still 0 and the source ran with 2, so the twin must not take over the
    // source's single row.
    twin.openSharing(source);
    QCOMPARE(numbers(twin), (QList<double>{1, 2.5}));
    twin.close();
    QCOMPARE(twin.recordCount(), 0);
    QVERIFY(!twin.value(0, 0).isValid());
    QCOMPARE(numbers(source), (QList<double>{2.5}));

    insertNumber(3);
    // A plain open runs the statement again and so finds the 3 just inserted.
    twin.open();
    QCOMPARE(numbers(twin), (QList<double>{1, 2.5, 3}));
    // Closing the Database reaches both queries, however they got their rows.
    m_database->close();
    QVERIFY(!twin.isActive());
    QVERIFY(!source.isActive());
}

// Rows worked out in memory: fields by name, values by row, the after-open event and the
// signals a grid listens to, then a statement's rows again after a reopen.
void QueryTest::givenRowsReadAsAStatementsRows()
{
    Query query;
    // Both spies are set up before the first opening, so the counts below cover the whole life of
    // the query.
    QSignalSpy opened(&query, &Query::opened);
    QSignalSpy closed(&query, &Query::closed);
    query.afterOpen = [](Query &q) {
        q.fieldByName(QStringLiteral("peso")).setDisplayFormat(QStringLiteral("#,0.0"));
    };
    // A null that still carries the type double, as a database column would deliver it.
    const QVariant null{QMetaType::fromType<double>()};
    query.openRows({QStringLiteral("DATA"), QStringLiteral("PESO")},
                   {{QDate(2025, 3, 10), 1234.5}, {QDate(2025, 3, 11), null}});
    QVERIFY(query.isActive());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(query.recordCount(), 2);
    QCOMPARE(query.fieldCount(), 2);
    QCOMPARE(query.fieldByName(QStringLiteral("Peso")).displayText(), QStringLiteral("1.234,5"));
    // Finding the second row also moves to it, so the PESO checked next is the null one.
    QVERIFY(query.locate(QStringLiteral("data"), QDate(2025, 3, 11)));
    QVERIFY(query.fieldByName(QStringLiteral("PESO")).isNull());
    QCOMPARE(query.value(0, 0), QVariant(QDate(2025, 3, 10)));
    // Row 2 and column 2 each lie one past the end; both give an invalid value instead of an
    // error.
    QCOMPARE(query.value(2, 0), QVariant());
    QCOMPARE(query.value(0, 2), QVariant());

    // The next results have no PESO, and fieldByName in the handler would throw.
    query.afterOpen = nullptr;
    query.setSql({QStringLiteral("SELECT 7 n FROM dual")});
    // Giving an open query a new statement closes it, with one signal.
    QCOMPARE(closed.count(), 1);
    query.open();
    QCOMPARE(query.fieldCount(), 1);
    QCOMPARE(query.fieldByName(QStringLiteral("n")).asInteger(), 7);
    // Given rows may replace a statement's rows while the query is open. With no rows at all the
    // query is active and empty, which is not the same as closed.
    query.openRows({QStringLiteral("X")}, {});
    QVERIFY(query.isActive());
    QVERIFY(query.isEmpty());
}

QTEST_GUILESS_MAIN(QueryTest)
#include "tst_query.moc"
