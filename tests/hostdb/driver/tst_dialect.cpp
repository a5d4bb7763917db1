// The embedded database must answer our Oracle statements as Oracle would.
#include "HostDriver.h"

#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

#include <limits>

// Sends Oracle statements through hostdb::HostDriver to a SQLite file and compares values, their
// types and error codes with the expected answers. initTestCase opens the shared connection and
// fills DUAL with one row and LOTE with three, and the data functions take their expected values
// from those rows. LOTE must therefore keep its contents: the tests of failing statements count
// its rows again, and tests that really change data use tables of their own. The last test cuts
// its file short, so it works on a separate file and connection.
class DialectTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void constructs_data();
    void constructs();
    void parameterInTwoCasesBoundOnce();
    void decodeOnParameters_data();
    void decodeOnParameters();
    void decodeTypes_data();
    void decodeTypes();
    void blockOfProceduresAndDelete();
    void failedBlockLeavesDataAsItWas();
    void applicationErrorFromBlock_data();
    void applicationErrorFromBlock();
    void errors_data();
    void errors();
    void datesReachQtAsDateTime();
    void datesOfTheWholeRange_data();
    void datesOfTheWholeRange();
    void datesBeyondTheRangeRefused_data();
    void datesBeyondTheRangeRefused();
    void numberInADateColumnReadsAsANumber();
    void rowsReadInAnyOrder();
    void manyDistinctTextsAndDates();
    void blocks_data();
    void blocks();
    void blockEndsTheHostsTransaction();
    void nonFiniteNumbersRefused_data();
    void nonFiniteNumbersRefused();
    void deepNestingEndsInAnError_data();
    void deepNestingEndsInAnError();
    void fileCutShortWhileReadIsAnError();

private:
    QSqlQuery run(const QString &sql);
    int countRows(const QString &table);
    void fillScratch();

    QTemporaryDir m_dir;
    // The default connection, held open for all the tests. Its queries share one session, so a
    // transaction or a table left behind is seen by the tests that follow.
    QSqlDatabase m_db;
};

