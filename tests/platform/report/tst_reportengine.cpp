/*
 * Runs whole reports from rows in memory to laid-out pages and compares the text, positions and
 * page counts. Rows go into a MemoryPipeline, a Report reads them through its bands, groups and
 * totals, and layout() returns a PageModel whose pages hold placed elements. Most cases start from
 * SmallReport, whose sizes let page breaks be counted by hand; the memo and sample cases build
 * their own report where they need other columns. Bands, totals, handlers and the number of passes
 * must be set before layout() is called.
 */
#include "MemoryPipeline.h"
#include "Report.h"
#include "TextMeasure.h"

#include <QFile>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTest>

using Style = ReportElement::FontStyle;

// Small pages whose breaks can be worked out by hand: 100 by 60 mm, 5 mm margins, a 10 mm
// page header and a 5 mm page footer leave 35 mm of body, room for seven 5 mm bands.
class SmallReport
{
public:
    // The rows may be shorter than the five columns: many cases leave out FAMILY, which then
    // prints as nothing.
    explicit SmallReport(const QList<QVariantList> &rows)
        : pipeline({QStringLiteral("GROUP"), QStringLiteral("NAME"), QStringLiteral("BOXES"),
                    QStringLiteral("WEIGHT"), QStringLiteral("FAMILY")})
        , report(&pipeline)
    {
        for (const QVariantList &row : rows)
            pipeline.addRow(row);
        report.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        report.setPaperSize(QSizeF(100, 60));
        report.setMargins(QMarginsF(5, 5, 5, 5));
        report.pageHeader().setHeight(10);
        report.pageHeader().add(text("Title", 0));
        report.pageFooter().setHeight(5);
        // The only element of the page footer, so it comes last on a page; the page-count tests
        // read it with last(). Another element added after it would break them.
        report.pageFooter().add(
            ReportElement::variable(ReportElement::Variable::PageNumberOfCount,
                                    QStringLiteral("Pag.: %1 de %2"))
                .setGeometry(0, 0, 90, 5));
        report.detail().setHeight(5);
        report.detail().add(ReportElement::field(QStringLiteral("NAME")).setGeometry(0, 0, 40, 5));
        report.detail().add(ReportElement::field(QStringLiteral("BOXES"))
                                .setGeometry(40, 0, 20, 5).setPattern(QStringLiteral("#,0")));
    }

    static ReportElement text(const char *text, double left)
    {
        // Captions hold accented letters such as "Média", so the bytes have to be read as UTF-8.
        return ReportElement::text(QString::fromUtf8(text)).setGeometry(left, 0, 30, 5);
    }

    // Groups nest in the order they are added, the first being the outermost. The total is named
    // after the group, "groupBoxes" for "group", and has the group as its scope, so it starts from
    // zero whenever the group does. The reference returned belongs to the report and lets a caller
    // adjust the bands.
    ReportGroup &addGroup(const QString &name, const QString &field)
    {
        ReportGroup &group = report.addGroup(name, field);
        group.header().setHeight(5);
        group.header().add(text("Group:", 0));
        group.header().add(ReportElement::field(field).setGeometry(30, 0, 30, 5));
        group.footer().setHeight(5);
        group.footer().add(text("Total", 0));
        report.addTotal(name + QStringLiteral("Boxes"), QStringLiteral("BOXES"), name);
        group.footer().add(ReportElement::total(name + QStringLiteral("Boxes"))
                               .setGeometry(40, 0, 20, 5).setPattern(QStringLiteral("#,0")));
        return group;
    }

    void addSummary()
    {
        // Without a group name the total runs over the whole report and does not restart at a
        // group.
        report.addTotal(QStringLiteral("allBoxes"), QStringLiteral("BOXES"));
        report.summary().setHeight(5);
        report.summary().add(text("Total Geral", 0));
        report.summary().add(ReportElement::total(QStringLiteral("allBoxes"))
                                 .setGeometry(40, 0, 20, 5).setPattern(QStringLiteral("#,0")));
    }

    // Declared before the report, which is built on its address: members are constructed in this
    // order and destroyed in reverse, so the report does not outlive its rows.
    MemoryPipeline pipeline;
    Report report;
};

class tst_ReportEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arialResolvesToLiberationSans();
    void groupRunningOntoANewPage();
    void groupStartingNewPages();
    void averagesFromTheBandsOwnTotals_data();
    void averagesFromTheBandsOwnTotals();
    void pageCount_data();
    void pageCount();
    void chainedReportsNumberTheirPagesOn_data();
    void chainedReportsNumberTheirPagesOn();
    void hiddenBandTakesNoSpace_data();
    void hiddenBandTakesNoSpace();
    void memoWrapsAtWords();
    void memoRunsOnOverPageBreaks();
    void autoWidthKeepsItsAnchoredEdge_data();
    void autoWidthKeepsItsAnchoredEdge();
    void sampleGroupReport();
    void pagesLaidOutInAnyOrder();
    void aPageIsReadWithoutWalkingTheRows();
    void countingHearsOfEveryRowOfEverySection();
    void stoppedCountLeavesTheBandsAsTheyWere();
};

