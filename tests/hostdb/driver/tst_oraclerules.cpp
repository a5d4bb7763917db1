// Statements with the answer the plant's database gives them: a value, or the error it refuses
// them with. Each row names the rule of Oracle's SQL Reference that decides it.
#include "HostDriver.h"
#include "SqlTranslator.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class OracleRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void verdicts_data();
    void verdicts();
    void groupingAccepted_data();
    void groupingAccepted();
    void decimalSums_data();
    void decimalSums();

private:
    QTemporaryDir m_dir;
    QSqlDatabase m_db;
};

void OracleRulesTest::initTestCase()
{
    QSqlDatabase::registerSqlDriver(QStringLiteral("HOSTDB"),
                                    new QSqlDriverCreator<hostdb::HostDriver>);
    const QString path = m_dir.filePath(QStringLiteral("rules.db"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("HOSTDB"));
    m_db.setDatabaseName(path);
    QVERIFY2(m_db.open(), qPrintable(m_db.lastError().text()));
    // Lots of boxes: ID 3 has no boxes, ID 4 no weight.
    for (const char *sql : {"CREATE TABLE DUAL (DUMMY TEXT)", "INSERT INTO DUAL VALUES ('X')",
                            "CREATE TABLE LOTE (ID INTEGER, PESO NUMBER, CAIXAS NUMBER, TIPO TEXT)",
                            "INSERT INTO LOTE VALUES (1, 58.09, 4, 'A')",
                            "INSERT INTO LOTE VALUES (2, 94.51, 4, 'A')",
                            "INSERT INTO LOTE VALUES (3, 10.5, 0, 'B')",
                            "INSERT INTO LOTE VALUES (4, NULL, 2, 'B')"}) {
        QSqlQuery query(m_db);
        QVERIFY2(query.exec(QString::fromLatin1(sql)), qPrintable(query.lastError().text()));
    }
}

void OracleRulesTest::verdicts_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariant>("value"); // the first row's first column, when it runs
    QTest::addColumn<QString>("code");   // the error's code, when it is refused
    const auto runs = [](const char *rule, const char *statement, const QVariant &value) {
        QTest::newRow(rule) << QString::fromUtf8(statement) << value << QString();
    };
    const auto refused = [](const char *rule, const char *statement, const char *code) {
        QTest::newRow(rule) << QString::fromUtf8(statement) << QVariant()
                            << QString::fromLatin1(code);
    };

    // DECODE: "Oracle evaluates each search value only before comparing it to expr", and a
    // result only when it is returned.
    runs("DECODE: an unchosen result over a row's zero is not evaluated",
         "SELECT DECODE(CAIXAS, 0, 0, PESO / CAIXAS) FROM lote WHERE ID = 3", 0.0);
    runs("DECODE: the chosen result over a row value",
         "SELECT DECODE(CAIXAS, 0, 0, PESO / CAIXAS) FROM lote WHERE ID = 1", 14.5225);
    runs("DECODE: a key expression of the row, unchosen default",
         "SELECT DECODE(CAIXAS - 4, 0, 'x', TO_NUMBER('y')) FROM lote WHERE ID = 2", "x");
    runs("DECODE: an arithmetic first result makes a text default a number",
         "SELECT DECODE(CAIXAS, 4, PESO / CAIXAS, '7,5') FROM lote WHERE ID = 3", 7.5);
    refused("DECODE: the chosen result is evaluated",
            "SELECT DECODE(CAIXAS, 0, PESO / CAIXAS, 0) FROM lote WHERE ID = 3", "ORA-01476");
    runs("CASE: only the chosen THEN is evaluated",
         "SELECT CASE WHEN CAIXAS = 0 THEN -1 ELSE PESO / CAIXAS END FROM lote WHERE ID = 3",
         -1.0);

    // Arithmetic Operators / Nulls: "All ... arithmetic operators return null when given a
    // null operand"; ORA-01476 only for a number over zero.
    runs("Nulls: NULL over zero is null", "SELECT NVL(NULL / 0, -1) FROM dual", -1.0);
    runs("Nulls: a null weight over zero boxes is null",
         "SELECT NVL(PESO / (CAIXAS - 2), -1) FROM lote WHERE ID = 4", -1.0);
    runs("Nulls: a sum over no rows over zero is null",
         "SELECT NVL(SUM(PESO) / 0, -1) FROM lote WHERE ID > 9", -1.0);
    runs("Nulls: an outer join's null sum over a zero count is null",
         "SELECT NVL(SUM(b.PESO) / COUNT(b.ID), -1) FROM lote a "
         "LEFT JOIN lote b ON b.ID = a.ID + 10 WHERE a.ID = 1",
         -1.0);
    refused("Arithmetic Operators: a number over zero", "SELECT 1 / (CAIXAS - 4) FROM lote",
            "ORA-01476");
    runs("Arithmetic Operators: a divisor in parentheses is one operand",
         "SELECT 7 / (1 + 1) FROM dual", 3.5);
    runs("Arithmetic Operators: * and / are of one precedence, left to right",
         "SELECT 1 + 3 * 5 / 2 FROM dual", 8.5);
    runs("Arithmetic Operators: a parenthesized dividend after THEN",
         "SELECT CASE WHEN 1 = 1 THEN (3 + 4) / 2 END FROM dual", 3.5);
    runs("Analytic Functions: an analytic dividend with its window",
         "SELECT SUM(SUM(CAIXAS)) OVER () / 4 FROM lote GROUP BY ID", 2.5);

    // Number Format Models: "Oracle rounds the value to the number of significant digits" the
    // mask holds; NUMBER rounds a decimal half away from zero.
    runs("Number Format Models: a whole half rounds up", "SELECT TO_CHAR(2.5, '0') FROM dual",
         " 3");
    runs("Number Format Models: a negative half rounds away from zero",
         "SELECT TO_CHAR(-2.5, '0') FROM dual", "-3");
    runs("Number Format Models: a mean on a half, as its decimal",
         "SELECT TO_CHAR(PESO / CAIXAS, '00.000') FROM lote WHERE ID = 1", " 14.523");
    runs("Number Format Models: 94,51 kg in 4 boxes",
         "SELECT TO_CHAR(PESO / CAIXAS, '00.000') FROM lote WHERE ID = 2", " 23.628");

    // SELECT, group_by_clause: "Expressions in the GROUP BY clause can contain any columns ...
    // the select list can contain only constants, aggregate functions, the GROUP BY
    // expressions and expressions involving them"; an analytic function works on the groups.
    runs("GROUP BY: an analytic function ordered by an aggregate",
         "SELECT RANK() OVER (ORDER BY SUM(PESO) DESC) FROM lote GROUP BY TIPO ORDER BY TIPO",
         1.0);
    runs("GROUP BY: an analytic sum of sums, its window on a grouped column",
         "SELECT SUM(SUM(PESO)) OVER (ORDER BY TIPO) FROM lote GROUP BY TIPO ORDER BY TIPO",
         152.6);
    runs("GROUP BY: a correlated subquery on a grouped column",
         "SELECT (SELECT COUNT(*) FROM lote x WHERE x.TIPO = l.TIPO) FROM lote l "
         "GROUP BY l.TIPO ORDER BY l.TIPO",
         2.0);
    refused("GROUP BY: an ungrouped column right after WHEN",
            "SELECT CASE WHEN ID > 1 THEN 1 END, COUNT(*) FROM lote GROUP BY TIPO", "ORA-00979");
    refused("GROUP BY: an ungrouped column in an analytic's argument",
            "SELECT TIPO, SUM(PESO) OVER () FROM lote GROUP BY TIPO", "ORA-00979");
    refused("GROUP BY: an ungrouped column in an analytic's window",
            "SELECT RANK() OVER (ORDER BY ID) FROM lote GROUP BY TIPO", "ORA-00979");
    refused("GROUP BY: an ungrouped outer column in a correlated subquery",
            "SELECT TIPO, (SELECT COUNT(*) FROM dual d WHERE d.DUMMY = l.ID) FROM lote l "
            "GROUP BY TIPO",
            "ORA-00979");
    refused("GROUP BY: SELECT * names ungrouped columns", "SELECT * FROM lote GROUP BY ID",
            "ORA-00979");
    refused("Aggregate Functions: nested without GROUP BY", "SELECT MAX(SUM(PESO)) FROM lote",
            "ORA-00978");
    refused("Aggregate Functions: not in WHERE", "SELECT ID FROM lote WHERE SUM(PESO) > 1",
            "ORA-00934");
    refused("Aggregate Functions: not in GROUP BY",
            "SELECT COUNT(*) FROM lote GROUP BY SUM(PESO)", "ORA-00934");
    refused("Analytic Functions: only in the select list and ORDER BY",
            "SELECT ID FROM lote WHERE RANK() OVER (ORDER BY ID) = 1", "ORA-30483");

    // Column aliases: "can be used in the ORDER BY clause but not other clauses in the query".
    runs("Column Aliases: in ORDER BY",
         "SELECT PESO * 2 DOBRO FROM lote WHERE ID = 1 ORDER BY DOBRO", 116.18);
    runs("Column Aliases: an alias that is also a column names the column in WHERE",
         "SELECT NVL(PESO, 0) PESO FROM lote WHERE PESO > 90", 94.51);
    refused("Column Aliases: not in WHERE", "SELECT PESO * 2 DOBRO FROM lote WHERE DOBRO > 1",
            "ORA-00904");
    refused("Column Aliases: not in GROUP BY",
            "SELECT TRUNC(PESO) INTEIRO, COUNT(*) FROM lote GROUP BY INTEIRO", "ORA-00904");
    refused("Column Aliases: not in HAVING",
            "SELECT TIPO, SUM(PESO) TOTAL FROM lote GROUP BY TIPO HAVING TOTAL > 1",
            "ORA-00904");

    // What the engine takes of its own and Oracle's SQL lacks.
    refused("SELECT: FROM is required", "SELECT 1", "ORA-00923");
    refused("SELECT: row_limiting_clause is FETCH FIRST, no LIMIT",
            "SELECT ID FROM lote LIMIT (5)", "ORA-00933");
    refused("SELECT: no LIMIT with a sign", "SELECT ID FROM lote LIMIT -1", "ORA-00933");
    refused("Data Types: TEXT is none of Oracle's", "SELECT CAST(ID AS TEXT) FROM lote",
            "ORA-00902");
    runs("Data Types: CAST to VARCHAR2", "SELECT CAST(ID AS VARCHAR2(10)) FROM lote WHERE ID = 1",
         "1");
    refused("Literals: SQL has no TRUE", "SELECT TRUE FROM dual", "ORA-00904");
    refused("Conditions: a comparison is no select item", "SELECT PESO > 1 FROM lote",
            "ORA-00923");
    refused("Conditions: WHERE takes a condition", "SELECT ID FROM lote WHERE PESO",
            "ORA-00920");
    refused("Conditions: GLOB is no operator", "SELECT ID FROM lote WHERE TIPO GLOB 'A*'",
            "ORA-00920");
    refused("Null Conditions: IS takes NULL", "SELECT ID FROM lote WHERE CAIXAS IS 0",
            "ORA-00908");
    refused("Functions: CHAR is a type, CHR the function", "SELECT CHAR(65) FROM dual",
            "ORA-00936");
    refused("Functions: the engine's version", "SELECT SQLITE_VERSION() FROM dual", "ORA-00904");
    refused("Functions: the engine's JSON", "SELECT JSON_EXTRACT('{}', '$.a') FROM dual",
            "ORA-00904");
    refused("Functions: no PI", "SELECT PI() FROM dual", "ORA-00904");
    refused("Functions: LOG(10, n), no LOG10", "SELECT LOG10(100) FROM dual", "ORA-00904");
    refused("ORDER BY: a position beyond the select list", "SELECT ID FROM lote ORDER BY 5",
            "ORA-01785");
    runs("Functions: GREATEST compares numbers",
         "SELECT GREATEST(PESO, 60, CAIXAS) FROM lote WHERE ID = 1", 60.0);
    runs("Functions: LEAST compares texts", "SELECT LEAST('b', 'a', 'c') FROM dual", "a");
    runs("Functions: GREATEST of a NULL is NULL",
         "SELECT NVL(GREATEST(PESO, 1), -1) FROM lote WHERE ID = 4", -1.0);
}

