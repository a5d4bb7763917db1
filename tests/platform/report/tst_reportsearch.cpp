// Finding a text in the pages as printed: which pages and in what order, the hit to start
// from, going round, reading in slices, and where on the paper each hit lies.
#include "CountedPages.h"
#include "MemoryPipeline.h"
#include "PageModel.h"
#include "Report.h"
#include "ReportSearch.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// One product a page: name at the left, code in the middle, weight as printed at the right.
class tst_ReportSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void pagesOfTheHits_data();
    void pagesOfTheHits();
    void startsAtTheFirstHitFromThePageShown_data();
    void startsAtTheFirstHitFromThePageShown();
    void nextBeforeAnyHitTurnsToTheFirst_data();
    void nextBeforeAnyHitTurnsToTheFirst();
    void nextAndPreviousGoRound();
    void slicesReadPageByPage();
    void pagesAreReadOnce();
    void hitSitsOnItsText_data();
    void hitSitsOnItsText();

private:
    QList<int> pagesOf(const ReportSearch &search) const;

    std::unique_ptr<MemoryPipeline> m_pipeline;
    std::unique_ptr<Report> m_report;
    PageModel m_model;
};

void tst_ReportSearch::init()
{
    m_pipeline = std::make_unique<MemoryPipeline>(
        QStringList{QStringLiteral("NOME"), QStringLiteral("CODIGO"), QStringLiteral("PESO")});
    m_pipeline->addRow({QStringLiteral("COXÃO MOLE"), QStringLiteral("1001"),
                        QStringLiteral("9.272,573")});
    m_pipeline->addRow({QStringLiteral("Coxão duro"), QStringLiteral("1002"),
                        QStringLiteral("272,5")});
    m_pipeline->addRow({QStringLiteral("PICANHA"), QStringLiteral("2001"),
                        QStringLiteral("1.001,000")});
    m_pipeline->addRow({QStringLiteral("MAMINHA"), QStringLiteral("3010"),
                        QStringLiteral("0,000")});
    m_pipeline->addRow({QStringLiteral("ACÉM"), QStringLiteral("1010"), QStringLiteral("72,57")});
    m_report = std::make_unique<Report>(m_pipeline.get());
    m_report->detail().setHeight(250); // one row a page
    m_report->detail().add(
        ReportElement::field(QStringLiteral("NOME")).setGeometry(0, 0, 50, 5));
    m_report->detail().add(ReportElement::field(QStringLiteral("CODIGO"))
                               .setGeometry(60, 0, 30, 5)
                               .setAlignment(Qt::AlignHCenter));
    m_report->detail().add(ReportElement::field(QStringLiteral("PESO"))
                               .setGeometry(100, 0, 40, 5)
                               .setAlignment(Qt::AlignRight));
    m_model = m_report->layout();
    QCOMPARE(m_model.pageCount(), 5);
}

void tst_ReportSearch::cleanup()
{
    m_model = PageModel();
    m_report.reset();
    m_pipeline.reset();
}

QList<int> tst_ReportSearch::pagesOf(const ReportSearch &search) const
{
    QList<int> pages;
    for (int page = 0; page < m_model.pageCount(); ++page) {
        for (int n = int(search.hitsOn(page).size()); n > 0; --n)
            pages.append(page + 1);
    }
    return pages;
}

void tst_ReportSearch::pagesOfTheHits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("pages"); // from 1, a page once for each hit on it

    QTest::newRow("name, without case or accents") << "coxao" << QList<int>{1, 2};
    QTest::newRow("accented as printed") << "ACÉM" << QList<int>{5};
    QTest::newRow("typed with its accent") << "coxão" << QList<int>{1, 2};
    QTest::newRow("code, not the figure with a separator") << "1001" << QList<int>{1};
    QTest::newRow("figure as printed") << "272,5" << QList<int>{1, 2};
    QTest::newRow("thousands separator") << "1.001" << QList<int>{3};
    // "1001", "1002", "2001" once each; "1.001,000" twice, "0,000" once; never overlapping.
    QTest::newRow("every occurrence") << "00" << QList<int>{1, 2, 3, 3, 3, 4};
    QTest::newRow("nowhere") << "fraldinha" << QList<int>{};
    QTest::newRow("empty") << "" << QList<int>{};
}

