// The ordering a title click writes into a statement without clause markers.
#include "ToggledOrder.h"

#include <QtTest>

// Each data row stands alone: the direction has to be found in the statement passed in, since no
// earlier click is replayed.
class ToggledOrderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statement_data();
    void statement();
};

void ToggledOrderTest::statement_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("after");

    // The direction is written twice, as the keyword and in a comment behind it. Rows that feed a
    // result back in show it being turned round.
    const QString asc = QStringLiteral(" ASC /* ORDER ASC */");
    const QString desc = QStringLiteral(" DESC /* ORDER DESC */");
    const QString byA = QStringLiteral(" order by \"A\"");
    QTest::newRow("neither keyword")
        << "SELECT a, b FROM t\r\n" << "A" << "SELECT a, b FROM t\r\n" + byA + asc;
    // The rewritten WHERE brings its own leading blank and the old one stays, so every further
    // click adds a blank: two here, then three, then four. The line break after the condition is
    // dropped, while one before the clause stays.
    QTest::newRow("a condition, first click ascends")
        << "SELECT a FROM t WHERE a > 1\r\n" << "A"
        << "SELECT a FROM t  where a > 1" + byA + asc;
    QTest::newRow("second click descends, the condition kept")
        << "SELECT a FROM t  where a > 1" + byA + asc + "\r\n" << "A"
        << "SELECT a FROM t   where a > 1" + byA + desc;
    QTest::newRow("third click ascends again")
        << "SELECT a FROM t   where a > 1" + byA + desc + "\r\n" << "A"
        << "SELECT a FROM t    where a > 1" + byA + asc;
    QTest::newRow("another column starts ascending")
        << "SELECT a, b FROM t  where a > 1" + byA + asc + "\r\n" << "B"
        << "SELECT a, b FROM t   where a > 1 order by \"B\"" + asc;
    // Ordering without the comment does not count as an earlier click, so the same column starts
    // ascending although the statement had it descending.
    QTest::newRow("the statement's own ordering gives way")
        << "SELECT a FROM t\r\nORDER BY a DESC\r\n" << "A" << "SELECT a FROM t\r\n" + byA + asc;
    QTest::newRow("a sub-select's WHERE and ORDER BY stay inside it")
        << "SELECT f.a FROM (SELECT a FROM t WHERE a > 0 ORDER BY a) f WHERE f.a < 9\r\n" << "A"
        << "SELECT f.a FROM (SELECT a FROM t WHERE a > 0 ORDER BY a) f  where f.a < 9" + byA
            + asc;
    QTest::newRow("a select-list sub-select with a WHERE")
        << "SELECT a, (SELECT MAX(c) FROM u WHERE u.a = t.a) m FROM t ORDER BY m\r\n" << "M"
        << "SELECT a, (SELECT MAX(c) FROM u WHERE u.a = t.a) m FROM t  order by \"M\"" + asc;
    // The line break ends the -- comment, so the WHERE after it is the only real keyword.
    QTest::newRow("keywords in texts, quoted names and comments are no keywords")
        << "SELECT 'where' w, \"ORDER BY\" o /* where */ FROM t -- order by x\r\n"
           "WHERE a = 'order by'\r\n"
        << "A"
        << "SELECT 'where' w, \"ORDER BY\" o /* where */ FROM t -- order by x\r\n"
               " where a = 'order by'"
            + byA + asc;
    QTest::newRow("a name holding the keyword is no keyword")
        << "SELECT nowhere FROM t ORDER BY nowhere\r\n" << "NOWHERE"
        << "SELECT nowhere FROM t  order by \"NOWHERE\"" + asc;
    QTest::newRow("keywords in any letter case, over several lines")
        << "select a\r\nfrom t\r\nWhere a > 1\r\nOrder By a\r\n" << "A"
        << "select a\r\nfrom t\r\n where a > 1" + byA + asc;
    // A"B is written as "A""B", as SQL requires inside a quoted name.
    QTest::newRow("a double quote in the name is doubled")
        << "SELECT 1 \"A\"\"B\" FROM dual\r\n" << "A\"B"
        << "SELECT 1 \"A\"\"B\" FROM dual\r\n order by \"A\"\"B\"" + asc;
}

void ToggledOrderTest::statement()
{
    QFETCH(QString, before);
    QFETCH(QString, field);
    QFETCH(QString, after);
    QCOMPARE(ToggledOrder::statement(before, field), after);
}

// Only text is handled, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(ToggledOrderTest)
#include "tst_toggledorder.moc"