void OracleRulesTest::verdicts()
{
    QFETCH(QString, statement);
    QFETCH(QVariant, value);
    QFETCH(QString, code);
    QSqlQuery query(m_db);
    const bool ran = query.exec(statement);
    if (!code.isEmpty()) {
        QVERIFY2(!ran, "runs, where Oracle refuses it");
        QCOMPARE(query.lastError().databaseText().section(QLatin1Char(':'), 0, 0), code);
        return;
    }
    QVERIFY2(ran, qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).metaType(), value.metaType());
    QCOMPARE(query.value(0), value);
}

// Grouped queries whose structure Oracle accepts, though the engine lacks the function or the
// grouping they use: the check lets them through to the engine.
void OracleRulesTest::groupingAccepted_data()
{
    QTest::addColumn<QString>("statement");
    QTest::newRow("LISTAGG: its WITHIN GROUP order is the aggregate's own")
        << "SELECT TIPO, LISTAGG(ID, ',') WITHIN GROUP (ORDER BY PESO) FROM lote GROUP BY TIPO";
    QTest::newRow("GROUP BY: ROLLUP groups each of its columns")
        << "SELECT TIPO, ID, SUM(PESO) FROM lote GROUP BY ROLLUP(TIPO, ID)";
    QTest::newRow("GROUP BY: CUBE groups each of its columns")
        << "SELECT TIPO, ID, GROUPING(ID), SUM(PESO) FROM lote GROUP BY CUBE(TIPO, ID)";
    QTest::newRow("GROUP BY: GROUPING SETS group each of their columns")
        << "SELECT TIPO, ID, SUM(PESO) FROM lote GROUP BY GROUPING SETS((TIPO, ID), TIPO, ())";
    QTest::newRow("Aggregate Functions: nested under GROUP BY")
        << "SELECT MAX(SUM(PESO)) FROM lote GROUP BY TIPO";
}