void tst_ReportSearch::pagesOfTheHits()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, pages);
    ReportSearch search;
    search.setModel(m_model);
    search.start(text, 0);
    search.finish();
    QVERIFY(search.isFinished());
    QCOMPARE(pagesOf(search), pages);
    QCOMPARE(search.count(), pages.size());
    QCOMPARE(search.currentIndex(), pages.isEmpty() ? -1 : 0);
}

void tst_ReportSearch::startsAtTheFirstHitFromThePageShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fromPage"); // from 1
    QTest::addColumn<int>("current");  // from 0
    QTest::addColumn<int>("page");     // of the current hit, from 1

    QTest::newRow("on the page shown") << "00" << 3 << 2 << 3;
    QTest::newRow("past the page shown") << "00" << 4 << 5 << 4;
    QTest::newRow("none past it: the first of all") << "coxao" << 3 << 0 << 1;
}

void tst_ReportSearch::startsAtTheFirstHitFromThePageShown()
{
    QFETCH(QString, text);
    QFETCH(int, fromPage);
    QFETCH(int, current);
    QFETCH(int, page);
    ReportSearch search;
    search.setModel(m_model);
    QSignalSpy turns(&search, &ReportSearch::currentChanged);
    search.start(text, fromPage - 1);
    search.finish();
    QCOMPARE(search.currentIndex(), current);
    QCOMPARE(search.current().page, page - 1);
    QCOMPARE(turns.size(), 1);
}

void tst_ReportSearch::nextBeforeAnyHitTurnsToTheFirst_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fromPage"); // from 1
    QTest::addColumn<int>("current");  // from 0, -1 for none
    QTest::addColumn<int>("page");     // of the current hit, from 1

    // Enter before a slice has read the page of the only hit: that hit is shown, not the next.
    QTest::newRow("the only hit, on the last page") << "acem" << 1 << 0 << 5;
    // Hits before the page shown are passed by; the first of three on it is the one shown.
    QTest::newRow("the first on the page shown") << "00" << 3 << 2 << 3;
    QTest::newRow("none past it: the first of all") << "coxao" << 3 << 0 << 1;
    QTest::newRow("nowhere") << "fraldinha" << 1 << -1 << 0;
}

void tst_ReportSearch::nextBeforeAnyHitTurnsToTheFirst()
{
    QFETCH(QString, text);
    QFETCH(int, fromPage);
    QFETCH(int, current);
    QFETCH(int, page);
    ReportSearch search;
    search.setModel(m_model);
    search.start(text, fromPage - 1);
    QSignalSpy turns(&search, &ReportSearch::currentChanged);
    search.next();
    QCOMPARE(search.currentIndex(), current);
    QCOMPARE(search.current().page, page - 1);
    QCOMPARE(turns.size(), current < 0 ? 0 : 1);
}

void tst_ReportSearch::nextAndPreviousGoRound()
{
    ReportSearch search;
    search.setModel(m_model);
    search.start(QStringLiteral("00"), 0);
    search.readSlice(0);
    QList<int> visited;
    // Never finished by hand: moving on reads the pages it needs.
    for (int step = 0; step < 7; ++step) {
        visited.append(search.current().page + 1);
        search.next();
    }
    QCOMPARE(visited, (QList<int>{1, 2, 3, 3, 3, 4, 1}));
    QCOMPARE(search.currentIndex(), 1);
    search.previous();
    search.previous();
    QCOMPARE(search.currentIndex(), 5);
    QCOMPARE(search.current().page, 3);

    search.start(QStringLiteral("fraldinha"), 0);
    search.next();
    search.previous();
    QCOMPARE(search.currentIndex(), -1);
}

