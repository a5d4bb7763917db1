// The database and query components on the embedded database.
#include "Database.h"
#include "DatabaseError.h"
#include "Query.h"
#include "TestPlant.h"

#include <QDate>
#include <QLocale>
#include <QSqlQuery>
#include <QtTest>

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

private:
    std::unique_ptr<TestPlant> m_plant;
    std::unique_ptr<Database> m_database;
};

void QueryTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_plant = std::make_unique<TestPlant>(TestPlant::EmptySchema);
}

void QueryTest::init()
{
    m_database = std::make_unique<Database>();
    m_database->setAliasName(QStringLiteral("Data_Base"));
    m_database->setHandle(&m_plant->connection());
}

void QueryTest::cleanup()
{
    m_database.reset();
}

void QueryTest::parameterNamesIgnoreCase()
{
    Query query;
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
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("float") << QVariant(2.5) << int(Query::ParamType::Float) << "2.5";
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
    const QString text = v.metaType() == QMetaType::fromType<QDateTime>()
        ? v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"))
        : v.toString();
    QCOMPARE(text, expected);
}

void QueryTest::missingParameterIsAnError()
{
    Query query;
    query.setSql({QStringLiteral("SELECT :nada FROM dual")});
    QVERIFY_THROWS_EXCEPTION(Error, query.open());
    QVERIFY(!query.isActive());
}

void QueryTest::rowsFieldsAndNavigation()
{
    Query query;
    query.setSql({QStringLiteral("SELECT 1 n, 'a' t FROM dual UNION ALL SELECT 2, 'b' FROM dual "
                                 "ORDER BY 1")});
    query.open();
    QCOMPARE(query.recordCount(), 2);
    QStringList seen;
    for (query.first(); !query.eof(); query.next())
        seen << query.fieldByName(QStringLiteral("t")).asString();
    QCOMPARE(seen, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(!query.findField(QStringLiteral("missing")));
    QVERIFY_THROWS_EXCEPTION(Error, query.fieldByName(QStringLiteral("missing")));
    query.close();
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
    QVERIFY(!query.locate(QStringLiteral("K"), 25));
    QCOMPARE(query.recNo(), 1);
}

// Oracle's driver tells no row count: the rows are counted, then read in any order.
void QueryTest::driverThatCannotCountRows()
{
    {
        QSqlDatabase stock = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stock"));
        stock.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(stock.open());
        Database database;
        database.setAliasName(QStringLiteral("Stock"));
        database.setHandle(&stock);
        Query query;
        query.setDatabaseName(QStringLiteral("Stock"));
        query.setSql({QStringLiteral("SELECT 1 n, 'a' t UNION ALL SELECT 2, 'b' UNION ALL SELECT 3, 'c'")});
        query.open();
        QCOMPARE(query.recordCount(), 3);
        QCOMPARE(query.value(2, 1), QVariant(QStringLiteral("c")));
        QCOMPARE(query.value(0, 0).toInt(), 1);
        QCOMPARE(query.value(1, 1), QVariant(QStringLiteral("b")));
        QVERIFY(!query.value(3, 0).isValid());
        QVERIFY(query.locate(QStringLiteral("T"), QStringLiteral("a")));
        QCOMPARE(query.recNo(), 0);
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
    query.afterOpen = [&calls](Query &q) {
        ++calls;
        q.fieldByName(QStringLiteral("peso")).setDisplayFormat(QStringLiteral("##,###,##0.000"));
    };
    query.setSql({QStringLiteral("SELECT 1234.5 PESO, 7 CAIXAS FROM dual")});
    query.open();
    query.open();
    QCOMPARE(calls, 2);
    QCOMPARE(query.fieldByName(QStringLiteral("PESO")).displayText(), QStringLiteral("1.234,500"));
    QCOMPARE(query.fieldByName(QStringLiteral("CAIXAS")).displayText(), QStringLiteral("7"));
}

void QueryTest::failedStatementCarriesTheDatabaseMessage()
{
    Query query;
    query.setSql({QStringLiteral("SELECT * FROM korax.tabela_inexistente")});
    try {
        query.open();
        QFAIL("no error");
    } catch (const DatabaseError &error) {
        QVERIFY(error.message().startsWith(QLatin1String("ORA-00942")));
        QCOMPARE(error.statement(), QStringLiteral("SELECT * FROM korax.tabela_inexistente"));
    }
}

void QueryTest::aliasIgnoresCase()
{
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
    m_database->close();
    QVERIFY(!query.isActive());
    QVERIFY(!m_database->connected());
    QVERIFY(m_plant->connection().isOpen());
    QSqlQuery stillThere(m_plant->connection());
    QVERIFY(stillThere.exec(QStringLiteral("SELECT 1 FROM dual")));
}

void QueryTest::paramsReplacedOnlyWhileClosed()
{
    QVERIFY_THROWS_EXCEPTION(Error, m_database->setParams({QStringLiteral("A=1")}));
    m_database->setHandle(nullptr);
    m_database->setParams({QStringLiteral("LANGUAGE=2"), QStringLiteral("NOTE=one\r\ntwo=2")});
    QCOMPARE(m_database->param(QStringLiteral("language")), QStringLiteral("2"));
    QCOMPARE(m_database->params().size(), 3);
    QCOMPARE(m_database->param(QStringLiteral("TWO")), QStringLiteral("2"));
    QVERIFY(m_database->param(QStringLiteral("missing")).isNull());
}

void QueryTest::ownConnectionRunsAfterConnect()
{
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
    QCOMPARE(connects, 1);
    QCOMPARE(first.fieldByName(QStringLiteral("U")).asString(), QStringLiteral("MARIA"));
    m_database->close();
    QVERIFY(!m_database->connected());
}

QTEST_GUILESS_MAIN(QueryTest)
#include "tst_query.moc"