namespace {
// Rows numbered from 1 with box counts rising from firstBoxes: rowsOf("B", 2, 10) gives B1 with 10
// boxes and B2 with 11. Each weighs 1.0 and has no FAMILY value.
QList<QVariantList> rowsOf(const QString &group, int count, int firstBoxes = 1)
{
    QList<QVariantList> rows;
    for (int index = 0; index < count; ++index) {
        rows.append({group, QStringLiteral("%1%2").arg(group).arg(index + 1),
                     firstBoxes + index, 1.0});
    }
    return rows;
}

// One page of a model as text, as toText() shows a whole model.
QString pageText(const PageModel &model, int page)
{
    // Copying the page into a model of its own makes its heading read "=== Page 1 ===" whatever
    // its place was, so pages from different models can be compared directly.
    PageModel one(model.paperSize());
    one.addPage() = model.page(page);
    return one.toText();
}

// Matches the whole text, so a search for "A" does not stop at "A1". The hidden-band test relies
// on this to tell a group header from a row. The first match on the page wins, and null means
// there is none.
const PlacedElement *find(const PageModel &model, int page, const QString &text)
{
    for (const PlacedElement &element : model.page(page)) {
        if (element.text == text)
            return &element;
    }
    return nullptr;
}
}

// Checks the machine's font setup, not the engine: QFontInfo reports the font really used for a
// request. Measured widths change with the font, so another substitute would wrap and place text
// differently.
void tst_ReportEngine::arialResolvesToLiberationSans()
{
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(),
             QStringLiteral("Liberation Sans"));
}