void DialectTest::initTestCase()
{
    // Qt takes ownership of the creator, so it is not deleted here.
    QSqlDatabase::registerSqlDriver(QStringLiteral("HOSTDB"),
                                    new QSqlDriverCreator<hostdb::HostDriver>);
    const QString path = m_dir.filePath(QStringLiteral("dialect.db"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // SQLite takes a file of no bytes as an empty database, so nothing has to be written before it
    // is opened.
    file.close();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("HOSTDB"));
    m_db.setDatabaseName(path);
    // The case "USER" expects this name back in capitals.
    m_db.setUserName(QStringLiteral("tester"));
    QVERIFY2(m_db.open(), qPrintable(m_db.lastError().text()));
    run(QStringLiteral("CREATE TABLE DUAL (DUMMY TEXT)"));
    // DUAL must hold exactly one row, or the many statements that select from it would return
    // several.
    run(QStringLiteral("INSERT INTO DUAL VALUES ('X')"));
    run(QStringLiteral("CREATE TABLE LOTE (ID INTEGER, PESO REAL, DATA DATE)"));
    QSqlQuery insert(m_db);
    // The table was created without a schema; the korax_pcp prefix must lead to the same one.
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO korax_pcp.LOTE (ID, PESO, DATA) VALUES (:id, :peso, :data)")));
    // The cases depend on these values. Two rows fall on 15 December and one at midnight on the
    // 16th, the weights add up to 35.75, and 23:59:55 lies between the ends of the two periods
    // tested below.
    const QList<QVariantList> rows{{1, 10.5, QDateTime(QDate(2026, 12, 15), QTime(8, 30))},
                                   {2, 20.0, QDateTime(QDate(2026, 12, 15), QTime(23, 59, 55))},
                                   {3, 5.25, QDateTime(QDate(2026, 12, 16), QTime(0, 0))}};
    for (const QVariantList &row : rows) {
        insert.bindValue(QStringLiteral(":id"), row.at(0));
        insert.bindValue(QStringLiteral(":peso"), row.at(1));
        insert.bindValue(QStringLiteral(":data"), row.at(2));
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
    }
}

// Runs a statement on the shared connection and hands back the query, placed before its first row.
// A failure is recorded by qVerify, which doesn't end the calling test as QVERIFY would.
QSqlQuery DialectTest::run(const QString &sql)
{
    QSqlQuery query(m_db);
    // A set-up that fails fails the test that needed it.
    const bool ran = query.exec(sql);
    QTest::qVerify(ran, "query.exec(sql)",
                   qPrintable(sql + QStringLiteral(": ") + query.lastError().text()), __FILE__, __LINE__);
    return query;
}

// Returns -1 when the count can't be read, a value that no expected number of rows equals.
int DialectTest::countRows(const QString &table)
{
    QSqlQuery q = run(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return q.next() ? q.value(0).toInt() : -1;
}

// Each row pairs a statement with the first value it must return. Numbers are expected as double,
// so a count of three is written 3.0: constructs() compares types too and would refuse an int.
void DialectTest::constructs_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariant>("expected");

    const QDateTime midnight(QDate(2026, 12, 15), QTime(0, 0));
    // In an ordinary comparison NULL equals nothing, so a DECODE turned into plain equality tests
    // would give 'other'.
    QTest::newRow("DECODE matches NULL with NULL")
        << "SELECT DECODE(NULL, 1, 'one', NULL, 'null', 'other') FROM dual" << QVariant("null");
    QTest::newRow("DECODE falls back to its default")
        << "SELECT DECODE(3, 1, 'one', 2, 'two', 'other') FROM dual" << QVariant("other");
    QTest::newRow("DECODE without default gives NULL")
        << "SELECT NVL(DECODE(3, 1, 'one'), 'none') FROM dual" << QVariant("none");
    // The first result sets the type, and a NULL there means text, so the number 5 comes back as
    // "5".
    QTest::newRow("DECODE with a NULL first result is text")
        << "SELECT DECODE(1, 0, NULL, 5) FROM dual" << QVariant("5");
    // TO_NUMBER('x') raises ORA-01722 when it is worked out, so this passes only if the unused
    // default is left alone. errors_data has the opposite case.
    QTest::newRow("DECODE works out only the result it chooses")
        << "SELECT DECODE('A', 'A', 'a', TO_NUMBER('x')) FROM dual" << QVariant("a");
    QTest::newRow("DECODE of a column with a NULL first result is text")
        << "SELECT DECODE(ID, 0, NULL, PESO) FROM lote WHERE ID = 1" << QVariant("10,5");
    QTest::newRow("NVL") << "SELECT NVL(NULL, 5) FROM dual" << QVariant(5.0);
    QTest::newRow("TRUNC of a date with a time")
        << "SELECT TRUNC(TO_DATE('15/12/2026 13:45:10', 'DD/MM/YYYY HH24:MI:SS')) FROM dual"
        << QVariant(midnight);
    // 0.99999 of a day is 86399.136 seconds, and the fraction is dropped: 23:59:59, not midnight
    // of the next day.
    QTest::newRow("TRUNC(d) + 0.99999 is still the same day")
        << "SELECT TO_CHAR(TRUNC(TO_DATE('15/12/2026','DD/MM/YYYY')) + 0.99999, "
           "'DD/MM/YYYY HH24:MI:SS') FROM dual"
        << QVariant("15/12/2026 23:59:59");
    // The cut goes towards zero: -2.75 becomes -2.7, where rounding down would give -2.8.
    QTest::newRow("TRUNC of a number") << "SELECT TRUNC(-2.75, 1) FROM dual" << QVariant(-2.7);
    // The mask keeps a place for the sign, so a positive number begins with a space and a negative
    // one with a minus.
    QTest::newRow("TO_CHAR 7 with 00") << "SELECT TO_CHAR(7, '00') FROM dual" << QVariant(" 07");
    QTest::newRow("TO_CHAR 7 with 09") << "SELECT TO_CHAR(7, '09') FROM dual" << QVariant(" 07");
    QTest::newRow("TO_CHAR -7 with 00") << "SELECT TO_CHAR(-7, '00') FROM dual" << QVariant("-07");
    // Each ID occurs twice and one mask serves them all. The parts are ' 01', ' 03' and '-03', so
    // a text kept from an earlier row and given to the wrong number would show.
    QTest::newRow("TO_CHAR with one mask over rows of repeated values")
        << "SELECT MIN(TO_CHAR(ID, '00')) || MAX(TO_CHAR(ID, '00')) || MAX(TO_CHAR(-ID, '00')) "
           "FROM (SELECT ID FROM lote UNION ALL SELECT ID FROM lote)"
        << QVariant(" 01 03-03");
    // Two digits and the sign's place make a width of three, filled with # when the number doesn't
    // fit.
    QTest::newRow("TO_CHAR overflow") << "SELECT TO_CHAR(123, '00') FROM dual" << QVariant("###");
    QTest::newRow("TO_CHAR of a date")
        << "SELECT TO_CHAR(TO_DATE('05/01/2026', 'DD/MM/YYYY'), 'DD/MM/YYYY') FROM dual"
        << QVariant("05/01/2026");
    // SQLite gives NULL when either side of || is NULL; Oracle treats that side as empty text.
    QTest::newRow("NULL || text") << "SELECT NULL || 'x' FROM dual" << QVariant("x");
    QTest::newRow("number || text, decimal comma")
        << "SELECT '( ' || 1.5 || ' Cx)' FROM dual" << QVariant("( 1,5 Cx)");
    QTest::newRow("concatenation of calls and columns")
        << "SELECT 'Empresa : ' || DECODE(0, 0, '< Todas >', TO_CHAR(7, '00') || ' - ' || DUMMY) "
           "FROM dual"
        << QVariant("Empresa : < Todas >");
    // SQLite keeps empty text and NULL apart, so this equality has to be brought about by the
    // driver.
    QTest::newRow("empty text is NULL")
        << "SELECT CASE WHEN '' IS NULL THEN 'null' ELSE 'text' END FROM dual" << QVariant("null");
    QTest::newRow("COUNT(1) OVER ()")
        << "SELECT COUNT(1) OVER () FROM korax_pcp.lote" << QVariant(3.0);
    // The inner SUM works on each ID and the outer one on all the groups: 10.5 + 20 + 5.25 = 35.75
    // in every row.
    QTest::newRow("SUM(SUM(x)) OVER ()")
        << "SELECT SUM(SUM(PESO)) OVER () FROM lote GROUP BY ID" << QVariant(35.75);
    QTest::newRow("MAX of a call's value") << "SELECT MAX(NVL(PESO, 0)) FROM lote"
                                           << QVariant(20.0);
    // SQLite divides two integers as integers, which would give 3.
    QTest::newRow("division is exact") << "SELECT 7 / 2 FROM dual" << QVariant(3.5);
    // The divisor ends at the 2. Taking 2 * 3 as the divisor would give 2 instead of 18.
    QTest::newRow("the divisor is the next operand alone")
        << "SELECT 12 / 2 * 3 FROM dual" << QVariant(18.0);
    QTest::newRow("divisor in parentheses") << "SELECT 12 / (2 * 3) FROM dual" << QVariant(2.0);
    QTest::newRow("division inside a divisor") << "SELECT 8 / (4 / 2) FROM dual" << QVariant(4.0);
    QTest::newRow("negative divisor") << "SELECT 7 / -2 FROM dual" << QVariant(-3.5);
    QTest::newRow("NULL divisor gives NULL")
        << "SELECT NVL(7 / NULL, -1) FROM dual" << QVariant(-1.0);
    QTest::newRow("zero divisor made NULL by NULLIF")
        << "SELECT NVL(7 / NULLIF(0, 0), -1) FROM dual" << QVariant(-1.0);
    // The divisor reaches to the end of OVER (), past two levels of parentheses: 71.5 / 35.75 is
    // 2, and times 2 gives 4.
    QTest::newRow("analytic divisor with its window")
        << "SELECT 71.5 / SUM(SUM(PESO)) OVER () * 2 FROM lote GROUP BY ID" << QVariant(4.0);
    // SQLite sorts NULL as the smallest value, so without a correction both this case and the next
    // would read the other row first.
    QTest::newRow("ascending order puts NULLs last")
        << "SELECT A FROM (SELECT NULL A FROM dual UNION ALL SELECT 1 FROM dual) ORDER BY A"
        << QVariant(1.0);
    QTest::newRow("descending order puts NULLs first")
        << "SELECT NVL(A, -1) FROM (SELECT NULL A FROM dual UNION ALL SELECT 1 FROM dual) "
           "ORDER BY A DESC"
        << QVariant(-1.0);
    // SQLite's own UPPER changes only the ASCII letters and would leave "ç" and "ã" as they are.
    QTest::newRow("UPPER of accented letters") << "SELECT UPPER('ação') FROM dual" << QVariant("AÇÃO");
    QTest::newRow("SUBSTR beyond the end is NULL")
        << "SELECT NVL(SUBSTR('abc', 5), 'null') FROM dual" << QVariant("null");
    QTest::newRow("USER") << "SELECT user \"USER\" FROM dual" << QVariant("TESTER");
    // SQLite's LIKE ignores the case of ASCII letters by default and would count one row.
    QTest::newRow("LIKE is case-sensitive")
        << "SELECT COUNT(*) FROM dual WHERE 'Abc' LIKE 'a%'" << QVariant(0.0);
    // The end lies 86399.136 seconds into the day. 08:30 and 23:59:55 fall inside, and midnight of
    // the 16th stays out.
    QTest::newRow("period to the last second")
        << "SELECT COUNT(*) FROM lote WHERE DATA BETWEEN TRUNC(TO_DATE('15/12/2026','DD/MM/YYYY')) "
           "AND TRUNC(TO_DATE('15/12/2026','DD/MM/YYYY')) + 0.99999"
        << QVariant(2.0);
    // 0.9999 of a day is 86391.36 seconds, about 23:59:51, so only the row of 08:30 is left.
    QTest::newRow("period to 0.9999 leaves 23:59:55 out")
        << "SELECT COUNT(*) FROM lote WHERE DATA BETWEEN TRUNC(TO_DATE('15/12/2026','DD/MM/YYYY')) "
           "AND TRUNC(TO_DATE('15/12/2026','DD/MM/YYYY')) + 0.9999"
        << QVariant(1.0);
    QTest::newRow("date before 1899 is a date")
        << "SELECT TO_DATE('01/01/1850', 'DD/MM/YYYY') FROM dual"
        << QVariant(QDateTime(QDate(1850, 1, 1), QTime(0, 0)));
    QTest::newRow("TO_CHAR of a date before 1899")
        << "SELECT TO_CHAR(TO_DATE('01/01/1850', 'DD/MM/YYYY'), 'DD/MM/YYYY') FROM dual"
        << QVariant("01/01/1850");
    QTest::newRow("TO_CHAR of the first day of year 1")
        << "SELECT TO_CHAR(TO_DATE('01/01/0001', 'DD/MM/YYYY'), 'DD/MM/YYYY') FROM dual"
        << QVariant("01/01/0001");
    QTest::newRow("last second of 9999")
        << "SELECT TO_DATE('31/12/9999 23:59:59', 'DD/MM/YYYY HH24:MI:SS') FROM dual"
        << QVariant(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    // 1e300 fits no integer type, so positions and lengths of this size have to be limited before
    // they are used as whole numbers. This holds for the two cases after it as well.
    QTest::newRow("SUBSTR from far before the start")
        << "SELECT NVL(SUBSTR('abc', -1e300, 1e300), 'null') FROM dual" << QVariant("null");
    QTest::newRow("SUBSTR from far beyond the end")
        << "SELECT NVL(SUBSTR('abc', 1e300), 'null') FROM dual" << QVariant("null");
    QTest::newRow("SUBSTR longer than any text")
        << "SELECT SUBSTR('abc', 2, 1e300) FROM dual" << QVariant("bc");
    // DIA is only a name for the grouped expression. The check for ungrouped columns must accept
    // it in ORDER BY.
    QTest::newRow("grouped expression under its alias in ORDER BY")
        << "SELECT TRUNC(DATA) DIA, SUM(PESO) FROM lote GROUP BY TRUNC(DATA) ORDER BY DIA"
        << QVariant(QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
    // l.ID and ID are one column, so the select list counts as grouped although the two are
    // spelled differently.
    QTest::newRow("grouped column, qualified on one side only")
        << "SELECT l.ID, SUM(PESO) FROM lote l WHERE ID = 3 GROUP BY ID ORDER BY 1"
        << QVariant(3.0);
    // The constant and the aggregates need no grouping, and ID + 1 matches the key as a whole. In
    // descending order the first key is 3 + 1 = 4.
    QTest::newRow("grouped expression, constants, parameters and aggregates")
        << "SELECT ID + 1, 'x', NVL(SUM(PESO), 0) / COUNT(*) FROM lote "
           "GROUP BY ID + 1 ORDER BY ID + 1 DESC"
        << QVariant(4.0);
    // The COUNT belongs to the subquery and not to the outer groups: 1 + 1 = 2 for the first ID.
    QTest::newRow("subquery beside the groups")
        << "SELECT (SELECT COUNT(*) FROM dual) + ID FROM lote GROUP BY ID ORDER BY ID"
        << QVariant(2.0);
    // Only 15 December has more than one row, so a single group passes HAVING.
    QTest::newRow("HAVING and ORDER BY on aggregates")
        << "SELECT TRUNC(DATA) FROM lote GROUP BY TRUNC(DATA) HAVING COUNT(*) > 1 "
           "ORDER BY SUM(PESO) DESC"
        << QVariant(QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
    QTest::newRow("grouped CASE under its alias")
        << "SELECT CASE WHEN ID > 1 THEN 'b' ELSE 'a' END K, COUNT(*) FROM lote "
           "GROUP BY CASE WHEN ID > 1 THEN 'b' ELSE 'a' END ORDER BY K DESC"
        << QVariant("b");
    // Without GROUP BY the whole table is one group: three rows and a highest ID of 3 give 6.
    QTest::newRow("aggregates alone without GROUP BY")
        << "SELECT COUNT(*) + MAX(ID) FROM lote" << QVariant(6.0);
    // The texts must be read as dates, day first. TRUNC drops the times of day, so both rows of
    // the 15th equal the two ends.
    QTest::newRow("date text compared with a date")
        << "SELECT COUNT(*) FROM lote WHERE TRUNC(DATA) BETWEEN '15/12/2026' AND '15/12/2026'"
        << QVariant(2.0);
}

// Only the first column of the first row is looked at, so a statement whose rows differ must fix
// their order.
void DialectTest::constructs()
{
    QFETCH(QString, statement);
    QFETCH(QVariant, expected);
    QSqlQuery query(m_db);
    QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    // Qt compares 5.0 and "5" as equal: the type is compared on its own.
    QCOMPARE(query.value(0).metaType(), expected.metaType());
    QCOMPARE(query.value(0), expected);
}

// Oracle ignores the case of a parameter's name, so one bound value serves all three spellings: 2
// + 2 + 2 = 6. A spelling left unbound would be NULL and make the whole sum NULL.
void DialectTest::parameterInTwoCasesBoundOnce()
{
    QSqlQuery query(m_db);
    QVERIFY(query.prepare(QStringLiteral("SELECT :Valor + :VALOR + :valor FROM dual")));
    query.bindValue(QStringLiteral(":valor"), 2);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toDouble(), 6.0);
}

void DialectTest::decodeOnParameters_data()
{
    QTest::addColumn<QVariant>("f");
    QTest::addColumn<QVariant>("g");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("A and 1") << QVariant("A") << QVariant(1) << QVariant("x");
    QTest::newRow("A and 2") << QVariant("A") << QVariant(2) << QVariant("y");
    // The first search is the number 1, so the text is converted before it is compared.
    QTest::newRow("A and the text 1 matches the number 1") << QVariant("A") << QVariant("1")
                                                           << QVariant("x");
    // The outer DECODE has matched 'A', so the inner one's missing default gives NULL and the
    // outer default 'z' is not used.
    QTest::newRow("A and 3: no default") << QVariant("A") << QVariant(3) << QVariant();
    QTest::newRow("NULL matches NULL") << QVariant() << QVariant(1) << QVariant("null");
    QTest::newRow("B: the default") << QVariant("B") << QVariant(1) << QVariant("z");
}

// The screen's filters are DECODEs on parameters, which the engine tests once a run.
void DialectTest::decodeOnParameters()
{
    QFETCH(QVariant, f);
    QFETCH(QVariant, g);
    QFETCH(QVariant, expected);
    QSqlQuery query(m_db);
    QVERIFY(query.prepare(QStringLiteral(
        "SELECT DECODE(:F, 'A', DECODE(:G, 1, 'x', 2, 'y'), NULL, 'null', 'z'), "
        "DECODE(:F, 'A', NULL, PESO) FROM lote ORDER BY ID")));
    query.bindValue(QStringLiteral(":F"), f);
    query.bindValue(QStringLiteral(":G"), g);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    // A NULL also turns into an empty string, so whether the value is null is compared on its own.
    QCOMPARE(query.value(0).isNull(), expected.isNull());
    QCOMPARE(query.value(0).toString(), expected.toString());
    // The second DECODE has NULL as its first result and is therefore text: the weight is read as
    // "10,5", with the decimal comma.
    QCOMPARE(query.value(1).toString(), f == QVariant("A") ? QString() : QStringLiteral("10,5"));
    // The parameters stay the same for the run, but the weight must come from each row, here 20
    // after 10.5.
    QVERIFY(query.next());
    QCOMPARE(query.value(1).toString(), f == QVariant("A") ? QString() : QStringLiteral("20"));
}

// Oracle compares DECODE's expression and searches in the type of the first search, and gives
// the result the type of the first result. Each DECODE is run as written on literals (a CASE
// the engine works out once a run), on parameters, and on expressions of parameters (a function
// called for the row).
void DialectTest::decodeTypes_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantMap>("parameters");
    QTest::addColumn<QVariant>("expected");
    const QVariantMap none;
    const auto row = [](const char *name, const char *statement, const QVariantMap &parameters,
                        const QVariant &expected) {
        // The statement is read as Latin-1, so an accented letter in UTF-8 source would arrive
        // garbled; these statements keep to ASCII.
        QTest::newRow(name) << QString::fromLatin1(statement) << parameters << expected;
    };

    // The first search is a number, so '01' becomes 1 and matches.
    row("text against a number search", "SELECT DECODE('01', 1, 'num', 'text') FROM dual", none,
        QVariant("num"));
    // The first search is text, so 1 becomes '1', which differs from '01'.
    row("number against a text search", "SELECT DECODE(1, '01', 'match', 'no') FROM dual", none,
        QVariant("no"));
    row("number against its own text", "SELECT DECODE(1, '1', 'match', 'no') FROM dual", none,
        QVariant("match"));
    // The number 1 sets the type for all the searches, so '2' and '02' both become 2 and match.
    row("later search converted to the first's number",
        "SELECT DECODE('2', 1, 'one', '02', 'two', 'none') FROM dual", none, QVariant("two"));
    row("later number search converted to the first's text",
        "SELECT DECODE(2, '1', 'one', 2, 'two', 'none') FROM dual", none, QVariant("two"));
    // The session writes 2.5 with a decimal comma, and the comparison uses that text.
    row("decimal as the session writes it", "SELECT DECODE(2.5, '2,5', 'x', 'y') FROM dual",
        none, QVariant("x"));
    row("numeric result of a text DECODE is text", "SELECT DECODE(1, 0, 'zero', 5) FROM dual",
        none, QVariant("5"));
    // The first result, 10, makes the DECODE numeric, so the chosen text '20' comes back as a
    // double.
    row("text result of a numeric DECODE is a number",
        "SELECT DECODE(2, 1, 10, '20') FROM dual", none, QVariant(20.0));
    row("text default of a numeric DECODE is a number",
        "SELECT DECODE(3, 1, 10, 2, 15, '7,5') FROM dual", none, QVariant(7.5));
    row("number result of a column DECODE is text",
        "SELECT DECODE(ID, 1, 'um', PESO) FROM lote WHERE ID = 3", none, QVariant("5,25"));

    // From here to the next group the rules above are repeated with bare parameters, whose types
    // are known only when they are bound.
    row("text parameter against a number search", "SELECT DECODE(:S, 1, 'num', 'text') FROM dual",
        {{":S", "01"}}, QVariant("num"));
    row("number parameter against a text search", "SELECT DECODE(:N, '01', 'match', 'no') FROM dual",
        {{":N", 1}}, QVariant("no"));
    row("parameter DECODE's numeric result is text", "SELECT DECODE(:N, 0, 'zero', 5) FROM dual",
        {{":N", 1}}, QVariant("5"));
    row("parameter DECODE's text result is a number", "SELECT DECODE(:N, 1, 10, '20') FROM dual",
        {{":N", 2}}, QVariant(20.0));
    // DUAL has one row, so the join adds none. DUMMY is text, so the weight 10.5 is returned as
    // "10,5".
    row("parameter DECODE's column result takes the first's type",
        "SELECT DECODE(:N, 1, DUMMY, PESO) FROM lote, dual WHERE ID = 1", {{":N", 2}},
        QVariant("10,5"));

    // In this group the value tested is worked out from parameters. Joining 1 and 2 gives the text
    // '12', which becomes a number to meet the search 12.
    row("concatenation against a number search",
        "SELECT DECODE(:A || :B, 12, 'yes', 'no') FROM dual", {{":A", 1}, {":B", 2}},
        QVariant("yes"));
    // '012' is compared as text and keeps its zero. The next case has the same parameters and
    // matches 12 because the text is converted first.
    row("concatenation keeps its leading zero against text",
        "SELECT DECODE(:A || :B, '012', 'yes', 'no') FROM dual", {{":A", 0}, {":B", 12}},
        QVariant("yes"));
    row("concatenation loses its leading zero against a number",
        "SELECT DECODE(:A || :B, 12, 'yes', 'no') FROM dual", {{":A", 0}, {":B", 12}},
        QVariant("yes"));
    row("sum against its text", "SELECT DECODE(:P + 1, '3', 'yes', 'no') FROM dual",
        {{":P", 2}}, QVariant("yes"));
    // The sum is 3, whose text is '3' without padding, so '03' doesn't match.
    row("sum against a padded text", "SELECT DECODE(:P + 1, '03', 'yes', 'no') FROM dual",
        {{":P", 2}}, QVariant("no"));
    row("sum of a text parameter against a number",
        "SELECT DECODE(:P + 1, 3, 'yes', 'no') FROM dual", {{":P", "2"}}, QVariant("yes"));
    row("function of a parameter against a number",
        "SELECT DECODE(SUBSTR(:S, 1, 2), 1, 'yes', 'no') FROM dual", {{":S", "01x"}},
        QVariant("yes"));
    row("function of a parameter against a text",
        "SELECT DECODE(LENGTH(:S), '3', 'yes', 'no') FROM dual", {{":S", "01x"}},
        QVariant("yes"));
    // 2.7 is cut to 2, whose text '2' differs from '02'.
    row("truncated parameter against a padded text",
        "SELECT DECODE(TRUNC(:P), '02', 'yes', 'no') FROM dual", {{":P", 2.7}}, QVariant("no"));
}

void DialectTest::decodeTypes()
{
    QFETCH(QString, statement);
    QFETCH(QVariantMap, parameters);
    QFETCH(QVariant, expected);
    QSqlQuery query(m_db);
    QVERIFY(query.prepare(statement));
    // Statements without parameters have an empty map and run with nothing bound.
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        query.bindValue(it.key(), it.value());
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).metaType(), expected.metaType());
    QCOMPARE(query.value(0), expected);
}

