/*
 * Drives the report viewer, its thumbnails and its search on a small report built anew for each
 * test. A pipeline of three rows feeds a report, and the viewer generates the pages from it. The
 * tests then zoom, turn pages, scroll and send wheel events, and compare the page's rectangle, the
 * page number and the emitted signals with worked-out values. Thumbnails and search work on the
 * same viewer and its page model, so a change in one is looked for in the others. The last test
 * reads the pixels of the drawn page.
 */
#include "CountedPages.h"
#include "MemoryPipeline.h"
#include "Report.h"
#include "ReportSearch.h"
#include "ReportThumbnails.h"
#include "ReportViewer.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

// A viewer of 700 by 500 pixels showing an A4 report of three pages.
class tst_ReportViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and before each data row, so zoom, page and any wheel movement left
    // over start afresh.
    void init();
    void cleanup();
    void zoom_data();
    void zoom();
    void navigationSignalsEveryChange();
    void scrollingWithinAPage();
    void thumbnailsTurnTheViewer();
    void thumbnailsDrawOnlyWhatIsAskedFor();
    void wheel_data();
    void wheel();
    void searchTurnsToItsHitAndMarksIt();

private:
    void turnWheel(int delta);

    MemoryPipeline *m_pipeline = nullptr;
    Report *m_report = nullptr;
    ReportViewer *m_viewer = nullptr;
};

void tst_ReportViewer::init()
{
    m_pipeline = new MemoryPipeline({QStringLiteral("NAME")});
    for (int row = 0; row < 3; ++row)
        m_pipeline->addRow({QStringLiteral("row %1").arg(row + 1)});
    m_report = new Report(m_pipeline);
    // A4 is 297 mm high, so a detail of 250 leaves room for one row on a page: three rows make the
    // three pages the tests count on.
    m_report->detail().setHeight(250);
    m_report->detail().add(ReportElement::field(QStringLiteral("NAME")).setGeometry(0, 0, 50, 5));
    m_viewer = new ReportViewer;
    m_viewer->resize(700, 500);
    m_viewer->show();
    // The tests compare with the viewport's size, so the window has to be on the screen before
    // they measure it.
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer));
    m_viewer->setReport(m_report);
    m_viewer->generate();
}

void tst_ReportViewer::cleanup()
{
    // Deleted in the reverse order of creation: the viewer was given the report, and the report
    // was given the pipeline.
    delete m_viewer;
    delete m_report;
    delete m_pipeline;
}

// A percentage of 0 marks the rows that choose a fitting mode; the others go through
// setZoomPercentage.
void tst_ReportViewer::zoom_data()
{
    QTest::addColumn<ReportViewer::ZoomSetting>("setting");
    QTest::addColumn<int>("percentage");

    QTest::newRow("page width") << ReportViewer::ZoomSetting::PageWidth << 0;
    QTest::newRow("whole page") << ReportViewer::ZoomSetting::WholePage << 0;
    QTest::newRow("100%") << ReportViewer::ZoomSetting::Percentage << 100;
    QTest::newRow("50%") << ReportViewer::ZoomSetting::Percentage << 50;
}

void tst_ReportViewer::zoom()
{
    QFETCH(ReportViewer::ZoomSetting, setting);
    QFETCH(int, percentage);

    if (percentage > 0)
        m_viewer->setZoomPercentage(percentage);
    else
        m_viewer->setZoomSetting(setting);
    // For the percentage rows this also checks that setting a percentage switches the mode by
    // itself.
    QCOMPARE(m_viewer->zoomSetting(), setting);

    const QSize area = m_viewer->viewport()->size();
    const QRect page = m_viewer->pageRect();
    // An inch is 25.4 mm. At 96 dots per inch this gives about 3.78 pixels per mm, so the 210 mm
    // of an A4 width at 50% take about 397 pixels.
    const double screenPixelsPerMm = m_viewer->logicalDpiX() / 25.4;
    switch (setting) {
    case ReportViewer::ZoomSetting::PageWidth:
        // 30 pixels of surround either side.
        QVERIFY(qAbs(page.width() - (area.width() - 60)) <= 1);
        // Fitted to the width, an upright A4 page is taller than this viewport, which
        // scrollingWithinAPage relies on.
        QVERIFY(page.height() > area.height());
        break;
    case ReportViewer::ZoomSetting::WholePage:
        QVERIFY(qAbs(page.height() - (area.height() - 60)) <= 1);
        // Here the height sets the scale, so the width falls short of the room between the
        // surrounds.
        QVERIFY(page.width() < area.width() - 60);
        QCOMPARE(page.top(), 30);
        break;
    case ReportViewer::ZoomSetting::Percentage:
        QVERIFY(qAbs(page.width() - 210 * screenPixelsPerMm * percentage / 100) <= 1);
        QCOMPARE(m_viewer->zoomPercentage(), percentage);
        break;
    }
    // The percentage is worked back from the drawn width, so it holds in the fitting modes too: a
    // page 640 pixels wide at 96 dots per inch reads as 81.
    QCOMPARE(m_viewer->zoomPercentage(),
             qRound(page.width() / 210.0 / screenPixelsPerMm * 100));
}