void OracleRulesTest::groupingAccepted()
{
    QFETCH(QString, statement);
    QCOMPARE(hostdb::SqlTranslator::translate(statement).error, QString());
}

// NUMBER is decimal: a sum or a mean is the decimal one, even where the binary sum of the same
// weights falls just below it, so that a mean on a half rounds up. Ten thousand boxes of 0,7 kg
// and one of 0,002 kg (group 1: 7000,002 kg, a mean over 4 of 1750,0005, where a binary sum
// gives 7000,001999998808), and four lots of 0,1, 0,2, 43,57 and 0,3 kg (group 2: 44,17 kg, a
// mean of 11,0425, where a binary sum gives 44,169999999999995 and 11,042499999999999).
void OracleRulesTest::decimalSums_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<double>("value");
    QTest::newRow("SUM of a year's boxes") << "SELECT SUM(PESO) FROM caixa WHERE G = 1" << 7000.002;
    QTest::newRow("their sum over 4") << "SELECT SUM(PESO) / 4 FROM caixa WHERE G = 1" << 1750.0005;
    QTest::newRow("SUM of four lots") << "SELECT SUM(PESO) FROM caixa WHERE G = 2" << 44.17;
    QTest::newRow("AVG of four lots") << "SELECT AVG(PESO) FROM caixa WHERE G = 2" << 11.0425;
    QTest::newRow("SUM over COUNT") << "SELECT SUM(PESO) / COUNT(*) FROM caixa WHERE G = 2"
                                    << 11.0425;
    QTest::newRow("SUM over a sliding window, rows leaving it")
        << "SELECT MAX(S) FROM (SELECT SUM(PESO) OVER (ORDER BY ID ROWS BETWEEN 3 PRECEDING "
           "AND CURRENT ROW) S FROM caixa WHERE G = 2 OR ID < 3)"
        << 44.17;
    QTest::newRow("SUM of sums by group, over the whole")
        << "SELECT SUM(SUM(PESO)) OVER () FROM caixa GROUP BY G" << 7044.172;
    QTest::newRow("whole numbers stay whole") << "SELECT SUM(G) FROM caixa WHERE G = 2" << 8.0;
}