// Checks that a block may mix procedure calls with an ordinary statement and that the calls act on
// the session, since the value set in the block is read back by a later query.
void DialectTest::blockOfProceduresAndDelete()
{
    // Fails if the table exists. Test functions run in the order of their declaration, and those
    // that leave SCRATCH behind through fillScratch come later.
    run(QStringLiteral("CREATE TABLE SCRATCH (A REAL)"));
    run(QStringLiteral("INSERT INTO SCRATCH VALUES (1)"));
    run(QStringLiteral("INSERT INTO SCRATCH VALUES (2)"));
    QSqlQuery block(m_db);
    // One call has an argument and the other has neither arguments nor parentheses. The DELETE
    // leaves out FROM, as Oracle allows.
    QVERIFY(block.prepare(QStringLiteral("BEGIN KORAX.PKG_KORAX.SET_EMPRESA(:empresa);"
                                         "  KORAX.SET_NLS_PARAMETERS; DELETE korax.SCRATCH WHERE A = 1; END;")));
    block.bindValue(QStringLiteral(":EMPRESA"), 7.0);
    QVERIFY2(block.exec(), qPrintable(block.lastError().text()));
    QCOMPARE(countRows(QStringLiteral("SCRATCH")), 1);
    QSqlQuery company = run(QStringLiteral("select KORAX.PKG_KORAX.Get_Empresa EMPRESA from dual"));
    QVERIFY(company.next());
    // The column must carry the alias, whatever expression the call is turned into.
    QCOMPARE(company.record().fieldName(0), QStringLiteral("EMPRESA"));
    QCOMPARE(company.value(0).toDouble(), 7.0);
    run(QStringLiteral("DROP TABLE SCRATCH"));
}