void tst_ReportViewer::navigationSignalsEveryChange()
{
    QCOMPARE(m_viewer->pageCount(), 3);
    QCOMPARE(m_viewer->currentPage(), 1);
    QCOMPARE(m_viewer->statusText(), QStringLiteral("Página 1 de 3"));
    // The spies are set up after the report is generated, so they count the moves below and
    // nothing of the set-up.
    QSignalSpy pages(m_viewer, &ReportViewer::pageChanged);
    QSignalSpy status(m_viewer, &ReportViewer::statusChanged);

    m_viewer->nextPage();
    m_viewer->lastPage();
    // Already on the last page: no move and no signal. The previousPage on page 1 further down is
    // the same case.
    m_viewer->nextPage();
    m_viewer->previousPage();
    m_viewer->firstPage();
    m_viewer->previousPage();
    m_viewer->gotoPage(3);
    // A number past the end leaves the viewer on page 3 without a signal, whereas 0 takes it to
    // page 1.
    m_viewer->gotoPage(99);
    m_viewer->gotoPage(0);

    QList<int> shown;
    for (const QList<QVariant> &signal : std::as_const(pages))
        shown.append(signal.first().toInt());
    // Nine calls, six changes: the two steps past an end and the jump to 99 are missing from the
    // list.
    QCOMPARE(shown, (QList<int>{2, 3, 2, 1, 3, 1}));
    QCOMPARE(status.size(), 6);
    QCOMPARE(status.last().first().toString(), QStringLiteral("Página 1 de 3"));
}

void tst_ReportViewer::scrollingWithinAPage()
{
    m_viewer->setZoomSetting(ReportViewer::ZoomSetting::PageWidth);
    const int viewportHeight = m_viewer->viewport()->height();
    QVERIFY(m_viewer->isAtPageTop());
    QCOMPARE(m_viewer->pageRect().top(), 30);

    m_viewer->scrollToPageBottom();
    QVERIFY(m_viewer->isAtPageBottom());
    // Being at the top and at the bottom exclude each other here because the page is taller than
    // the viewport.
    QVERIFY(!m_viewer->isAtPageTop());
    // The page's last pixel row sits 30 pixels above the viewport's bottom.
    QCOMPARE(m_viewer->pageRect().bottom() + 1 + 30, viewportHeight);

    QScrollBar *bar = m_viewer->verticalScrollBar();
    const int bottom = bar->value();
    m_viewer->scrollLines(-2);
    // A negative count scrolls up, one single step of the bar for each line.
    QCOMPARE(bar->value(), bottom - 2 * bar->singleStep());
    QVERIFY(!m_viewer->isAtPageBottom());
    // Far more than the page holds: the scroll stops at the top and does not turn to another page.
    m_viewer->scrollPages(-100);
    QVERIFY(m_viewer->isAtPageTop());

    m_viewer->scrollToPageBottom();
    m_viewer->nextPage();
    // The position is set explicitly after the page turn, so the test does not depend on where
    // nextPage leaves the scroll bar.
    m_viewer->scrollToPageTop();
    QCOMPARE(m_viewer->currentPage(), 2);
    QCOMPARE(m_viewer->pageRect().top(), 30);
}

void tst_ReportViewer::thumbnailsTurnTheViewer()
{
    ReportThumbnails thumbnails(m_viewer);
    QCOMPARE(thumbnails.count(), 3);
    QCOMPARE(thumbnails.currentRow(), 0);

    // Thumbnail rows count from 0 and pages from 1, so row 2 is page 3. The link works both ways:
    // the viewer's step back moves the current row to 1.
    thumbnails.setCurrentRow(2);
    QCOMPARE(m_viewer->currentPage(), 3);
    m_viewer->previousPage();
    QCOMPARE(thumbnails.currentRow(), 1);
}

void tst_ReportViewer::thumbnailsDrawOnlyWhatIsAskedFor()
{
    int reads = 0;
    m_viewer->generate();
    // The viewer's own model is wrapped so that reading through it raises the counter; the
    // thumbnails made below take their pages from the wrapped one.
    m_viewer->setPageModel(CountedPages::counted(m_viewer->pageModel(), &reads));
    const int shown = reads; // the viewer's own page

    ReportThumbnails thumbnails(m_viewer);
    QCOMPARE(thumbnails.count(), 3);
    // Filling the list reads nothing; a page is read when its picture is first asked for.
    QCOMPARE(reads, shown);
    const QPixmap third = thumbnails.picture(2);
    QCOMPARE(third.width(), ReportThumbnails::thumbnailWidth);
    QCOMPARE(reads, shown + 1);
    thumbnails.picture(2);
    // The second request for the same picture is answered without another read.
    QCOMPARE(reads, shown + 1);
}