void OracleRulesTest::decimalSums()
{
    QFETCH(QString, statement);
    QFETCH(double, value);
    QSqlQuery query(m_db);
    if (!m_db.tables().contains(QStringLiteral("CAIXA"))) {
        for (const QString &sql :
             {QStringLiteral("CREATE TABLE DIGITO (N INTEGER)"),
              QStringLiteral("INSERT INTO DIGITO SELECT 0 FROM dual UNION ALL SELECT 1 FROM dual "
                             "UNION ALL SELECT 2 FROM dual UNION ALL SELECT 3 FROM dual UNION ALL "
                             "SELECT 4 FROM dual UNION ALL SELECT 5 FROM dual UNION ALL SELECT 6 "
                             "FROM dual UNION ALL SELECT 7 FROM dual UNION ALL SELECT 8 FROM dual "
                             "UNION ALL SELECT 9 FROM dual"),
              QStringLiteral("CREATE TABLE CAIXA (ID INTEGER, G INTEGER, PESO NUMBER)"),
              QStringLiteral("INSERT INTO CAIXA SELECT 10 + a.N * 1000 + b.N * 100 + c.N * 10 "
                             "+ d.N, 1, 0.7 FROM digito a, digito b, digito c, digito d"),
              QStringLiteral("INSERT INTO CAIXA VALUES (1, 1, 0.002)"),
              QStringLiteral("INSERT INTO CAIXA VALUES (2, 1, 0.7)"),
              QStringLiteral("INSERT INTO CAIXA VALUES (3, 2, 0.1)"),
              QStringLiteral("INSERT INTO CAIXA VALUES (4, 2, 0.2)"),
              QStringLiteral("INSERT INTO CAIXA VALUES (5, 2, 43.57)"),
              QStringLiteral("INSERT INTO CAIXA VALUES (6, 2, 0.3)"),
              QStringLiteral("DELETE caixa WHERE ID = 2")})
            QVERIFY2(query.exec(sql), qPrintable(sql + query.lastError().text()));
    }
    QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toDouble(), value);
}

QTEST_GUILESS_MAIN(OracleRulesTest)
#include "tst_oraclerules.moc"