// The DELETE succeeds before TO_NUMBER('abc') fails. The block counts as one statement, so the
// deleted row must come back; later tests need all three.
void DialectTest::failedBlockLeavesDataAsItWas()
{
    QSqlQuery block(m_db);
    QVERIFY(!block.exec(QStringLiteral("BEGIN DELETE lote WHERE ID = 1; "
                                       "INSERT INTO lote (ID) VALUES (TO_NUMBER('abc')); END;")));
    QVERIFY(block.lastError().databaseText().startsWith(QLatin1String("ORA-01722")));
    QCOMPARE(countRows(QStringLiteral("lote")), 3);
}

void DialectTest::applicationErrorFromBlock_data()
{
    QTest::addColumn<QString>("statement");
    // The whole text is compared, not just the code.
    QTest::addColumn<QString>("message");
    QTest::newRow("own text") << "BEGIN RAISE_APPLICATION_ERROR(-20001, 'Lote já expedido.'); END;"
                              << "ORA-20001: Lote já expedido.";
    // The text is an expression that must be joined before it is raised. The DELETE before it must
    // leave no trace, which the test checks by counting LOTE.
    QTest::newRow("after other work, which is undone")
        << "BEGIN DELETE lote WHERE ID = 1; raise_application_error(-20999, 'CTB_ONLINE' || ' falhou'); END;"
        << "ORA-20999: CTB_ONLINE falhou";
    QTest::newRow("keep-errors flag") << "BEGIN RAISE_APPLICATION_ERROR(-20000, 'x', TRUE); END;"
                                      << "ORA-20000: x";
    // The numbers accepted above run from -20000 to -20999. For one outside, the error concerns
    // the call itself and the given text is dropped.
    QTest::newRow("number out of range") << "BEGIN RAISE_APPLICATION_ERROR(-1, 'x'); END;"
                                         << "ORA-21000: error number argument to "
                                            "raise_application_error of -1 is out of range";
    QTest::newRow("no text") << "BEGIN RAISE_APPLICATION_ERROR(-20001); END;"
                             << "PLS-00306: wrong number or types of arguments in call to "
                                "'RAISE_APPLICATION_ERROR'";
}

