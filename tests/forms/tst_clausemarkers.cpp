// Editing a statement at its clause markers.
#include "ClauseMarkers.h"

#include <QtTest>

// Feeds statements to ClauseMarkers as lists of lines and compares the results exactly, so the
// order and number of the marker lines count as much as the clauses. Each _data slot fills the
// table over which Qt Test runs the slot it is named after, one run per row.
class ClauseMarkersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lastLine_data();
    void lastLine();
    void orderByLine_data();
    void orderByLine();
    void orderedBy_data();
    void orderedBy();
    void repeatedOrderingKeepsOneClause();
};

void ClauseMarkersTest::lastLine_data()
{
    QTest::addColumn<QStringList>("lines");
    // QFETCH and the streamed values must match the column type exactly; a bare -1 would be an
    // int, hence the casts in the rows.
    QTest::addColumn<qsizetype>("expected");
    QTest::newRow("none") << QStringList{QStringLiteral("SELECT 1 FROM dual")} << qsizetype(-1);
    QTest::newRow("own line") << QStringList{QStringLiteral("SELECT 1 FROM dual"),
                                             QStringLiteral("/* Clausula ORDER BY */")}
                              << qsizetype(1);
    QTest::newRow("inside a line, the last one counts")
        << QStringList{QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("x"),
                       QStringLiteral("  /* Clausula ORDER BY */ -- again"), QStringLiteral("y")}
        << qsizetype(2);
    QTest::newRow("case matters") << QStringList{QStringLiteral("/* clausula order by */")}
                                  << qsizetype(-1);
}

void ClauseMarkersTest::lastLine()
{
    QFETCH(QStringList, lines);
    QFETCH(qsizetype, expected);
    QCOMPARE(ClauseMarkers::lastLine(lines, ClauseMarkers::orderBy()), expected);
}

void ClauseMarkersTest::orderByLine_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "DESCRICAO" << "ORDER BY \"DESCRICAO\"";
    // Doubling turns PESO "L" into PESO ""L"", and the enclosing pair then makes the result end in
    // three quotes.
    QTest::newRow("inner quote doubled") << "PESO \"L\"" << "ORDER BY \"PESO \"\"L\"\"\"";
}

void ClauseMarkersTest::orderByLine()
{
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QCOMPARE(ClauseMarkers::orderByLine(field), expected);
}

void ClauseMarkersTest::orderedBy_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    const QString select = QStringLiteral("SELECT A, B FROM T");
    const QString where = QStringLiteral("/* Clausula WHERE */");
    const QString filter = QStringLiteral("WHERE A > 1");
    const QString order = QStringLiteral("/* Clausula ORDER BY */");
    const QString ordering = QStringLiteral("ORDER BY \"B\"");
    QTest::newRow("no markers") << QStringList{select}
                                << QStringList{select, where, order, ordering};
    // What follows the ORDER BY marker is replaced as a whole: both lines of the old ordering go
    // and one comes back, so six lines become five.
    QTest::newRow("filter kept, ordering replaced")
        << QStringList{select, where, filter, order, QStringLiteral("ORDER BY A,"),
                       QStringLiteral("  C DESC")}
        << QStringList{select, where, filter, order, ordering};
    QTest::newRow("ORDER BY marker alone adds no WHERE marker")
        << QStringList{select, order} << QStringList{select, order, ordering};
}

void ClauseMarkersTest::orderedBy()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QCOMPARE(ClauseMarkers::orderedBy(lines, QStringLiteral("B")), expected);
}

// The second call must find the marker that the first one added; otherwise the clauses would pile
// up.
void ClauseMarkersTest::repeatedOrderingKeepsOneClause()
{
    const QStringList once = ClauseMarkers::orderedBy({QStringLiteral("SELECT A, B FROM T")},
                                                      QStringLiteral("A"));
    const QStringList twice = ClauseMarkers::orderedBy(once, QStringLiteral("B"));
    // The parentheses around the list keep the macro from splitting it at its commas.
    QCOMPARE(twice, (QStringList{QStringLiteral("SELECT A, B FROM T"), ClauseMarkers::where(),
                                 ClauseMarkers::orderBy(), QStringLiteral("ORDER BY \"B\"")}));
    // Ordering by the same field again is a no-op.
    QCOMPARE(ClauseMarkers::orderedBy(twice, QStringLiteral("B")), twice);
}

QTEST_APPLESS_MAIN(ClauseMarkersTest)
#include "tst_clausemarkers.moc"