// Sends one wheel event to the middle of the viewport. The delta is in eighths of a degree, 120 to
// a usual notch, and negative turns down; the pixel delta stays empty, as with a plain mouse
// wheel.
void tst_ReportViewer::turnWheel(int delta)
{
    const QPointF at = m_viewer->viewport()->rect().center();
    QWheelEvent event(at, m_viewer->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Delivered before the call returns, so the caller can check the page at once.
    QApplication::sendEvent(m_viewer->viewport(), &event);
}

void tst_ReportViewer::wheel_data()
{
    QTest::addColumn<ReportViewer::ZoomSetting>("setting");
    QTest::addColumn<QList<int>>("deltas"); // turned one after the other, from page 2
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("scrolled");

    const auto whole = ReportViewer::ZoomSetting::WholePage;
    QTest::newRow("whole page: a notch down") << whole << QList<int>{-120} << 3 << false;
    QTest::newRow("whole page: a notch up") << whole << QList<int>{120} << 1 << false;
    // Three notches in one event from page 2 would pass the end; the viewer stops on page 3.
    QTest::newRow("whole page: past the last page") << whole << QList<int>{-360} << 3 << false;
    // Two events of -60 make one notch of -120 and turn a single page, so the viewer has to keep
    // the remainder between events.
    QTest::newRow("whole page: half notches add up") << whole << QList<int>{-60, -60} << 3
                                                     << false;
    QTest::newRow("whole page: a half notch alone") << whole << QList<int>{-60} << 2 << false;
    QTest::newRow("page width: scrolls within the page")
        << ReportViewer::ZoomSetting::PageWidth << QList<int>{-120} << 2 << true;
}

void tst_ReportViewer::wheel()
{
    QFETCH(ReportViewer::ZoomSetting, setting);
    QFETCH(QList<int>, deltas);
    QFETCH(int, page);
    QFETCH(bool, scrolled);
    m_viewer->setZoomSetting(setting);
    m_viewer->gotoPage(2);
    for (int delta : deltas)
        turnWheel(delta);
    QCOMPARE(m_viewer->currentPage(), page);
    // A whole page fits the viewport and stays at its top; in page width the notch moves the bar
    // and leaves the page number alone.
    QCOMPARE(!m_viewer->isAtPageTop(), scrolled);
}

void tst_ReportViewer::searchTurnsToItsHitAndMarksIt()
{
    m_viewer->setZoomPercentage(150);
    ReportThumbnails thumbnails(m_viewer);
    // Pictures taken before the search exists serve as the unmarked state for the comparisons
    // below.
    const QImage plainFirst = thumbnails.picture(0).toImage();
    const QImage plainThird = thumbnails.picture(2).toImage();
    ReportSearch search;
    // The viewer and the spy are in place before the search starts, so that its hit finds them
    // listening.
    m_viewer->setSearch(&search);
    QSignalSpy marks(m_viewer, &ReportViewer::marksChanged);
    search.setModel(m_viewer->pageModel());
    search.start(QStringLiteral("row 3"), 0);
    // Brings the search to its end, as the checks follow straight away.
    search.finish();
    QCOMPARE(m_viewer->currentPage(), 3);
    QCOMPARE(thumbnails.currentRow(), 2);
    QVERIFY(!marks.isEmpty());
    // The mark is drawn on the page's picture only; the text stays on the paper.
    QCOMPARE(thumbnails.picture(0).toImage(), plainFirst);
    QVERIFY(thumbnails.picture(2).toImage() != plainThird);
    // On the screen, the current hit is marked in orange on the white paper.
    const QImage screen = m_viewer->viewport()->grab().toImage();
    const QRect page = m_viewer->pageRect();
    // Pixels per millimetre as drawn, from the page's 210 mm. The hit comes in millimetres from
    // the page's corner, so it is scaled and then moved by the page's place in the viewport.
    const double scale = page.width() / 210.0;
    const QRectF mm = search.rect(search.current());
    const QRect hit = QRectF(page.topLeft() + mm.topLeft() * scale, mm.size() * scale).toRect();
    QVERIFY(page.contains(hit));
    int marked = 0;
    for (int y = hit.top(); y <= hit.bottom(); ++y) {
        for (int x = hit.left(); x <= hit.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            // The comparison adds 1 for an orange pixel and 0 for another: strong red, middling
            // green, little blue.
            marked += c.red() > 200 && c.green() > 100 && c.green() < 200 && c.blue() < 100;
        }
    }
    // A third of the area is enough, since the letters and their softened edges cover part of the
    // mark.
    QVERIFY2(marked > hit.width() * hit.height() / 3, qPrintable(QString::number(marked)));
    QCOMPARE(screen.pixelColor(page.topLeft() + QPoint(1, 1)), QColor(Qt::white));
    m_viewer->setSearch(nullptr);
    // Taking the search away has to redraw the thumbnail without its mark.
    QCOMPARE(thumbnails.picture(2).toImage(), plainThird);
}

QTEST_MAIN(tst_ReportViewer)
#include "tst_reportviewer.moc"