void DialectTest::applicationErrorFromBlock()
{
    QFETCH(QString, statement);
    QFETCH(QString, message);
    QSqlQuery block(m_db);
    QVERIFY(!block.exec(statement));
    QCOMPARE(block.lastError().databaseText(), message);
    // The native code is the part before the first colon, such as ORA-20001 or PLS-00306.
    QCOMPARE(block.lastError().nativeErrorCode(), message.section(QLatin1Char(':'), 0, 0));
    QCOMPARE(countRows(QStringLiteral("lote")), 3);
}

// Several of these statements are valid in SQLite itself and must still be refused, so that a
// statement which works here does not fail on Oracle.
void DialectTest::errors_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("code");
    QTest::newRow("malformed") << "SELEC * FROM lote" << "ORA-00900";
    QTest::newRow("unknown function") << "SELECT NO_SUCH_FUNCTION(1) FROM lote" << "ORA-00904";
    QTest::newRow("unknown table") << "DELETE no_such_table" << "ORA-00942";
    QTest::newRow("unterminated text") << "SELECT 'abc FROM dual" << "ORA-00900";
    QTest::newRow("outer-join marker") << "SELECT * FROM lote a, dual b WHERE a.ID = b.DUMMY(+)"
                                       << "ORA-00900";
    QTest::newRow("unknown procedure") << "BEGIN KORAX.NO_SUCH_PROC; END;" << "ORA-06550";
    QTest::newRow("schema name alone") << "KORAX." << "ORA-00900";
    QTest::newRow("schema and package names alone") << "korax.pkg_korax." << "ORA-00900";
    QTest::newRow("zero divisor") << "SELECT 1 / 0 FROM dual" << "ORA-01476";
    // Only the row with ID 1 has a zero divisor, and it must fail the whole statement. SQLite
    // gives NULL for a division by zero.
    QTest::newRow("zero divisor in one row") << "SELECT PESO / (ID - 1) FROM lote" << "ORA-01476";
    QTest::newRow("the engine's IFNULL") << "SELECT IFNULL(NULL, 1) FROM dual" << "ORA-00904";
    QTest::newRow("the engine's GROUP_CONCAT")
        << "SELECT GROUP_CONCAT(PESO) FROM lote" << "ORA-00904";
    // SQLite has a MIN of several values that works on one row; Oracle's takes a single argument.
    QTest::newRow("MIN of two values") << "SELECT MIN(PESO, 1) FROM lote" << "ORA-00909";
    QTest::newRow("MAX of two values in a call")
        << "SELECT NVL(MAX(PESO, ID), 0) FROM lote" << "ORA-00909";
    QTest::newRow("LIMIT") << "SELECT PESO FROM lote LIMIT 1" << "ORA-00933";
    // Many number parsers accept "nan" and "inf" as numbers; here both must be refused like any
    // other text.
    QTest::newRow("TO_NUMBER of nan") << "SELECT TO_NUMBER('nan') FROM dual" << "ORA-01722";
    QTest::newRow("the result DECODE chooses") << "SELECT DECODE('B', 'A', 'a', TO_NUMBER('x')) FROM dual"
                                               << "ORA-01722";
    // The first search is a number, so 'A' has to be converted and can't be. The default 'text' is
    // never reached.
    QTest::newRow("DECODE of a text that is no number against a number")
        << "SELECT DECODE('A', 1, 'num', 'text') FROM dual" << "ORA-01722";
    QTest::newRow("DECODE's chosen text that is no number for a numeric first result")
        << "SELECT DECODE(2, 1, 10, 'x') FROM dual" << "ORA-01722";
    // SQLite accepts such a column and takes its value from some row of the group, so the refusal
    // can't be left to it.
    QTest::newRow("column neither grouped nor aggregated")
        << "SELECT ID, SUM(PESO) FROM lote GROUP BY DATA" << "ORA-00979";
    // ID is part of the key, but ID + 1 is not the key ID + 2, and the column alone is not grouped
    // either.
    QTest::newRow("expression over a column that is not grouped")
        << "SELECT ID + 1, COUNT(*) FROM lote GROUP BY ID + 2" << "ORA-00979";
    QTest::newRow("HAVING on a column that is not grouped")
        << "SELECT DATA, SUM(PESO) FROM lote GROUP BY DATA HAVING ID > 1" << "ORA-00979";
    QTest::newRow("ORDER BY a column that is not grouped")
        << "SELECT TRUNC(DATA), SUM(PESO) FROM lote GROUP BY TRUNC(DATA) ORDER BY ID"
        << "ORA-00979";
    // SQLite reads the 1 as the first column of the select list and would run this as GROUP BY ID.
    QTest::newRow("grouped by the column's position, which Oracle takes as a constant")
        << "SELECT ID, COUNT(*) FROM lote GROUP BY 1" << "ORA-00979";
    // DATA is missing from the inner GROUP BY, so the check has to look into subqueries too.
    QTest::newRow("key dropped from an inner GROUP BY")
        << "SELECT * FROM (SELECT ID, DATA, SUM(PESO) S FROM lote GROUP BY ID) x" << "ORA-00979";
    QTest::newRow("inside a CASE")
        << "SELECT CASE WHEN SUM(PESO) > 1 THEN ID END FROM lote GROUP BY DATA" << "ORA-00979";
    // With no GROUP BY at all the code is a different one, ORA-00937.
    QTest::newRow("aggregate beside a column without GROUP BY")
        << "SELECT ID, SUM(PESO) FROM lote" << "ORA-00937";
    QTest::newRow("TO_NUMBER of inf") << "SELECT TO_NUMBER('-inf') FROM dual" << "ORA-01722";
    // SQLite may take an unknown name in double quotes for a text, which would make this a sort by
    // a constant.
    QTest::newRow("quoted name that is no column") << "SELECT * FROM lote ORDER BY \"NADA\"" << "ORA-00904";
}