// Seven bands fill a page. Page 1 takes A's header and six rows. Page 2 repeats the header, then
// takes A7, A8, A's total, B's header and both B rows, seven again. B's total therefore falls on
// page 3, where B's header is repeated above it although no row follows.
void tst_ReportEngine::groupRunningOntoANewPage()
{
    // Boxes 1 to 8 in A (36), then 10 and 11 in B (21).
    SmallReport small(rowsOf(QStringLiteral("A"), 8) + rowsOf(QStringLiteral("B"), 2, 10));
    small.addGroup(QStringLiteral("group"), QStringLiteral("GROUP"));
    small.addSummary();
    // The last page number is not known while page 1 is written, so "de 3" needs a first pass that
    // counts.
    small.report.setPasses(2);

    QCOMPARE(small.report.layout().toText(), QStringLiteral(R"(=== Page 1 ===
Title
Group: | A
A1 | 1
A2 | 2
A3 | 3
A4 | 4
A5 | 5
A6 | 6
Pag.: 1 de 3
=== Page 2 ===
Title
Group: | A
A7 | 7
A8 | 8
Total | 36
Group: | B
B1 | 10
B2 | 11
Pag.: 2 de 3
=== Page 3 ===
Title
Group: | B
Total | 21
Total Geral | 57
Pag.: 3 de 3
)"));
}

// The family group sits inside the date group, so totals close from the inside out: page 2 ends
// with 3 for the family and then 6 for the date. On page 3 family f1 comes back under another date
// and its total starts again at 4.
void tst_ReportEngine::groupStartingNewPages()
{
    // Dates do not break pages, families do: a new date opens on the new page, and a date
    // that goes on shows its header again there.
    const QString d1 = QStringLiteral("d1");
    const QString f1 = QStringLiteral("f1");
    SmallReport small({{d1, QStringLiteral("x1"), 1, 1.0, f1},
                       {d1, QStringLiteral("x2"), 2, 1.0, f1},
                       {d1, QStringLiteral("y1"), 3, 1.0, QStringLiteral("f2")},
                       {QStringLiteral("d2"), QStringLiteral("z1"), 4, 1.0, f1}});
    small.report.setPasses(2);
    small.addGroup(QStringLiteral("date"), QStringLiteral("GROUP"));
    // The first family opens on page 1 without a break before it, so no empty page comes first.
    small.addGroup(QStringLiteral("family"), QStringLiteral("FAMILY")).setStartsNewPage(true);

    QCOMPARE(small.report.layout().toText(), QStringLiteral(R"(=== Page 1 ===
Title
Group: | d1
Group: | f1
x1 | 1
x2 | 2
Total | 3
Pag.: 1 de 3
=== Page 2 ===
Title
Group: | d1
Group: | f2
y1 | 3
Total | 3
Total | 6
Pag.: 2 de 3
=== Page 3 ===
Title
Group: | d2
Group: | f1
z1 | 4
Total | 4
Total | 4
Pag.: 3 de 3
)"));
}

void tst_ReportEngine::averagesFromTheBandsOwnTotals_data()
{
    QTest::addColumn<ReportElement::ZeroTest>("zeroTest");
    QTest::addColumn<QStringList>("expected");

    // Group A: no boxes, 7.5 kg. Group B: 4 boxes, 10 kg. The report: 4 boxes, 17.5 kg.
    QTest::newRow("zero boxes show the weight")
        << ReportElement::ZeroTest::ShowNumerator
        << QStringList{"Média | 7,500", "Média | 2,500", "Média geral | 4,375"};
    // Without the zero test a division by zero prints nothing, and the line keeps only its
    // caption.
    QTest::newRow("no zero test leaves the zero-box average blank")
        << ReportElement::ZeroTest::None
        << QStringList{"Média", "Média | 2,500", "Média geral | 4,375"};
}

void tst_ReportEngine::averagesFromTheBandsOwnTotals()
{
    QFETCH(ReportElement::ZeroTest, zeroTest);
    QFETCH(QStringList, expected);

    SmallReport small({{QStringLiteral("A"), QStringLiteral("a1"), 0, 2.5},
                       {QStringLiteral("A"), QStringLiteral("a2"), 0, 5.0},
                       {QStringLiteral("B"), QStringLiteral("b1"), 1, 4.0},
                       {QStringLiteral("B"), QStringLiteral("b2"), 3, 6.0}});
    // Hidden bands print nothing, but their rows still feed the totals. With page header, page
    // footer and group header hidden as well, just the two group footers and the summary are left
    // to compare.
    small.report.detail().setVisible(false);
    small.report.pageHeader().setVisible(false);
    small.report.pageFooter().setVisible(false);
    ReportGroup &group = small.report.addGroup(QStringLiteral("group"), QStringLiteral("GROUP"));
    group.header().setVisible(false);
    small.report.addTotal(QStringLiteral("groupBoxes"), QStringLiteral("BOXES"),
                          QStringLiteral("group"));
    small.report.addTotal(QStringLiteral("groupWeight"), QStringLiteral("WEIGHT"),
                          QStringLiteral("group"));
    small.report.addTotal(QStringLiteral("allBoxes"), QStringLiteral("BOXES"));
    small.report.addTotal(QStringLiteral("allWeight"), QStringLiteral("WEIGHT"));
    group.footer().setHeight(5);
    group.footer().add(SmallReport::text("Média", 0));
    group.footer().add(ReportElement::ratio(QStringLiteral("groupWeight"),
                                            QStringLiteral("groupBoxes"), zeroTest)
                           .setGeometry(40, 0, 20, 5).setPattern(QStringLiteral("#,0.000")));
    small.report.summary().setHeight(5);
    small.report.summary().add(SmallReport::text("Média geral", 0));
    small.report.summary().add(ReportElement::ratio(QStringLiteral("allWeight"),
                                                    QStringLiteral("allBoxes"), zeroTest)
                                   .setGeometry(40, 0, 20, 5)
                                   .setPattern(QStringLiteral("#,0.000")));

    const QStringList lines = small.report.layout().toText().split(QLatin1Char('\n'),
                                                                   Qt::SkipEmptyParts);
    // The first line is the page heading, so it is skipped.
    QCOMPARE(lines.mid(1), expected);
}

void tst_ReportEngine::pageCount_data()
{
    QTest::addColumn<int>("passes");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("two passes know the count")
        << 2 << QStringList{"Pag.: 1 de 3", "Pag.: 2 de 3", "Pag.: 3 de 3"};
    // With a single pass each footer is written when its page closes, and the count at that moment
    // equals the page's own number.
    QTest::newRow("one pass counts the pages so far")
        << 1 << QStringList{"Pag.: 1 de 1", "Pag.: 2 de 2", "Pag.: 3 de 3"};
}

void tst_ReportEngine::pageCount()
{
    QFETCH(int, passes);
    QFETCH(QStringList, expected);

    // Seven rows to a page: 15 rows take three pages.
    SmallReport small(rowsOf(QStringLiteral("A"), 15));
    small.report.setPasses(passes);
    const PageModel model = small.report.layout();

    QCOMPARE(model.pageCount(), 3);
    QStringList footers;
    for (int page = 0; page < model.pageCount(); ++page)
        footers.append(model.page(page).last().text);
    QCOMPARE(footers, expected);
}

void tst_ReportEngine::chainedReportsNumberTheirPagesOn_data()
{
    QTest::addColumn<int>("passes");
    QTest::addColumn<QStringList>("expected");
    // Ten rows take two pages, eight the next two.
    QTest::newRow("two passes know the count")
        << 2 << QStringList{"Pag.: 1 de 4", "Pag.: 2 de 4", "Pag.: 3 de 4", "Pag.: 4 de 4"};
    QTest::newRow("one pass counts the pages so far")
        << 1 << QStringList{"Pag.: 1 de 1", "Pag.: 2 de 2", "Pag.: 3 de 3", "Pag.: 4 de 4"};
}

// Ten rows split 7 and 3, eight split 7 and 1, and the second report starts on a page of its own.
// Numbering goes on from 3, and with two passes the count takes in both reports, so even page 1
// says "de 4".
void tst_ReportEngine::chainedReportsNumberTheirPagesOn()
{
    QFETCH(int, passes);
    QFETCH(QStringList, expected);
    SmallReport first(rowsOf(QStringLiteral("A"), 10));
    SmallReport second(rowsOf(QStringLiteral("B"), 8));
    first.report.setPasses(passes);
    second.report.setPasses(passes);
    int secondPrepared = 0;
    // Two passes must not prepare the second report twice: a handler that adds elements or changes
    // texts would otherwise do its work again.
    second.report.setBeforePrint([&secondPrepared](Report &) { ++secondPrepared; });
    first.report.setNext(&second.report);
    const PageModel model = first.report.layout();

    QCOMPARE(secondPrepared, 1);
    QCOMPARE(model.pageCount(), 4);
    QStringList footers;
    for (int page = 0; page < model.pageCount(); ++page)
        footers.append(model.page(page).last().text);
    QCOMPARE(footers, expected);
    // Each report's own rows on its own pages, asked for in any order.
    const QString text = model.toText();
    QVERIFY(text.indexOf(QStringLiteral("A10")) < text.indexOf(QStringLiteral("B1")));
    // Element 0 is the title and element 1 the name in the first row. Page index 2 is read before
    // index 1, so the rows of the second report must not disturb those of the first.
    QCOMPARE(model.page(2).at(1).text, QStringLiteral("B1"));
    QCOMPARE(model.page(1).at(1).text, QStringLiteral("A8"));
}

void tst_ReportEngine::hiddenBandTakesNoSpace_data()
{
    QTest::addColumn<bool>("hideBeforePrinting");

    QTest::newRow("hidden before printing") << true;
    QTest::newRow("hidden by its before-print handler") << false;
}

// A hidden band must give up its height as well as its text, whether it was hidden beforehand or
// by its own handler while the report runs. In the first case neither group has a header; in the
// second only A loses it.
void tst_ReportEngine::hiddenBandTakesNoSpace()
{
    QFETCH(bool, hideBeforePrinting);

    SmallReport small(rowsOf(QStringLiteral("A"), 1) + rowsOf(QStringLiteral("B"), 1));
    ReportGroup &group = small.addGroup(QStringLiteral("group"), QStringLiteral("GROUP"));
    if (hideBeforePrinting) {
        group.header().setVisible(false);
    } else {
        // The handler sets the visibility both ways. If it only hid the band, the header would
        // stay hidden for B too. It is called even while the band is hidden, which is how B's
        // header comes back.
        group.header().setBeforePrint([&small](ReportBand &band, int row) {
            band.setVisible(small.pipeline.value(row, QStringLiteral("GROUP")) != "A");
        });
    }
    const PageModel model = small.report.layout();

    // Page header from 5 to 15 mm: the first row sits right under it.
    const PlacedElement *first = find(model, 0, QStringLiteral("A1"));
    QVERIFY(first);
    // The 5 mm margin and the 10 mm page header put the body's top at 15; a header band that kept
    // its room would push A1 to 20.
    QCOMPARE(first->rect.top(), 15.0);
    QVERIFY(!find(model, 0, QStringLiteral("A")));
    // Under A1 and A's footer: B's header when it shows, else B1 itself.
    const PlacedElement *next = find(model, 0, hideBeforePrinting ? QStringLiteral("B1")
                                                                  : QStringLiteral("B"));
    QVERIFY(next);
    // 15 plus 5 for A1 and 5 for A's footer is 25.
    QCOMPARE(next->rect.top(), 25.0);
}

// Uses a bare report without page header or groups, so the first line starts at the top margin.
// The second row checks that the band grew to the height of its wrapped text: it must follow
// directly below the last line.
void tst_ReportEngine::memoWrapsAtWords()
{
    const QString description = QStringLiteral(
        "Lançamento sem conta contábil definida para o evento de produção da desossa, "
        "verifique o cadastro");
    MemoryPipeline pipeline({QStringLiteral("DESCRICAO")});
    pipeline.addRow({description});
    pipeline.addRow({QStringLiteral("curta")});
    Report report(&pipeline);
    // The band is set to one line's height; the memo makes it taller when the text wraps.
    report.detail().setHeight(3.7);
    report.detail().add(ReportElement::memo(QStringLiteral("DESCRICAO"))
                            .setGeometry(100, 0, 40, 3.7).setFont(8));
    const PageModel model = report.layout();

    const TextMeasure measure;
    const QFont font = report.detail().elements().first().font();
    const double lineHeight = measure.lineHeight(font);
    QStringList lines;
    double top = report.margins().top();
    // The expected top runs on from the description into the next row without a reset, so a gap or
    // an overlap between the two rows would fail here.
    for (const PlacedElement &element : model.page(0)) {
        QCOMPARE(element.rect.top(), top);
        top += lineHeight;
        lines.append(element.text);
    }
    // The last element is the short second row; taking it off leaves the lines of the description.
    const QString last = lines.takeLast();
    QCOMPARE(last, QStringLiteral("curta"));
    QVERIFY2(lines.size() >= 3, qPrintable(lines.join(QLatin1Char('/'))));
    // Wrapping drops just the space at each break, so joining the lines with single spaces gives
    // the text back.
    QCOMPARE(lines.join(QLatin1Char(' ')), description);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QVERIFY(measure.width(font, lines.at(index)) <= 40);
        // Breaking later would have overflowed: the next word did not fit.
        if (index + 1 < lines.size()) {
            const QString nextWord = lines.at(index + 1).section(QLatin1Char(' '), 0, 0);
            QVERIFY(measure.width(font, lines.at(index) + QLatin1Char(' ') + nextWord) > 40);
        }
    }
}

void tst_ReportEngine::memoRunsOnOverPageBreaks()
{
    // A short row, a row whose description needs about two pages of body, and a last row.
    QStringList words;
    // The numbers are padded to two digits, so the words have the same number of letters and none
    // is the start of another.
    for (int word = 1; word <= 24; ++word)
        words.append(QStringLiteral("linha%1").arg(word, 2, 10, QLatin1Char('0')));
    SmallReport small({{QStringLiteral("A"), QStringLiteral("A1"), 1},
                       {QStringLiteral("A"), QStringLiteral("A2"), 2, 0.0, words.join(QLatin1Char(' '))},
                       {QStringLiteral("A"), QStringLiteral("A3"), 3}});
    // The FAMILY column carries the long text. The other two rows leave it empty, and an empty
    // memo places nothing and adds no height. It starts 1 mm below the band's top, which matters
    // for the first line's position.
    small.report.detail().add(ReportElement::memo(QStringLiteral("FAMILY")).setGeometry(60, 1, 16, 4));
    const PageModel model = small.report.layout();

    // Body from 15 to 50 mm: A1 takes 15 to 20, A2 starts at 20 and its memo at 21.
    const TextMeasure measure;
    const double lineHeight = measure.lineHeight(small.report.detail().elements().last().font());
    const QStringList wrapped = measure.wrap(small.report.detail().elements().last().font(),
                                             words.join(QLatin1Char(' ')), 16);
    QCOMPARE(wrapped, words); // one word a line, so the pages can be counted by hand
    // Rounding down counts whole lines only, as a line is not cut at the page's end. The first
    // page has 29 mm left under the memo's start, a full one 35 mm.
    const int firstPage = int((50 - 21) / lineHeight);
    const int fullPage = int((50 - 15) / lineHeight);
    QVERIFY(firstPage + fullPage < 24); // it needs a third page
    QStringList printed;
    for (int page = 0; page < model.pageCount(); ++page) {
        // Below zero means no memo line has been seen on this page yet, so the first one is
        // checked against the start of its room and later ones against the line above.
        double top = -1;
        for (const PlacedElement &element : model.page(page)) {
            if (!element.text.startsWith(QLatin1String("linha")))
                continue;
            // On page 1 the memo starts at 15 + 5 + 1 = 21. On later pages it opens at the body's
            // top, without the 1 mm offset.
            if (top < 0) // each part opens at the top of the room it was given
                QCOMPARE(element.rect.top(), page == 0 ? 21.0 : 15.0);
            else
                QCOMPARE(element.rect.top(), top + lineHeight);
            top = element.rect.top();
            // The small allowance covers rounding in the summed line heights.
            QVERIFY(element.rect.bottom() <= 50 + 1e-6);
            printed.append(element.text);
        }
    }
    // Equal lists mean that no line was lost, repeated or reordered at a page break.
    QCOMPARE(printed, words);
    QCOMPARE(model.pageCount(), 3);
    QCOMPARE(model.page(0).count(), 1 + 2 + 2 + firstPage + 1); // title, A1, A2, lines, footer
    QCOMPARE(model.page(1).count(), 1 + fullPage + 1);
    QVERIFY(find(model, 0, QStringLiteral("A2")));
    // The row's name prints once, where the row begins, and is not repeated where its memo goes
    // on.
    QVERIFY(!find(model, 1, QStringLiteral("A2")));
    // The next row comes under the description's last line.
    const PlacedElement *a3 = find(model, 2, QStringLiteral("A3"));
    QVERIFY(a3);
    // The lines left for page 3 start at 15, and A3 takes the place right after them.
    QCOMPARE(a3->rect.top(), 15 + (24 - firstPage - fullPage) * lineHeight);
}

void tst_ReportEngine::autoWidthKeepsItsAnchoredEdge_data()
{
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<double>("anchor");

    // The element spans 20 to 80 mm inside the 5 mm margin.
    QTest::newRow("left") << Qt::Alignment(Qt::AlignLeft) << 25.0;
    // 5 + 80 is 85 for the right edge, 5 + 20 is 25 for the left, and the middle of the two is 55.
    QTest::newRow("right") << Qt::Alignment(Qt::AlignRight) << 85.0;
    QTest::newRow("centre") << Qt::Alignment(Qt::AlignHCenter) << 55.0;
}

// An element with automatic width shrinks to its text, and the alignment tells which point stays
// where it was: the left edge, the right edge or the centre.
void tst_ReportEngine::autoWidthKeepsItsAnchoredEdge()
{
    QFETCH(Qt::Alignment, alignment);
    QFETCH(double, anchor);

    SmallReport small(rowsOf(QStringLiteral("A"), 1));
    small.report.pageHeader().add(ReportElement::text(QStringLiteral("EMPRESA DEMO"))
                                      .setGeometry(20, 5, 60, 4).setFont(8, Style::Italic)
                                      .setAlignment(alignment).setAutoWidth());
    const PageModel model = small.report.layout();
    const PlacedElement *placed = find(model, 0, QStringLiteral("EMPRESA DEMO"));
    QVERIFY(placed);

    const double width = TextMeasure().width(placed->font, placed->text);
    // The text has to be much narrower than the 60 mm element. Below 30 mm, shrinking towards a
    // wrong edge misses the expected point by more than 15 mm, so the check cannot pass by chance.
    QVERIFY(width > 10 && width < 30);
    // The measured width is taken with the font that was placed, so it reflects the 8 point
    // italic.
    QCOMPARE(placed->rect.width(), width);
    const double edge = alignment == Qt::AlignLeft    ? placed->rect.left()
                        : alignment == Qt::AlignRight ? placed->rect.right()
                                                      : placed->rect.center().x();
    QVERIFY(qAbs(edge - anchor) < 1e-9);
}

// Builds a full report with two families, totals, averages and a page footer, and compares all its
// text with a stored reference. Any change to a caption, pattern, column or order of elements here
// needs the same change in that reference.
void tst_ReportEngine::sampleGroupReport()
{
    MemoryPipeline pipeline({QStringLiteral("P_EMPRESA"), QStringLiteral("CODIGO_FAMILIA"),
                             QStringLiteral("DESCRICAO_FAMILIA"), QStringLiteral("CODIGO_PRODUTO"),
                             QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("QUANTIDADE"),
                             QStringLiteral("PESO"), QStringLiteral("VALOR_TOTAL_ITEM")});
    const QString company = QStringLiteral("FRIGORÍFICO DEMO");
    pipeline.addRow({company, 10, "BOVINOS", 1001, "ALCATRA", 12, 1234.5, 24690.0});
    // The negative value and the zero boxes below exercise the negative section and the zero test.
    // BOVINOS sums to 15 boxes and 1279.625 kg, an average of 85,308; MIÚDOS has no boxes, so its
    // average shows the weight, 18,000.
    pipeline.addRow({company, 10, "BOVINOS", 1002, "PICANHA", 3, 45.125, -90.25});
    pipeline.addRow({company, 20, "MIÚDOS", 2001, "FÍGADO", 0, 18.0, 54.0});

    Report report(&pipeline);
    report.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Fixed so that the printed date matches the reference on whatever day the test runs.
    report.setPrintDate(QDate(2026, 1, 5));
    report.setPasses(2);

    ReportBand &header = report.pageHeader();
    header.setHeight(22);
    header.add(ReportElement::text(QStringLiteral("Produção da Desossa")).setGeometry(0, 0, 0, 6)
                   .setFullWidth().setFont(13, Style::Bold).setAlignment(Qt::AlignRight));
    header.add(ReportElement::line(7));
    header.add(ReportElement::field(QStringLiteral("P_EMPRESA")).setGeometry(0, 8, 50, 4)
                   .setFont(8, Style::Italic).setAutoWidth());
    // The name is what the before-print handler looks the element up by. It is separate from the
    // group also called "family".
    header.add(ReportElement::text(QStringLiteral("Família")).setName(QStringLiteral("family"))
                   .setGeometry(0, 13, 80, 4).setFont(8, Style::Italic));
    // Replaces the placeholder text before the pages are laid out, so the reference shows the
    // handler's caption and not "Família".
    report.setBeforePrint([](Report &r) {
        r.element(QStringLiteral("family"))->setText(QStringLiteral("Família: <Todas>"));
    });

    // One table drives captions, cells and totals, which keeps them lined up. A null pattern marks
    // a text column: left-aligned, not formatted as a number and without a total.
    const struct
    {
        const char *field;
        const char *caption;
        double left;
        double width;
        const char *pattern;
    } columns[] = {{"CODIGO_PRODUTO", "Produto", 0, 15, nullptr},
                   {"DESCRICAO_PRODUTO", "Descrição", 17, 60, nullptr},
                   {"QUANTIDADE", "Caixas", 80, 20, "#,0;-#,0"},
                   {"PESO", "Peso", 100, 25, "#,0.000;-#,0.000"},
                   {"VALOR_TOTAL_ITEM", "Total", 150, 30, "#,0.00;-#,0.00"}};

    ReportGroup &family = report.addGroup(QStringLiteral("family"),
                                          QStringLiteral("CODIGO_FAMILIA"));
    family.header().setHeight(11);
    family.header().add(ReportElement::text(QStringLiteral("Família:")).setGeometry(0, 0, 15, 4)
                            .setFont(8, Style::Bold));
    family.header().add(ReportElement::field(QStringLiteral("DESCRICAO_FAMILIA"))
                            .setGeometry(17, 0, 60, 4).setFont(8, Style::Bold));
    family.header().add(ReportElement::line(5));
    for (const auto &column : columns) {
        family.header().add(ReportElement::text(QString::fromUtf8(column.caption))
                                .setGeometry(column.left, 6, column.width, 4)
                                .setAlignment(column.pattern ? Qt::AlignRight : Qt::AlignLeft));
        // The cell shares left and width with its caption, so the two line up under either
        // alignment.
        ReportElement cell = ReportElement::field(QString::fromLatin1(column.field));
        cell.setGeometry(column.left, 0, column.width, 4)
            .setAlignment(column.pattern ? Qt::AlignRight : Qt::AlignLeft);
        if (column.pattern)
            cell.setPattern(QString::fromLatin1(column.pattern));
        report.detail().add(cell);
    }
    report.detail().setHeight(4);

    // Fills the family footer and the summary with the same layout. An empty scope stands for the
    // whole report, as it does in addTotal().
    for (const char *scope : {"family", ""}) {
        const QString group = QString::fromLatin1(scope);
        // The prefix keeps the names of the two sets apart: "family.PESO" restarts with each
        // family, "report.PESO" does not.
        const QString prefix = group.isEmpty() ? QStringLiteral("report") : group;
        ReportBand &band = group.isEmpty() ? report.summary() : family.footer();
        band.setHeight(6);
        band.add(ReportElement::line(0.5));
        band.add(ReportElement::text(group.isEmpty() ? QStringLiteral("Total Geral")
                                                     : QStringLiteral("Total Família"))
                     .setGeometry(17, 1.5, 60, 4).setAlignment(Qt::AlignRight));
        // Text columns have nothing to sum. For the others the total gets the column's own
        // position and pattern, so it stands under its figures.
        for (const auto &column : columns) {
            if (!column.pattern)
                continue;
            const QString total = prefix + QLatin1Char('.') + QString::fromLatin1(column.field);
            report.addTotal(total, QString::fromLatin1(column.field), group);
            band.add(ReportElement::total(total).setGeometry(column.left, 1.5, column.width, 4)
                         .setAlignment(Qt::AlignRight)
                         .setPattern(QString::fromLatin1(column.pattern)));
        }
        // Refers to totals by the names the loop above has just made, so PESO and QUANTIDADE must
        // keep their patterns in the table. It sits from 125 to 147 mm, in the gap between the
        // weight and value columns.
        band.add(ReportElement::ratio(prefix + QStringLiteral(".PESO"),
                                      prefix + QStringLiteral(".QUANTIDADE"),
                                      ReportElement::ZeroTest::ShowNumerator)
                     .setGeometry(125, 1.5, 22, 4).setAlignment(Qt::AlignRight)
                     .setPattern(QStringLiteral("#,0.000;-#,0.000")));
    }

    ReportBand &footer = report.pageFooter();
    footer.setHeight(5);
    footer.add(ReportElement::line(0));
    footer.add(ReportElement::text(QStringLiteral("Korax - Sistemas Corporativos - RB"))
                   .setGeometry(0, 1, 60, 4));
    footer.add(ReportElement::text(QStringLiteral("Emissão:")).setGeometry(110, 1, 15, 4));
    footer.add(ReportElement::variable(ReportElement::Variable::PrintDate)
                   .setGeometry(126, 1, 20, 4));
    footer.add(ReportElement::text(QStringLiteral("Pag.:")).setGeometry(160, 1, 10, 4));
    footer.add(ReportElement::variable(ReportElement::Variable::PageNumberOfCount,
                                       QStringLiteral("%1 de %2"))
                   .setGeometry(170, 1, 27, 4).setAlignment(Qt::AlignRight));

    // The directory is a string literal defined by the build, joined to the file name at compile
    // time.
    QFile reference(QStringLiteral(REPORT_REFERENCE_DIR "/sample-group-report.txt"));
    QVERIFY2(reference.open(QIODevice::ReadOnly), qPrintable(reference.fileName()));
    // The comparison takes in the whole text, line breaks at the end included.
    QCOMPARE(report.layout().toText(), QString::fromUtf8(reference.readAll()));
}

void tst_ReportEngine::pagesLaidOutInAnyOrder()
{
    // Groups and their totals breaking over small pages, a memo running over a break, and the
    // page count on every page: asked for in any order, each page comes out the same.
    QList<QVariantList> rows = rowsOf(QStringLiteral("A"), 9) + rowsOf(QStringLiteral("B"), 14, 20)
        + rowsOf(QStringLiteral("C"), 5, 3);
    QStringList words;
    for (int word = 1; word <= 12; ++word)
        words.append(QStringLiteral("linha%1").arg(word, 2, 10, QLatin1Char('0')));
    // Index 12 is B4, after nine rows of A and three of B. The appended text becomes its fifth
    // value, FAMILY, which the memo below prints.
    rows[12].append(words.join(QLatin1Char(' ')));
    SmallReport small(rows);
    small.addGroup(QStringLiteral("group"), QStringLiteral("GROUP"));
    small.addSummary();
    small.report.setPasses(2);
    small.report.detail().add(ReportElement::memo(QStringLiteral("FAMILY")).setGeometry(60, 1, 16, 4));

    const PageModel forward = small.report.layout();
    // Enough pages are needed for the shuffled reading further down to mean something.
    QVERIFY(forward.pageCount() >= 6);
    QStringList pages;
    for (int page = 0; page < forward.pageCount(); ++page)
        pages.append(pageText(forward, page));
    // Pages read one by one carry the heading of page 1, so the headings of the full text are
    // brought to the same form before comparing.
    QCOMPARE(pages.join(QString()), forward.toText().replace(QRegularExpression(QStringLiteral("=== Page \\d+ ===")),
                                                             QStringLiteral("=== Page 1 ===")));
    // A gives 1 to 9, or 45; B gives 20 to 33, or 371; C gives 3 to 7, or 25; together 441.
    QVERIFY(pages.last().contains(QStringLiteral("Total Geral | 441")));

    // A second layout, so that nothing already read from the first model can help. The pages are
    // asked for backwards in steps of two, then the ones skipped: six pages would be read as 5, 3,
    // 1, 4, 2, 0.
    const PageModel model = small.report.layout();
    QList<int> order;
    for (int page = model.pageCount() - 1; page >= 0; page -= 2)
        order.append(page);
    for (int page = model.pageCount() - 2; page >= 0; page -= 2)
        order.append(page);
    for (int page : std::as_const(order))
        QCOMPARE(pageText(model, page), pages.at(page));
}

// Reading one page from the middle must not run the report again. The before-print handler of the
// detail band counts the rows: 60 during the layout and none while the fifth page is read.
void tst_ReportEngine::aPageIsReadWithoutWalkingTheRows()
{
    // Seven rows a page: 60 rows make nine pages, the fifth holding A29 to A35.
    SmallReport small(rowsOf(QStringLiteral("A"), 60));
    int details = 0;
    small.report.detail().setBeforePrint([&details](ReportBand &, int) { ++details; });
    const PageModel model = small.report.layout();
    QCOMPARE(model.pageCount(), 9);
    // One call for each row, as the report runs in a single pass here.
    QCOMPARE(details, 60);

    details = 0;
    const QString fifth = pageText(model, 4);
    // Its texts were placed by the layout: no band prints again.
    QCOMPARE(details, 0);
    // Four pages of seven rows come before it, so the fifth starts at A29. Its footer says "5 de
    // 5" because one pass counts the pages so far.
    QVERIFY(fifth.contains(QStringLiteral("Title\nA29 | 29\n")));
    QVERIFY(fifth.contains(QStringLiteral("A35 | 35\nPag.: 5 de 5\n")));
    QVERIFY(!fifth.contains(QStringLiteral("A36")));
    // The handler refers to details, which is declared after the report and so is destroyed before
    // it. Clearing the handler drops that reference.
    small.report.detail().setBeforePrint({});
}

void tst_ReportEngine::countingHearsOfEveryRowOfEverySection()
{
    SmallReport first(rowsOf(QStringLiteral("A"), 10));
    SmallReport second(rowsOf(QStringLiteral("B"), 8));
    first.report.setNext(&second.report);
    QList<int> done;
    // The total is known from the first call and takes in the chained report: 10 + 8 = 18. The row
    // count likewise runs on over both sections.
    const PageModel model = first.report.layout([&done](int rows, int total) {
        QCOMPARE(total, 18);
        done.append(rows);
    });
    QCOMPARE(model.pageCount(), 4);
    // Each row as it starts, and each section's end; nothing while the pages are drawn.
    QList<int> expected;
    // The first section reports 0 to 9 as its rows start and 10 at its end. The second then starts
    // at 10, so that number comes twice.
    for (int row = 0; row <= 10; ++row)
        expected.append(row);
    for (int row = 10; row <= 18; ++row)
        expected.append(row);
    QCOMPARE(done, expected);
    // Fetching a page must not call the progress function again, or it would report on work long
    // done.
    model.page(3);
    QCOMPARE(done.size(), expected.size());
}

// A progress function may stop the layout by throwing. The exception must reach the caller, and
// visibility changed by handlers along the way must be put back, or the next layout would start
// from a half-used report.
void tst_ReportEngine::stoppedCountLeavesTheBandsAsTheyWere()
{
    struct Stopped {};
    // Seven rows a page with the footer, eight without: 22 rows make four pages or three.
    SmallReport small(rowsOf(QStringLiteral("A"), 22));
    ReportBand &footer = small.report.pageFooter();
    // From the sixth row on the footer is hidden, so it is hidden when the count stops at 12.
    small.report.detail().setBeforePrint([&footer](ReportBand &, int row) {
        footer.setVisible(row < 5);
    });
    QVERIFY_THROWS_EXCEPTION(Stopped, small.report.layout([](int done, int) {
        if (done == 12)
            throw Stopped();
    }));
    // The handler's last act was to hide the footer, so its being visible shows that the layout
    // restored it.
    QVERIFY(footer.isVisible());
    // Laid out again from the start, the footer's room is as the first time.
    small.report.detail().setBeforePrint({});
    // With the footer's room 22 rows fill 7, 7, 7 and 1. Three pages would mean the hidden state
    // had been kept.
    QCOMPARE(small.report.layout().pageCount(), 4);
}

// Fonts are measured here, so a GUI application object is needed, unlike in tests that get by with
// a core application.
QTEST_MAIN(tst_ReportEngine)
#include "tst_reportengine.moc"