void tst_ReportSearch::slicesReadPageByPage()
{
    ReportSearch search;
    search.setModel(m_model);
    QSignalSpy changes(&search, &ReportSearch::changed);
    search.start(QStringLiteral("00"), 0);
    QCOMPARE(search.count(), 0);
    QVERIFY(!search.isFinished());
    // A slice of no time still reads a page.
    QList<int> counts;
    while (!search.readSlice(0))
        counts.append(search.count());
    counts.append(search.count());
    QCOMPARE(counts, (QList<int>{1, 2, 5, 6, 6}));
    QVERIFY(changes.size() >= 5);
    // Starting over forgets the earlier hits at once.
    search.start(QStringLiteral("acem"), 0);
    QCOMPARE(search.count(), 0);
    search.clear();
    QVERIFY(search.isFinished());
    QCOMPARE(search.count(), 0);
}

void tst_ReportSearch::pagesAreReadOnce()
{
    int reads = 0;
    m_model = CountedPages::counted(m_report->layout(), &reads);
    ReportSearch search;
    search.setModel(m_model);
    // Reading ahead: a page a slice of no time, until every page is at hand.
    QVERIFY(!search.readAhead(0));
    QVERIFY(reads > 0);
    int slices = 1;
    while (!search.readAhead(0))
        ++slices;
    QCOMPARE(slices, 4);
    // Searches after it read no page again.
    const int read = reads;
    for (const char *text : {"coxao", "00", "acem"}) {
        search.start(QString::fromUtf8(text), 0);
        search.finish();
    }
    QCOMPARE(reads, read);
    QCOMPARE(search.count(), 1);
    QVERIFY(search.readAhead(0));

    // New pages are read anew.
    m_model = CountedPages::counted(m_report->layout(), &reads);
    search.setModel(m_model);
    QCOMPARE(search.count(), 0);
    search.start(QStringLiteral("acem"), 0);
    search.finish();
    QVERIFY(reads > read);
    QCOMPARE(search.current().page, 4);
}

void tst_ReportSearch::hitSitsOnItsText_data()
{
    QTest::addColumn<QString>("text"); // a whole printed text, found on page 1
    QTest::addColumn<int>("alignment");

    QTest::newRow("left") << "COXÃO MOLE" << int(Qt::AlignLeft);
    QTest::newRow("centred") << "1001" << int(Qt::AlignHCenter);
    QTest::newRow("right") << "9.272,573" << int(Qt::AlignRight);
}

void tst_ReportSearch::hitSitsOnItsText()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QRectF box;
    for (const PlacedElement &element : m_model.page(0)) {
        if (element.text == text)
            box = element.rect;
    }
    QVERIFY(!box.isEmpty());
    ReportSearch search;
    search.setModel(m_model);
    search.start(text, 0);
    search.finish();
    QCOMPARE(search.count(), 1);
    const QRectF whole = search.rect(search.current());
    QVERIFY(whole.width() > 1 && whole.width() < box.width());
    QVERIFY(whole.top() >= box.top() && whole.height() > 0);
    switch (Qt::Alignment(alignment)) {
    case Qt::AlignRight:
        QVERIFY(qAbs(whole.right() - box.right()) < 0.01);
        break;
    case Qt::AlignHCenter:
        QVERIFY(qAbs(whole.center().x() - box.center().x()) < 0.01);
        break;
    default:
        QVERIFY(qAbs(whole.left() - box.left()) < 0.01);
        break;
    }
    // The last character alone ends where the whole text ends, and is narrower.
    search.start(text.right(1), 0);
    search.finish();
    const QList<ReportSearch::Hit> last = search.hitsOn(0);
    QVERIFY(!last.isEmpty());
    const QRectF lastCharacter = search.rect(last.last());
    QVERIFY(qAbs(lastCharacter.right() - whole.right()) < 0.01);
    QVERIFY(lastCharacter.width() < whole.width());
}

QTEST_MAIN(tst_ReportSearch)
#include "tst_reportsearch.moc"