void DialectTest::errors()
{
    QFETCH(QString, statement);
    QFETCH(QString, code);
    QSqlQuery query(m_db);
    // exec() itself must fail, even where the error appears only while rows are worked out, as in
    // the division by ID - 1.
    QVERIFY(!query.exec(statement));
    QCOMPARE(query.lastError().databaseText().left(9), code);
    // The error carries the statement as it was given, not a form rewritten for SQLite.
    QCOMPARE(query.lastError().driverText(), statement);
    QCOMPARE(countRows(QStringLiteral("lote")), 3);
}

void DialectTest::datesReachQtAsDateTime()
{
    QSqlQuery query(m_db);
    // Covers three sources of a date: a column, a DECODE whose first result is a date, and a
    // function. Each must arrive as a QDateTime, not as the number or text it may be stored as.
    QVERIFY(query.prepare(QStringLiteral(
        "SELECT DATA, DECODE(:FORMATO, 'A', DATA, NULL) AS DIA, SYSDATE AGORA FROM lote WHERE ID = 1")));
    query.bindValue(QStringLiteral(":formato"), QStringLiteral("A"));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    const QDateTime expected(QDate(2026, 12, 15), QTime(8, 30));
    QCOMPARE(query.value(QStringLiteral("DATA")), QVariant(expected));
    QCOMPARE(query.value(QStringLiteral("DIA")), QVariant(expected));
    QCOMPARE(query.value(QStringLiteral("AGORA")).metaType(), QMetaType::fromType<QDateTime>());
    // The clock moves on between the query and this line, hence the five seconds.
    QVERIFY(qAbs(query.value(QStringLiteral("AGORA")).toDateTime().secsTo(QDateTime::currentDateTime())) < 5);
}

// The first and last rows are the two ends of the accepted range; datesBeyondTheRangeRefused_data
// goes one second further on either side.
void DialectTest::datesOfTheWholeRange_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("text");
    // A year before Christ prints without its sign.
    QTest::newRow("first day, 4712 BC") << QDateTime(QDate(-4712, 1, 1), QTime(0, 0))
                                         << "01/01/4712 00:00:00";
    QTest::newRow("year 1") << QDateTime(QDate(1, 1, 1), QTime(12, 0)) << "01/01/0001 12:00:00";
    // One second before the count's zero is a very small negative number of days, and it must keep
    // its own day and time.
    QTest::newRow("day before the day count's start")
        << QDateTime(QDate(1899, 12, 29), QTime(23, 59, 59)) << "29/12/1899 23:59:59";
    QTest::newRow("last second of 9999") << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))
                                          << "31/12/9999 23:59:59";
}

void DialectTest::datesOfTheWholeRange()
{
    QFETCH(QDateTime, date);
    QFETCH(QString, text);
    QSqlQuery query(m_db);
    // The parameter appears twice and is bound once. The first column checks the way to the
    // database and back, the second the formatting.
    QVERIFY(query.prepare(QStringLiteral("SELECT :d, TO_CHAR(:d, 'DD/MM/YYYY HH24:MI:SS') FROM dual")));
    query.bindValue(QStringLiteral(":d"), date);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0), QVariant(date));
    QCOMPARE(query.value(1), QVariant(text));
}

void DialectTest::datesBeyondTheRangeRefused_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::newRow("year 10000") << QDateTime(QDate(10000, 1, 1), QTime(0, 0));
    QTest::newRow("last day of 4713 BC") << QDateTime(QDate(-4713, 12, 31), QTime(23, 59, 59));
}

