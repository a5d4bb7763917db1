// Fitting columns to a grid's width: in proportion, exact to the pixel, within minimums.
#include "ColumnFit.h"

#include <QtTest>

// A table of cases for one function: each row gives widths, minimums, the total to fill and the
// index of a column just resized, or -1 for none.
class ColumnFitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widthsAddUpToTotal_data();
    void widthsAddUpToTotal();
};

void ColumnFitTest::widthsAddUpToTotal_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("minimums");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("fixed");
    QTest::addColumn<QList<int>>("fitted");

    QTest::newRow("stretched in proportion")
        << QList<int>{100, 50, 50} << QList<int>{8, 8, 8} << 400 << -1
        << QList<int>{200, 100, 100};
    QTest::newRow("squeezed in proportion")
        << QList<int>{100, 100} << QList<int>{8, 8} << 100 << -1 << QList<int>{50, 50};
    // The exact edges 33.3, 66.7 and 100 round to 33, 67 and 100, and their differences are 33, 34
    // and 33. Rounding each width alone would give 99.
    QTest::newRow("rounding still adds up")
        << QList<int>{1, 1, 1} << QList<int>{0, 0, 0} << 100 << -1 << QList<int>{33, 34, 33};
    // In proportion the second column would get about 18 of the 200, below its minimum of 50; it
    // takes 50 and the first gets the other 150.
    QTest::newRow("a minimum holds, the others share the rest")
        << QList<int>{100, 10} << QList<int>{8, 50} << 200 << -1 << QList<int>{150, 50};
    // Column 0 keeps its 100, leaving 300 for the two after it.
    QTest::newRow("resized column kept, those after it share")
        << QList<int>{100, 100, 100} << QList<int>{8, 8, 8} << 400 << 0
        << QList<int>{100, 150, 150};
    QTest::newRow("resized last column kept, those before it share")
        << QList<int>{100, 100, 100} << QList<int>{8, 8, 8} << 400 << 2
        << QList<int>{150, 150, 100};
    // The others need 50 each, so 350 cannot be kept in 400 and the resized column drops to 300.
    QTest::newRow("resized column too wide gives way to the others' minimums")
        << QList<int>{350, 100, 100} << QList<int>{8, 50, 50} << 400 << 0
        << QList<int>{300, 50, 50};
    QTest::newRow("a single column fills the width")
        << QList<int>{80} << QList<int>{8} << 300 << -1 << QList<int>{300};
}

void ColumnFitTest::widthsAddUpToTotal()
{
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, minimums);
    QFETCH(int, total);
    QFETCH(int, fixed);
    QFETCH(QList<int>, fitted);
    QCOMPARE(ColumnFit::toTotal(widths, minimums, total, fixed), fitted);
}

QTEST_GUILESS_MAIN(ColumnFitTest)
#include "tst_columnfit.moc"
