/*
 * Checks how bands of given heights are spread over pages, using millimetre figures that can be
 * added by hand. A PageBreaker is given its body limits and callbacks first, then begin() opens
 * page 1, and place() returns the top of each band, breaking first when it does not fit. The
 * callbacks run as pages open and close, which is how headings and page footers get their turn.
 */
#include "PageBreaker.h"

#include <QTest>

// A body from 0 to 100 mm whose every page opens with a 10 mm heading.
class tst_PageBreaker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void place_data();
    void place();
    void breakPageNeedsBody();
    void ensureRoomKeepsBlocksWhole();
    void everyPageIsFinishedOnce();
};

namespace {
constexpr double heading = 10;

void openWithHeading(PageBreaker &breaker)
{
    // The callback must be set before begin(), or page 1 would open without its heading. A heading
    // takes room but does not count as body.
    breaker.setPageStarted([](PageBreaker &b) { b.placeHeading(heading); });
}

QString where(const PageBreaker &breaker, double top)
{
    return QStringLiteral("%1@%2").arg(breaker.pageNumber()).arg(top);
}
}

void tst_PageBreaker::place_data()
{
    QTest::addColumn<QList<double>>("heights");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one band") << QList<double>{20} << QStringList{"1@10"};
    QTest::newRow("exact fit") << QList<double>{45, 45} << QStringList{"1@10", "1@55"};
    QTest::newRow("one millimetre over")
        << QList<double>{45, 45, 1} << QStringList{"1@10", "1@55", "2@10"};
    // 10 + 30.3 + 29.9 + 29.8 is 100 in decimals, though binary sums may stray a little. The third
    // band must still fit, and the 0.1 after it must not.
    QTest::newRow("fractions summing to the body")
        << QList<double>{30.3, 29.9, 29.8, 0.1} << QStringList{"1@10", "1@40.3", "1@70.2", "2@10"};
    // Moving a 120 mm band on would never help, so it stays at 10 on the empty page and the next
    // band breaks.
    QTest::newRow("band taller than a page placed on an empty page")
        << QList<double>{120, 5} << QStringList{"1@10", "2@10"};
    QTest::newRow("band taller than a page after a band")
        << QList<double>{5, 120} << QStringList{"1@10", "2@10"};
}

void tst_PageBreaker::place()
{
    QFETCH(QList<double>, heights);
    QFETCH(QStringList, expected);

    PageBreaker breaker(0, 100);
    openWithHeading(breaker);
    breaker.begin();
    QStringList placed;
    for (double height : heights) {
        // place() may turn the page, so the page number is read only after it returns.
        const double top = breaker.place(height);
        placed.append(where(breaker, top));
    }
    QCOMPARE(placed, expected);
}

void tst_PageBreaker::breakPageNeedsBody()
{
    PageBreaker breaker(0, 100);
    openWithHeading(breaker);
    breaker.begin();

    // Page 1 holds just its heading, so the break is ignored; otherwise repeated breaks would
    // leave empty pages.
    breaker.breakPage();
    QCOMPARE(breaker.pageNumber(), 1);
    breaker.place(5);
    breaker.breakPage();
    QCOMPARE(breaker.pageNumber(), 2);
    QCOMPARE(breaker.position(), heading);
    breaker.breakPage();
    QCOMPARE(breaker.pageNumber(), 2);
}

void tst_PageBreaker::ensureRoomKeepsBlocksWhole()
{
    PageBreaker breaker(0, 100);
    openWithHeading(breaker);
    breaker.begin();
    breaker.place(70);

    // 10 + 70 leaves exactly 20 mm: a block of 20 stays, one of 21 moves on.
    breaker.ensureRoom(20);
    QCOMPARE(breaker.pageNumber(), 1);
    breaker.ensureRoom(21);
    QCOMPARE(breaker.pageNumber(), 2);
    // Nothing of the body on the page yet: a block too tall for any page stays here.
    breaker.ensureRoom(200);
    QCOMPARE(breaker.pageNumber(), 2);
}

void tst_PageBreaker::everyPageIsFinishedOnce()
{
    PageBreaker breaker(0, 100);
    QList<int> finished;
    breaker.setPageFinished([&finished](PageBreaker &b) { finished.append(b.pageNumber()); });
    breaker.begin();
    // Without a heading two 40 mm bands fit a page, so five bands fill pages 1 and 2 and leave one
    // on page 3, still open until finish().
    for (int band = 0; band < 5; ++band)
        breaker.place(40);
    QCOMPARE(finished, (QList<int>{1, 2}));
    breaker.finish();
    breaker.finish();
    QCOMPARE(finished, (QList<int>{1, 2, 3}));
}

QTEST_GUILESS_MAIN(tst_PageBreaker)
#include "tst_pagebreaker.moc"