void DialectTest::datesBeyondTheRangeRefused()
{
    QFETCH(QDateTime, date);
    QSqlQuery query(m_db);
    QVERIFY(query.prepare(QStringLiteral("SELECT :d FROM dual")));
    query.bindValue(QStringLiteral(":d"), date);
    // Preparing succeeds because the value isn't known yet; the range is checked when the
    // statement runs.
    QVERIFY(!query.exec());
    QCOMPARE(query.lastError().databaseText().left(9), QStringLiteral("ORA-01841"));
}

// SQLite columns don't enforce their declared type, so a DATE column may hold any number. One far
// outside the range of dates must be returned as the number it is.
void DialectTest::numberInADateColumnReadsAsANumber()
{
    run(QStringLiteral("CREATE TABLE ODD_DATE (D DATE)"));
    run(QStringLiteral("INSERT INTO ODD_DATE VALUES (1e300)"));
    QSqlQuery query = run(QStringLiteral("SELECT D FROM ODD_DATE"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0), QVariant(1e300));
    run(QStringLiteral("DROP TABLE ODD_DATE"));
}

void DialectTest::rowsReadInAnyOrder()
{
    // Texts of one length that differ, a number column with a null between values, dates.
    QSqlQuery query = run(QStringLiteral(
        "SELECT DECODE(ID, 3, 'AC', 'AB') T, CASE WHEN ID = 2 THEN NULL ELSE PESO END P, DATA "
        "FROM lote ORDER BY ID"));
    // The number of rows is known as soon as the statement has run, before a row is read.
    QCOMPARE(query.size(), 3);
    const QList<QVariantList> expected{
        {QStringLiteral("AB"), 10.5, QDateTime(QDate(2026, 12, 15), QTime(8, 30))},
        {QStringLiteral("AB"), QVariant(QMetaType::fromType<double>()),
         QDateTime(QDate(2026, 12, 15), QTime(23, 59, 55))},
        {QStringLiteral("AC"), 5.25, QDateTime(QDate(2026, 12, 16), QTime(0, 0))}};
    // Jumps to the end, back to the start, forward again and to a row already read, so no value
    // may depend on the row read before it.
    for (const int row : {2, 0, 1, 2}) {
        QVERIFY(query.seek(row));
        for (int column = 0; column < 3; ++column) {
            QCOMPARE(query.value(column), expected.at(row).at(column));
            QCOMPARE(query.value(column).isNull(), expected.at(row).at(column).isNull());
        }
    }
}

// Leaves SCRATCH with the two rows 1 and 2, whatever an earlier test did to it. The tests call it
// first and don't drop the table afterwards.
void DialectTest::fillScratch()
{
    run(QStringLiteral("DROP TABLE IF EXISTS SCRATCH"));
    run(QStringLiteral("CREATE TABLE SCRATCH (A REAL)"));
    run(QStringLiteral("INSERT INTO SCRATCH VALUES (1)"));
    run(QStringLiteral("INSERT INTO SCRATCH VALUES (2)"));
}

void DialectTest::manyDistinctTextsAndDates()
{
    // Thousands of distinct texts and moments, each twice in a row, then again some met early
    // and some met late: every cell reads as written, in any order, twice.
    const int distinct = 6000;
    // 12000 rows in pairs and 1000 that repeat earlier values, 13000 in all.
    const int rows = 2 * distinct + 1000;
    const QDateTime first(QDate(2026, 1, 1), QTime(6, 0));
    auto text = [](int n) { return QStringLiteral("peça %1").arg(n); };
    // Steps of 61 seconds change the minute and the second together. Number 5999 lies 365939
    // seconds on, so the day changes as well.
    auto moment = [&](int n) { return first.addSecs(61LL * n); };
    // Gives the number behind a row's text and moment. Rows 0 and 1 have 0, rows 11998 and 11999
    // have 5999; after that row 12000 has 0 again, row 12001 has 6 and the last one 5994.
    auto source = [&](int row) { return row < 2 * distinct ? row / 2 : (row - 2 * distinct) * 6; };
    run(QStringLiteral("CREATE TABLE MANY (N INTEGER, T VARCHAR2(20), D DATE)"));
    // In one transaction, because otherwise each of the 13000 inserts would be committed to the
    // file on its own.
    QVERIFY(m_db.transaction());
    QSqlQuery insert(m_db);
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO MANY VALUES (:n, :t, :d)")));
    for (int row = 0; row < rows; ++row) {
        insert.bindValue(QStringLiteral(":n"), row);
        insert.bindValue(QStringLiteral(":t"), text(source(row)));
        insert.bindValue(QStringLiteral(":d"), moment(source(row)));
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
    }
    QVERIFY(m_db.commit());
    QSqlQuery query = run(QStringLiteral("SELECT N, T, D FROM MANY ORDER BY N"));
    QCOMPARE(query.size(), rows);
    for (int pass = 0; pass < 2; ++pass) {
        // Backwards, so the repeated values are met before the pairs they repeat. The second pass
        // reads cells that have been read once.
        for (int row = rows - 1; row >= 0; --row) {
            QVERIFY(query.seek(row));
            QCOMPARE(query.value(1), QVariant(text(source(row))));
            QCOMPARE(query.value(2), QVariant(moment(source(row))));
        }
    }
    run(QStringLiteral("DROP TABLE MANY"));
}

void DialectTest::blocks_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("code"); // empty when the block runs
    QTest::addColumn<int>("rowsLeft"); // of the two in SCRATCH

    QTest::newRow("nothing but NULL") << "BEGIN NULL; END;" << "" << 2;
    // The ROLLBACK undoes the DELETE, yet the block itself succeeds and reports no error.
    QTest::newRow("rollback undoes the block's change")
        << "begin delete from scratch; rollback; end;" << "" << 2;
    QTest::newRow("commit keeps the change") << "begin delete scratch where a = 1; commit; end;"
                                             << "" << 1;
    // The first DELETE is undone and the second one stays, so only the row 1 is left.
    QTest::newRow("what follows a rollback runs")
        << "begin delete scratch; rollback; delete scratch where a = 2; end;" << "" << 1;
    // The COMMIT makes the loss of row 1 final. The failure brings back row 2, deleted after it,
    // so one row is left and not two.
    QTest::newRow("a failure after a commit undoes only what followed it")
        << "begin delete scratch where a = 1; commit; delete scratch; "
           "insert into scratch values (to_number('x')); end;"
        << "ORA-01722" << 1;
    QTest::newRow("schema name alone") << "BEGIN KORAX. END;" << "ORA-00900" << 2;
    // The faulty name comes after a valid DELETE, which must have no effect.
    QTest::newRow("package name between statements")
        << "BEGIN DELETE scratch; KORAX.PKG_KORAX.; END;" << "ORA-00900" << 2;
}

void DialectTest::blocks()
{
    QFETCH(QString, block);
    QFETCH(QString, code);
    QFETCH(int, rowsLeft);
    fillScratch();
    QSqlQuery query(m_db);
    QCOMPARE(query.exec(block), code.isEmpty());
    // Without an error the text is empty and so equals the empty code.
    QCOMPARE(query.lastError().databaseText().left(9), code);
    QCOMPARE(countRows(QStringLiteral("scratch")), rowsLeft);
}

// A ROLLBACK in a block ends the transaction begun outside it through Qt. The row 3 goes with it,
// and the two rows from fillScratch stay.
void DialectTest::blockEndsTheHostsTransaction()
{
    fillScratch();
    QVERIFY(m_db.transaction());
    run(QStringLiteral("INSERT INTO scratch VALUES (3)"));
    QSqlQuery block(m_db);
    QVERIFY2(block.exec(QStringLiteral("BEGIN ROLLBACK; END;")), qPrintable(block.lastError().text()));
    // Ended already, as Oracle's would be: committing is no error and brings nothing back.
    QVERIFY2(m_db.commit(), qPrintable(m_db.lastError().text()));
    QCOMPARE(countRows(QStringLiteral("scratch")), 2);
}

// SQLite stores a bound NaN as NULL, so without a check the insert would succeed and lose the
// value unnoticed.
void DialectTest::nonFiniteNumbersRefused_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("inf") << std::numeric_limits<double>::infinity();
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity();
}

void DialectTest::nonFiniteNumbersRefused()
{
    QFETCH(double, value);
    fillScratch();
    QSqlQuery insert(m_db);
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO scratch VALUES (:valor)")));
    insert.bindValue(QStringLiteral(":valor"), value);
    // The bound value is refused when the statement runs, before a row is added, as the count
    // shows.
    QVERIFY(!insert.exec());
    QCOMPARE(insert.lastError().databaseText().left(9), QStringLiteral("ORA-01722"));
    QCOMPARE(countRows(QStringLiteral("scratch")), 2);
}

// Builds statements nested far deeper than a person would write. They may be refused with any
// Oracle code, but they must not bring the process down.
void DialectTest::deepNestingEndsInAnError_data()
{
    QTest::addColumn<QString>("statement");
    const int depth = 50000;
    // Deep enough to exhaust the stack of a walk that recurses once a sign.
    QTest::newRow("unary signs after ||")
        << "SELECT 'a' || " + QStringLiteral("- ").repeated(20 * depth) + "1 FROM dual";
    QTest::newRow("parentheses after ||")
        << "SELECT 'a' || " + QStringLiteral("(").repeated(depth) + "1"
            + QStringLiteral(")").repeated(depth) + " FROM dual";
    // Each level opens with CASE and closes with its own END, so the nesting is correct SQL and
    // only its depth is at fault.
    QTest::newRow("CASE in CASE after ||")
        << "SELECT 'a' || " + QStringLiteral("CASE WHEN 1 = 1 THEN ").repeated(depth) + "'b'"
            + QStringLiteral(" END").repeated(depth) + " FROM dual";
}

void DialectTest::deepNestingEndsInAnError()
{
    QFETCH(QString, statement);
    QSqlQuery query(m_db);
    QVERIFY(!query.exec(statement));
    // Any ORA code will do, since the limit met first may differ from one kind of nesting to
    // another.
    QVERIFY2(query.lastError().databaseText().startsWith(QLatin1String("ORA-")),
             qPrintable(query.lastError().databaseText()));
}

// The file loses its second half while a statement reads it, as a copy cut short by a full
// disk or another program would: the statement fails in the database's words, and the process
// lives on.
void DialectTest::fileCutShortWhileReadIsAnError()
{
    const QString path = m_dir.filePath(QStringLiteral("shrinking.db"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("HOSTDB"), QStringLiteral("fill"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery fill(db);
        // Holds the digits 0 to 9. Joining the table with itself four times gives 10 * 10 * 10 *
        // 10 = 10000 rows.
        QVERIFY(fill.exec(QStringLiteral("CREATE TABLE D (N INTEGER)")));
        for (int n = 0; n < 10; ++n)
            QVERIFY(fill.exec(QStringLiteral("INSERT INTO D VALUES (%1)").arg(n)));
        QVERIFY(fill.exec(QStringLiteral("CREATE TABLE BIG (N INTEGER, T TEXT)")));
        // The four digits make up each number from 0 to 9999 once. The 200 letters beside it bring
        // the table to more than two million bytes.
        QVERIFY2(fill.exec(QStringLiteral(
                     "INSERT INTO BIG SELECT a.N * 1000 + b.N * 100 + c.N * 10 + d.N, "
                     "'%1' FROM D a, D b, D c, D d").arg(QString(200, QLatin1Char('x')))),
                 qPrintable(fill.lastError().text()));
    }
    // Closes the filling connection, whose handle and query ended with the block, so the second
    // connection starts on a finished file.
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    // Makes sure the rows have reached the file; in a small one the cut might take nothing that
    // the scan still needs.
    QVERIFY(QFileInfo(path).size() > 2000000);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("HOSTDB"), QStringLiteral("cut"));
    db.setDatabaseName(path);
    QVERIFY(db.open());
    // The cast holds because the creator registered for HOSTDB in initTestCase makes this type of
    // driver. The handle belongs to the driver and is not closed here.
    sqlite3 *engine = static_cast<hostdb::HostDriver *>(db.driver())->session()->db;
    // CUT_SHORT(n) halves the file when the scan reaches the row n = 100.
    static QString cutPath;
    cutPath = path;
    // SQLite keeps functions per connection, so CUT_SHORT exists on this one alone.
    QCOMPARE(sqlite3_create_function(
                 engine, "CUT_SHORT", 1, SQLITE_UTF8, nullptr,
                 [](sqlite3_context *ctx, int, sqlite3_value **argv) {
                     // Row 100 comes early among 10000, so much of the table is still unread when
                     // its pages disappear.
                     if (sqlite3_value_int(argv[0]) == 100)
                         QFile(cutPath).resize(QFileInfo(cutPath).size() / 2);
                     // 0 for every row, so the WHERE clause keeps them all and the scan goes on
                     // after the cut.
                     sqlite3_result_int(ctx, 0);
                 },
                 nullptr, nullptr),
             SQLITE_OK);
    {
        QSqlQuery query(db);
        // The sum needs every row, so the scan must run into the missing half. The failure has to
        // come as an error from exec().
        QVERIFY(!query.exec(QStringLiteral("SELECT SUM(N) FROM BIG WHERE CUT_SHORT(N) = 0")));
        QVERIFY2(query.lastError().databaseText().startsWith(QLatin1String("ORA-01578")),
                 qPrintable(query.lastError().databaseText()));
    }
    // The query has ended with its block. With the handle dropped as well, the connection can be
    // removed without a warning.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("cut"));
}

// Needs no display, as it starts a QCoreApplication. The moc include after it is required because
// a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(DialectTest)
#include "tst_dialect.moc"
