// The deboning yield window on the demo plant: opened from the screen's toolbar over its
// choices, its day rows equal to the tabs' sums, hovering, printing and refusing an empty PDF.
#include "Application.h"
#include "DataGrid.h"
#include "DateEdit.h"
#include "DeboningScreenRequest.h"
#include "Error.h"
#include "LookupCombo.h"
#include "PreviewAnswer.h"
#include "NumberPattern.h"
#include "PageControl.h"
#include "PdfText.h"
#include "PlantSession.h"
#include "PrintRequest.h"
#include "Query.h"
#include "RadioGroup.h"
#include "ReportViewer.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"
#include "TF_Preview.h"
#include "TF_RendimentoDesossa.h"
#include "TNumEdit.h"
#include "TabWalk.h"
#include "YieldByCut.h"
#include "YieldChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

#include <array>

namespace {

using Figures = DeboningYield::Figures;

// Expected texts are built with the same pattern type and default locale the window's texts are
// compared under, so the checks hold whatever locale the tests run in. The part after the
// semicolon formats negatives: with a comma for decimals, -334.25 becomes -334,250.
QString weight(double value)
{
    return NumberPattern(QStringLiteral("#,0.000;-#,0.000")).format(value, QLocale());
}

// Pieces and boxes carry no decimals: 1234 reads 1.234 where the point parts thousands.
QString count(double value)
{
    return NumberPattern(QStringLiteral("#,0;-#,0")).format(value, QLocale());
}

// The screen's filters as a user sets them; keys 0 leave a list at "all".
struct Choice {
    double company;
    double line;
    int site;
    // Both ends count, so 28 covers 29 calendar days and 0 covers today alone.
    int daysBack; // the period runs from that many days before today to today
    double family;
};

} // namespace

// Both macros must stand at global scope, outside the unnamed namespace. They let QtTest carry
// these types in data columns and hand them back through QFETCH.
Q_DECLARE_METATYPE(Choice)
Q_DECLARE_METATYPE(DeboningYield::Grouping)

class RendimentoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once, then wraps init() and cleanup() around each run of a test. A slot
    // ending in _data fills the table for its namesake, which runs once per row with a fresh
    // screen each time.
    void initTestCase();
    void init();
    void cleanup();
    void buttonFollowsThePeriodsValidity_data();
    void buttonFollowsThePeriodsValidity();
    void altLetterOfItsOwnOpensTheWindow();
    void tabFollowsTheWindow_data();
    void tabFollowsTheWindow();
    void daysEqualTheTabsSums_data();
    void daysEqualTheTabsSums();
    void demoMonthReadsAsAPlantsMonth();
    void hoveringADayShowsItsFigures();
    void longPeriodsGroupTheirBars_data();
    void longPeriodsGroupTheirBars();
    void emptyPeriodShowsASaneAxis();
    void implausibleSpansAreMarked();
    void cutsTabListsTheProducts();
    void opensWideEnoughForEveryColumn();
    void chartFollowsTheLocale_data();
    void chartFollowsTheLocale();
    void printShowsChartAndTotalsInThePreview();
    void pdfDescribesItself();
    void pdfRefusesAPeriodWithoutRows();

private:
    void choose(LookupCombo *combo, double key);
    void apply(const Choice &choice);
    TF_RendimentoDesossa *openWindow();
    // DATA → the tab's PESO and QUANTIDADE summed, in format A with the screen's filters.
    QMap<QDate, QPair<double, double>> tabSums(int tab);

    // Made once and shared by the tests. Its error list is the one thing that passes between them,
    // so init() empties it and cleanup() reads it.
    std::unique_ptr<PlantSession> m_session;
    // Owned by hand: init() creates it and cleanup() deletes it. A test that swaps the screen must
    // leave a live one here, as pdfDescribesItself() does.
    TF_ConsultaEntradaProducaoDesossa *m_screen = nullptr;
};

void RendimentoTest::initTestCase()
{
    m_session = std::make_unique<PlantSession>();
}

void RendimentoTest::init()
{
    // What an earlier test left in the list must not fail this one in cleanup().
    m_session->errors.clear();
    m_screen = new TF_ConsultaEntradaProducaoDesossa;
    m_screen->show();
    // Later checks read geometry, focus and visibility, which mean little before the window is
    // really on the display.
    QVERIFY(QTest::qWaitForWindowExposed(m_screen));
}

void RendimentoTest::cleanup()
{
    // The screen goes first, so an error reported while it is being destroyed still counts in the
    // check below. The yield window is its child and goes with it.
    delete m_screen;
    QVERIFY2(m_session->errors.isEmpty(), qPrintable(m_session->errors.join(QLatin1Char('\n'))));
}

// Setting the key alone is not a user's pick, so the signal for one is sent by hand. The index
// check in between catches a key that the list does not hold. A failed QVERIFY returns from this
// helper only: the failure is recorded, but the caller goes on.
void RendimentoTest::choose(LookupCombo *combo, double key)
{
    combo->setKeyValue(key);
    QVERIFY(combo->currentIndex() >= 0);
    Q_EMIT combo->activated(combo->currentIndex());
}

// Sets all the filters, so a test that calls this does not depend on what the screen opened with.
// Nothing is searched here: the yield window or tabSums() reads the data later.
void RendimentoTest::apply(const Choice &choice)
{
    choose(m_screen->DBLookupComboBox2, choice.company);
    choose(m_screen->DBLookupComboBox1, choice.line);
    choose(m_screen->dbLookLocalP, choice.site);
    m_screen->NumEdit2->setValue(choice.family);
    m_screen->dtDataInicial->setDate(QDate::currentDate().addDays(-choice.daysBack));
    m_screen->dtDataFinal->setDate(QDate::currentDate());
}

// Gives null unless exactly one yield window hangs under the screen, so a button that opens none
// and one that opens a second both fail. Callers must check the result before using it. The screen
// keeps ownership.
TF_RendimentoDesossa *RendimentoTest::openWindow()
{
    m_screen->b_rendimento->click();
    const QList<TF_RendimentoDesossa *> windows = m_screen->findChildren<TF_RendimentoDesossa *>();
    return windows.size() == 1 ? windows.first() : nullptr;
}

// Works the expected figures out by the screen's own search, a path apart from the yield window.
// It changes the screen's format and current tab, and uses whatever filters are set at the time.
QMap<QDate, QPair<double, double>> RendimentoTest::tabSums(int tab)
{
    m_screen->cxRadioGroup1->setItemIndex(0);
    m_screen->pgCtrl->setCurrentIndex(tab);
    m_screen->B_Localiza->click();
    // The array follows the order of the tabs: 0 entry, 1 production, 2 reprocess. The index is
    // not range-checked, so a caller may pass only these three.
    Query *query = std::array{m_screen->Q_Entrada, m_screen->Q_Producao, m_screen->Q_Reprocesso}[size_t(tab)];
    QMap<QDate, QPair<double, double>> sums;
    for (int row = 0; row < query->recordCount(); ++row) {
        // The first row of a date creates its pair at 0 and 0, and later rows of that date add to
        // it: rows of 10 and 15 kg give one entry of 25. Taking toDate() drops a time of day,
        // which would otherwise split a date into several keys.
        QPair<double, double> &day = sums[query->value(row, query->fieldIndex(QStringLiteral("DATA"))).toDate()];
        day.first += query->value(row, query->fieldIndex(QStringLiteral("PESO"))).toDouble();
        day.second += query->value(row, query->fieldIndex(QStringLiteral("QUANTIDADE"))).toDouble();
    }
    return sums;
}

// A start equal to its end is a valid period of one day; an end one day earlier is not, nor is a
// period with either date missing.
void RendimentoTest::buttonFollowsThePeriodsValidity_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("enabled");
    const QDate today = QDate::currentDate();
    QTest::newRow("one day") << today << today << true;
    QTest::newRow("a month") << today.addDays(-30) << today << true;
    QTest::newRow("end before start") << today << today.addDays(-1) << false;
    QTest::newRow("no start") << QDate() << today << false;
    QTest::newRow("no end") << today << QDate() << false;
}

void RendimentoTest::buttonFollowsThePeriodsValidity()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, enabled);
    QToolButton *button = m_screen->b_rendimento;
    QCOMPARE(button->text(), QStringLiteral("&Rendimento"));
    QCOMPARE(button->toolTip(), QStringLiteral("Rendimento da desossa no período"));
    // Right after "Imprime" on the toolbar.
    QCOMPARE(button->x(), m_screen->b_imprime->geometry().right() + 1);
    // Before the dates are touched the button must be usable, which shows that the screen opens
    // with a valid period.
    QVERIFY(button->isEnabled());
    m_screen->dtDataInicial->setDate(start);
    m_screen->dtDataFinal->setDate(end);
    QCOMPARE(button->isEnabled(), enabled);
    // Going back to a valid period must enable the button again, so a state that only ever
    // switches off would be caught here.
    m_screen->dtDataInicial->setDate(QDate::currentDate());
    m_screen->dtDataFinal->setDate(QDate::currentDate());
    QVERIFY(button->isEnabled());
}

// Two buttons with the same Alt letter would make the key ambiguous, and Qt would then not click
// either outright. So the letters are checked for being distinct before the key is tried.
void RendimentoTest::altLetterOfItsOwnOpensTheWindow()
{
    QStringList letters;
    for (const QToolButton *button : m_screen->ToolBar1->findChildren<QToolButton *>()) {
        // A hidden button's letter cannot be pressed, so it may repeat one in use.
        if (button->isHidden())
            continue;
        // The second half of the check keeps at(mark + 1) inside the text when the mark is the
        // last character.
        const qsizetype mark = button->text().indexOf(QLatin1Char('&'));
        QVERIFY2(mark >= 0 && mark + 1 < button->text().size(), qPrintable(button->text()));
        letters.append(button->text().at(mark + 1).toUpper());
    }
    // The count is fixed on purpose of the next check: with four letters, one repeated would leave
    // a set of three. A button added to the toolbar needs this number raised.
    QCOMPARE(letters.size(), 4);
    QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), letters.size());

    m_screen->activateWindow();
    // Qt delivers shortcuts only to the active window.
    QVERIFY(QTest::qWaitForWindowActive(m_screen));
    // The key is sent to a list and not to the button, so it has to work while the focus is in a
    // filter. R is the letter marked in "&Rendimento".
    QTest::keyClick(m_screen->DBLookupComboBox2, Qt::Key_R, Qt::AltModifier);
    // The button shows itself pressed for a moment before it clicks.
    QTRY_COMPARE(m_screen->findChildren<TF_RendimentoDesossa *>().size(), 1);
}

// Two pages in two directions make four rows.
void RendimentoTest::tabFollowsTheWindow_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("backwards");
    for (int page = 0; page < 2; ++page) {
        for (const bool backwards : {false, true})
            QTest::addRow("page %d, %s", page, backwards ? "Shift+Tab" : "Tab")
                << page << backwards;
    }
}

void RendimentoTest::tabFollowsTheWindow()
{
    QFETCH(int, page);
    QFETCH(bool, backwards);
    TF_RendimentoDesossa *window = openWindow();
    QVERIFY(window);
    window->pgRendimento->setCurrentIndex(page);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The walk has to begin where the expected list does, on the tabs.
    window->pgRendimento->tabBar()->setFocus();
    // The tabs, then the page top to bottom, and round again: Tab leaves the grids.
    QList<QWidget *> expected{window->pgRendimento->tabBar()};
    if (page == 0)
        expected += {window->ChartView, window->cxGridRendimento};
    else
        expected.append(window->cxGridCortes);
    // The starting control closes the ring, so the reversed list starts there too. On page 0 the
    // tabs, chart, grid, tabs become tabs, grid, chart, tabs; on page 1 both directions read the
    // same.
    expected.append(expected.first());
    if (backwards)
        std::reverse(expected.begin(), expected.end());
    QCOMPARE(tabWalk(backwards), controlNames(expected));
}

void RendimentoTest::daysEqualTheTabsSums_data()
{
    // The values of each Choice run company, line, site, days back, family.
    QTest::addColumn<Choice>("choice");
    QTest::newRow("today, the session's company") << Choice{1, 0, 0, 0, 0};
    QTest::newRow("four weeks, the session's company") << Choice{1, 0, 0, 28, 0};
    QTest::newRow("four weeks, every company") << Choice{0, 0, 0, 28, 0};
    QTest::newRow("four weeks, line 1 and its site") << Choice{1, 1, 1, 28, 0};
    QTest::newRow("four weeks, a family chosen on the screen") << Choice{1, 0, 0, 28, 20};
}

// Compares two separate ways to the same figures: the window's days, and the rows of the screen's
// three tabs added up by date. The window is opened first and keeps the figures it read, so the
// searches made afterwards for the expected sums do not disturb it.
void RendimentoTest::daysEqualTheTabsSums()
{
    QFETCH(Choice, choice);
    apply(choice);
    TF_RendimentoDesossa *window = openWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    // The company and the period are compared with what the screen's own controls show, not with
    // fixed texts.
    QVERIFY(window->L_Filtros->text().contains(m_screen->DBLookupComboBox2->currentText()));
    QVERIFY(window->L_Filtros->text().contains(m_screen->dtDataInicial->text() + QStringLiteral(" à ")
                                               + m_screen->dtDataFinal->text()));
    QVERIFY(window->L_Familia->text().contains(QStringLiteral("família não se aplica")));

    // The tabs' sums over every family: the window does not filter by family.
    m_screen->NumEdit2->setValue(0);
    const auto entry = tabSums(0);
    const auto production = tabSums(1);
    const auto reprocess = tabSums(2);
    // The three sums are merged by date. Each loop fills only its own pair of fields, so a day
    // found in one tab alone still gets an entry, with its other figures left at their defaults.
    QMap<QDate, Figures> expected;
    for (auto it = entry.cbegin(); it != entry.cend(); ++it)
        std::tie(expected[it.key()].entryWeight, expected[it.key()].entryCount) = std::tie(it->first, it->second);
    for (auto it = production.cbegin(); it != production.cend(); ++it)
        std::tie(expected[it.key()].productionWeight, expected[it.key()].productionCount) = std::tie(it->first, it->second);
    for (auto it = reprocess.cbegin(); it != reprocess.cend(); ++it)
        std::tie(expected[it.key()].reprocessWeight, expected[it.key()].reprocessCount) = std::tie(it->first, it->second);
    // Without this, a plant with no rows would pass the test by comparing nothing with nothing.
    QVERIFY(!expected.isEmpty());

    const QList<DeboningYield::Day> &days = window->yield().days();
    // Equal counts here and the contains() check in the loop work together: one catches a day the
    // window lacks, the other a day it should not have.
    QCOMPARE(days.size(), expected.size());
    Figures total;
    DataGrid *grid = window->cxGridRendimento;
    for (int row = 0; row < days.size(); ++row) {
        // value() gives default figures for a date that is not in the map, so the contains() check
        // below must come before the figures are compared.
        const Figures &want = expected.value(days.at(row).date);
        const Figures &got = days.at(row).figures;
        QVERIFY(expected.contains(days.at(row).date));
        // QCOMPARE allows doubles a tiny relative difference, which sums added up in another order
        // need.
        QCOMPARE(got.entryWeight, want.entryWeight);
        QCOMPARE(got.entryCount, want.entryCount);
        QCOMPARE(got.productionWeight, want.productionWeight);
        QCOMPARE(got.productionCount, want.productionCount);
        QCOMPARE(got.reprocessWeight, want.reprocessWeight);
        QCOMPARE(got.reprocessCount, want.reprocessCount);
        QCOMPARE(grid->value(row, QStringLiteral("DATA")).toDate(), days.at(row).date);
        // Adds the expected figures, not the window's, so the footers below are checked against
        // the tabs as well.
        total += want;
    }
    QCOMPARE(window->Q_Rendimento->recordCount(), int(days.size()));
    const QString day = QStringLiteral("dd-MM-yyyy");
    // For 10 to 11 March 2025 the name is Rendimento_10-03-2025_11-03-2025.
    QCOMPARE(grid->exportName(), QStringLiteral("Rendimento_")
                                     + m_screen->dtDataInicial->date().toString(day) + u'_'
                                     + m_screen->dtDataFinal->date().toString(day));
    QCOMPARE(grid->footerText(grid->columnOf(QStringLiteral("ENTRADA_PESO"))), weight(total.entryWeight));
    QCOMPARE(grid->footerText(grid->columnOf(QStringLiteral("PRODUCAO_QUANTIDADE"))), count(total.productionCount));
    QCOMPARE(grid->footerText(grid->columnOf(QStringLiteral("DIFERENCA"))), weight(total.difference()));
    // The footer's yield is the ratio of the totals, not a sum or mean of the rows: 750 kg made
    // from 1000 kg gives 75,00. With no entry there is nothing to divide by and the cell stays
    // empty.
    const QString yield = total.entryWeight == 0
        ? QString()
        : NumberPattern(QStringLiteral("#,0.00")).format(total.productionWeight / total.entryWeight * 100, QLocale());
    QCOMPARE(grid->footerText(grid->columnOf(QStringLiteral("RENDIMENTO"))), yield);

    // A bar a day for entry and for production.
    auto *bars = qobject_cast<QBarSeries *>(window->ChartView->chart()->series().first());
    QVERIFY(bars);
    QCOMPARE(bars->barSets().size(), 2);
    QCOMPARE(bars->barSets().at(0)->count(), int(days.size()));
}

// What a newcomer sees over the demo plant's last four weeks: a yield around 70-75%, with a
// few days well below it.
void RendimentoTest::demoMonthReadsAsAPlantsMonth()
{
    // One choice shared by the tests that want a full demo month: company 1, any line and site,
    // today and the 28 days before it.
    apply({1, 0, 0, 28, 0});
    TF_RendimentoDesossa *window = openWindow();
    QVERIFY(window);
    const std::optional<double> period = window->yield().total().yield();
    // The yield is empty when nothing entered, so this must hold before the value is read.
    QVERIFY(period);
    QVERIFY2(*period >= 70 && *period <= 75, qPrintable(QString::number(*period)));
    int low = 0;
    for (const DeboningYield::Day &day : window->yield().days()) {
        const std::optional<double> yield = day.figures.yield();
        QVERIFY(yield);
        QVERIFY2(*yield > 50 && *yield < 90, qPrintable(QString::number(*yield)));
        // Counts days more than five points under the period's yield: with a period at 73%, a day
        // at 67% counts and one at 68% does not. One to three such days must turn up.
        low += *yield < *period - 5 ? 1 : 0;
    }
    QVERIFY2(low >= 1 && low <= 3, qPrintable(QString::number(low)));
}

void RendimentoTest::hoveringADayShowsItsFigures()
{
    apply({1, 0, 0, 28, 0});
    TF_RendimentoDesossa *window = openWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *bars = qobject_cast<QBarSeries *>(window->ChartView->chart()->series().first());
    const int last = int(window->yield().days().size()) - 1;
    // Asks for at least two days, so that the last index differs from 0 and a lookup stuck on the
    // first bar would show.
    QVERIFY(last > 0);
    // A period this short has one span a day, so the same index serves the days, the spans and the
    // bars. The check below confirms it for the last one.
    const DeboningYield::Span &day = window->spans().at(last);
    QCOMPARE(day.first, window->yield().days().at(last).date);
    // The chart's signal is sent by hand instead of moving a mouse over the bar. Set 1 is
    // production; the tip must give the whole day's figures whichever bar is pointed at.
    Q_EMIT bars->barSets().at(1)->hovered(true, last);
    const QString text = QToolTip::text();
    QCOMPARE(text, YieldChart::spanText(day));
    QVERIFY2(text.contains(day.first.toString(QStringLiteral("dd/MM/yyyy"))), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Entrada: ") + weight(day.figures.entryWeight) + QStringLiteral(" kg")));
    QVERIFY(text.contains(QStringLiteral("Produção: ") + weight(day.figures.productionWeight) + QStringLiteral(" kg (")
                          + count(day.figures.productionCount) + QStringLiteral(" caixas)")));
    // The label carries the tip's text on one line, each line break turned into four spaces. The
    // copy is needed because replace() changes the string it is called on.
    QCOMPARE(window->L_Dia->text(), QString(text).replace(QLatin1Char('\n'), QStringLiteral("    ")));
    Q_EMIT bars->barSets().at(1)->hovered(false, last);
    // Qt may leave a tip up for a moment after it is told to hide, so this polls instead of
    // checking once.
    QTRY_VERIFY(!QToolTip::isVisible());
    // One index past the end must give an empty text, not read outside the list.
    QCOMPARE(window->hoverText(last + 1), QString());
}

// With both ends counted, the rows cover 29, 91 and 365 days.
void RendimentoTest::longPeriodsGroupTheirBars_data()
{
    QTest::addColumn<int>("daysBack");
    QTest::addColumn<DeboningYield::Grouping>("grouping");
    QTest::newRow("four weeks: a bar a day") << 28 << DeboningYield::Grouping::Day;
    QTest::newRow("three months: a bar a week") << 90 << DeboningYield::Grouping::Week;
    QTest::newRow("a year: a bar a month") << 364 << DeboningYield::Grouping::Month;
}

void RendimentoTest::longPeriodsGroupTheirBars()
{
    QFETCH(int, daysBack);
    QFETCH(DeboningYield::Grouping, grouping);
    apply({1, 0, 0, daysBack, 0});
    TF_RendimentoDesossa *window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->grouping(), grouping);
    const QList<DeboningYield::Span> &spans = window->spans();
    QVERIFY(!spans.isEmpty());
    Figures sum;
    for (qsizetype i = 0; i < spans.size(); ++i) {
        // The spans are checked to be in order and apart, and their sum is compared with the
        // period's total after the loop. Together these show that no day's weight is lost or
        // counted twice.
        sum += spans.at(i).figures;
        QVERIFY(spans.at(i).first <= spans.at(i).last);
        if (i > 0)
            QVERIFY(spans.at(i - 1).last < spans.at(i).first);
        // Monday to Sunday is six days apart, so a full week still passes.
        if (grouping == DeboningYield::Grouping::Week)
            QVERIFY(spans.at(i).first.daysTo(spans.at(i).last) < 7);
        if (grouping == DeboningYield::Grouping::Month)
            QCOMPARE(spans.at(i).first.month(), spans.at(i).last.month());
        // A week starts on a Monday and a month on its first, but where the period cuts it.
        if (i > 0 && grouping == DeboningYield::Grouping::Week)
            QCOMPARE(spans.at(i).first.dayOfWeek(), 1);
        // The first span is left out because the period may start in mid-month: one from 12 March
        // has its first span start on the 12th and its next on 1 April.
        if (i > 0 && grouping == DeboningYield::Grouping::Month)
            QCOMPARE(spans.at(i).first.day(), 1);
    }
    QCOMPARE(sum.entryWeight, window->yield().total().entryWeight);
    QCOMPARE(sum.productionWeight, window->yield().total().productionWeight);

    QChart *chart = window->ChartView->chart();
    auto *bars = qobject_cast<QBarSeries *>(chart->series().first());
    QCOMPARE(bars->barSets().at(0)->count(), int(spans.size()));
    auto *axis = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).first());
    QVERIFY(axis);
    // Each span needs its own category, or the bars and their labels would drift apart.
    QCOMPARE(axis->count(), int(spans.size()));
    // As a user reads them: a month by its short name and year ("jan/25" ... "dez/25"), a day
    // or a week by its first day.
    const QStringList months{"jan", "fev", "mar", "abr", "mai", "jun",
                             "jul", "ago", "set", "out", "nov", "dez"};
    // The labels are put together by hand here, so the chart's own label code is not compared with
    // itself. The year keeps two digits with a leading zero, and a span that starts on 3 March
    // reads 03/03.
    QStringList labels;
    for (const DeboningYield::Span &span : spans) {
        labels.append(grouping == DeboningYield::Grouping::Month
                          ? months.at(span.first.month() - 1)
                              + QStringLiteral("/%1").arg(span.first.year() % 100, 2, 10,
                                                          QLatin1Char('0'))
                          : QStringLiteral("%1/%2").arg(span.first.day(), 2, 10, QLatin1Char('0'))
                                .arg(span.first.month(), 2, 10, QLatin1Char('0')));
    }
    QCOMPARE(axis->categories(), labels);
    // More than 16 labels are turned upright. The 91-day period touches 14 weeks at most, so its
    // labels stay level.
    QCOMPARE(axis->labelsAngle(), spans.size() > 16 ? -90 : 0);

    // The grid: a row a span, the days a click away.
    DataGrid *grid = window->cxGridRendimento;
    // The column for a span's last day shows only when bars are grouped, since a single day starts
    // and ends on the same date.
    const int until = grid->columnOf(QStringLiteral("DATA_FINAL"));
    const bool grouped = grouping != DeboningYield::Grouping::Day;
    QCOMPARE(window->Q_Rendimento->recordCount(), int(spans.size()));
    QCOMPARE(grid->isColumnVisible(until), grouped);
    QCOMPARE(window->b_dias->isEnabled(), grouped);
    QCOMPARE(grid->value(0, QStringLiteral("DATA")).toDate(), spans.first().first);
    // Read before the grid is switched, to compare with the footer of the day rows further down.
    const QString footer = grid->footerText(grid->columnOf(QStringLiteral("ENTRADA_PESO")));
    // With a bar a day the button is disabled, so there is no switch left to test.
    if (!grouped)
        return;
    QCOMPARE(grid->value(0, QStringLiteral("DATA_FINAL")).toDate(), spans.first().last);
    // The first click swaps the spans for the single days and the second brings the spans back.
    // The entry total must not change, as both lists cover the same rows.
    window->b_dias->click();
    QCOMPARE(window->Q_Rendimento->recordCount(), int(window->yield().days().size()));
    QVERIFY(!grid->isColumnVisible(until));
    QCOMPARE(grid->footerText(grid->columnOf(QStringLiteral("ENTRADA_PESO"))), footer);
    window->b_dias->click();
    QCOMPARE(window->Q_Rendimento->recordCount(), int(spans.size()));
}

void RendimentoTest::emptyPeriodShowsASaneAxis()
{
    // A week for which the demo plant has no rows. The period itself is valid, so the window
    // opens, but with nothing to draw or print.
    m_screen->dtDataInicial->setDate(QDate(2000, 1, 3));
    m_screen->dtDataFinal->setDate(QDate(2000, 1, 9));
    TF_RendimentoDesossa *window = openWindow();
    QVERIFY(window);
    QVERIFY(window->spans().isEmpty());
    QVERIFY(!window->b_imprime->isEnabled());
    // With no figures to take a range from, each vertical axis has to fall back to 0 to 100
    // instead of a range of zero height.
    for (QAbstractAxis *axis : window->ChartView->chart()->axes(Qt::Vertical)) {
        auto *values = qobject_cast<QValueAxis *>(axis);
        QVERIFY(values);
        QCOMPARE(values->min(), 0.0);
        QCOMPARE(values->max(), 100.0);
        QCOMPARE(values->tickCount(), 5); // 0, 25, 50, 75, 100
    }
}

// A span holding a day above 100% or below 40% stands out in the chart, on the screen and
// in print, and in the grid.
void RendimentoTest::implausibleSpansAreMarked()
{
    // Fixed dates and hand-made spans keep this test off the plant's data. The yields are 75%,
    // 479%, 70% and none; the 1 at the end of the second and fourth spans is what has them marked.
    const QDate day(2025, 3, 10);
    const QDate next = day.addDays(1);
    const QDate third = day.addDays(2);
    const QDate last = day.addDays(3);
    // The last day made 55 kg of nothing that entered: no yield, yet a fault all the same.
    const QList<DeboningYield::Span> spans{{day, day, Figures{100, 1, 75, 1, 0, 0}, 0},
                                           {next, next, Figures{100, 1, 479, 1, 0, 0}, 1},
                                           {third, third, Figures{100, 1, 70, 1, 0, 0}, 0},
                                           {last, last, Figures{0, 0, 55, 2, 0, 0}, 1}};
    const DeboningYield::Grouping days = DeboningYield::Grouping::Day;
    Figures total;
    for (const DeboningYield::Span &span : spans)
        total += span.figures;
    // The chart is not put in a view here, so the test has to delete it itself.
    const std::unique_ptr<QChart> chart(YieldChart::build(spans, total, days));
    auto *marks = qobject_cast<QScatterSeries *>(chart->series().at(2));
    QVERIFY(marks);
    QCOMPARE(marks->name(), QStringLiteral("Dia fora de 40% a 100% ou sem entrada"));
    // A mark's x is the index of its span and its y the yield. The fourth span has no yield, so
    // its mark sits on the base line at 0.
    QCOMPARE(marks->points(), (QList<QPointF>{QPointF(1, 479), QPointF(3, 0)}));
    QVERIFY(YieldChart::spanText(spans.at(1)).endsWith(QStringLiteral("verifique as pesagens")));
    QVERIFY(YieldChart::spanText(spans.at(3)).endsWith(
        QStringLiteral("Produção sem entrada: verifique as pesagens")));

    // The printed chart is a list of report elements with no series to ask, so the marks are found
    // as boxes filled with exactly this red.
    int red = 0;
    const QColor markColour(200, 0, 0);
    for (const ReportElement &element : YieldChart::draw(spans, total, days, QSizeF(280, 72)))
        red += element.kind() == ReportElement::Kind::Box && element.fill() == markColour ? 1 : 0;
    QCOMPARE(red, 3); // the two days' points and the legend's
}

void RendimentoTest::cutsTabListsTheProducts()
{
    apply({1, 0, 0, 28, 0});
    TF_RendimentoDesossa *window = openWindow();
    QVERIFY(window);
    // Nothing of the previous period is read before the tab is shown.
    QCOMPARE(window->Q_Cortes->recordCount(), 0);
    // Showing the tab is what reads the products and the previous period.
    window->pgRendimento->setCurrentIndex(1);
    const QList<YieldByCut::Row> &rows = window->byCut().rows();
    QVERIFY(!rows.isEmpty());
    QCOMPARE(window->Q_Cortes->recordCount(), int(rows.size()));
    double production = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        production += rows.at(i).current.weight;
        // Written as "not less than the one before", so the rows must ascend by cut while equal
        // neighbours would still pass.
        if (i > 0)
            QVERIFY(!(rows.at(i).cut < rows.at(i - 1).cut));
    }
    // Compared in whole grams, because adding doubles in another order can change their last
    // digits: 0.1 + 0.2 kg and 0.3 kg both round to 300.
    QCOMPARE(qRound64(production * 1000),
             qRound64(window->yield().total().productionWeight * 1000));
    DataGrid *grid = window->cxGridCortes;
    // The products' yields add up to the period's, their shares of production to 100%.
    const NumberPattern percent(QStringLiteral("#,0.00"));
    QCOMPARE(grid->footerText(grid->columnOf(QStringLiteral("RENDIMENTO"))),
             percent.format(*window->yield().total().yield(), QLocale()));
    QCOMPARE(grid->footerText(grid->columnOf(QStringLiteral("PARTICIPACAO"))),
             percent.format(100, QLocale()));
    const QString day = QStringLiteral("dd-MM-yyyy");
    QCOMPARE(grid->exportName(), QStringLiteral("RendimentoCorte_")
                                     + m_screen->dtDataInicial->date().toString(day) + u'_'
                                     + m_screen->dtDataFinal->date().toString(day));
    // Only the start is compared, as the rest depends on the day the test runs.
    QVERIFY(window->L_PeriodoAnterior->text().startsWith(QStringLiteral("Período anterior: ")));
}

void RendimentoTest::opensWideEnoughForEveryColumn()
{
    apply({1, 0, 0, 28, 0});
    TF_RendimentoDesossa *window = openWindow();
    QVERIFY(window);
    // A 1366 × 768 screen, less its panel: every column of either tab in view at once.
    const QSize room(1366, 728);
    // The size is asked for a given room, not for the real display, so the result does not hang on
    // the machine that runs the test.
    const QSize size = window->openingSize(room);
    QVERIFY(size.width() <= room.width());
    QVERIFY(size.height() <= room.height());
    window->resize(size);
    // The cuts grid gets its rows only when its tab is shown, and its columns must be measured
    // with them.
    window->pgRendimento->setCurrentIndex(1);
    for (DataGrid *grid : {window->cxGridRendimento, window->cxGridCortes}) {
        // The layout follows the resize through the event loop, so the width is polled until the
        // grid fills its page. A scroll range read earlier could belong to the old size.
        QTRY_COMPARE(grid->width(), grid->parentWidget()->width());
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    }
    // A smaller screen holds the window whole.
    QCOMPARE(window->openingSize(QSize(800, 600)), QSize(800, 600));
}

// The rows differ in their separators only. The date stays day first and the words stay Portuguese
// in each locale.
void RendimentoTest::chartFollowsTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("period"); // the period's line in the legend
    // 900.25 / 1234.5 = 72.92 %; 900.25 - 1234.5 = -334.25. The period's yield is the
    // totals' ratio, not the mean of the days' 70 % and 85.39 %.
    QTest::newRow("pt_BR") << QLocale(QStringLiteral("pt_BR"))
                           << "10/03/2025\nEntrada: 1.234,500 kg (12)\nProdução: 900,250 kg (31 caixas)\n"
                              "Reprocesso: 10,000 kg (1)\nRendimento: 72,92%\nDiferença: -334,250 kg"
                           << "Rendimento do período: 72,92%";
    QTest::newRow("en_US") << QLocale(QStringLiteral("en_US"))
                           << "10/03/2025\nEntrada: 1,234.500 kg (12)\nProdução: 900.250 kg (31 caixas)\n"
                              "Reprocesso: 10.000 kg (1)\nRendimento: 72.92%\nDiferença: -334.250 kg"
                           << "Rendimento do período: 72.92%";
    // A point for decimals and an apostrophe between thousands.
    QTest::newRow("de_CH") << QLocale(QStringLiteral("de_CH"))
                           << "10/03/2025\nEntrada: 1’234.500 kg (12)\nProdução: 900.250 kg (31 caixas)\n"
                              "Reprocesso: 10.000 kg (1)\nRendimento: 72.92%\nDiferença: -334.250 kg"
                           << "Rendimento do período: 72.92%";
}

void RendimentoTest::chartFollowsTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(QString, period);
    const QDate date(2025, 3, 10);
    const DeboningYield::Span day{date, date, Figures{1234.5, 12, 900.25, 31, 10, 1}, 0};
    // The locale is passed in, so the default one of the test run must not leak into the text.
    QCOMPARE(YieldChart::spanText(day, locale), text);
    QCOMPARE(YieldChart::dayLabel(date), QStringLiteral("10/03"));

    // Two days as the tabs' statements would list them: 700 / 1000 and 200.25 / 234.5.
    const QStringList fields{QStringLiteral("DATA"), QStringLiteral("PESO"),
                             QStringLiteral("QUANTIDADE")};
    // Dates are given with a time of midnight, as a date and time column would return them.
    const QVariant first = QDateTime(date, QTime(0, 0));
    const QVariant second = QDateTime(date.addDays(1), QTime(0, 0));
    Query entry;
    entry.openRows(fields, {{first, 1000.0, 10.0}, {second, 234.5, 2.0}});
    Query production;
    production.openRows(fields, {{first, 700.0, 20.0}, {second, 200.25, 11.0}});
    Query reprocess;
    // An empty result still names its fields. Days without reprocess rows must not drop out of the
    // yield.
    reprocess.openRows(fields, {});
    const DeboningYield yield = DeboningYield::fromQueries(entry, production, reprocess);
    const DeboningYield::Grouping days = DeboningYield::Grouping::Day;
    // The period's line in the legend gets its yield from the total passed here: 900.25 kg made
    // from 1234.5 kg that entered.
    const std::unique_ptr<QChart> chart(YieldChart::build(
        yield.spans(days, date, date.addDays(1)), yield.total(), days, locale));
    // Qt Charts writes axis numbers in the C locale unless this is on, so setting the chart's
    // locale would not be enough.
    QVERIFY(chart->localizeNumbers());
    QCOMPARE(chart->locale(), locale);
    QCOMPARE(chart->series().last()->name(), period);
}

void RendimentoTest::printShowsChartAndTotalsInThePreview()
{
    apply({1, 0, 0, 28, 0});
    TF_RendimentoDesossa *window = openWindow();
    QVERIFY(window);
    QVERIFY(window->b_imprime->isEnabled());
    // A failed check inside the callback leaves only the callback. This flag is set after the last
    // of them, so the test can tell a full run from one cut short.
    bool ran = false;
    ModalDriver driver;
    // The answer has to be set up before the print button is clicked, because the click does not
    // return until the preview is closed.
    answerPreview(driver, [&](TF_Preview *preview) {
        const PageModel &pages = preview->ppViewer1->pageModel();
        // Wider than high: the report must come out in landscape.
        QCOMPARE(pages.paperSize().width() > pages.paperSize().height(), true);
        const QString text = pages.toText();
        QVERIFY2(text.contains(QStringLiteral("Rendimento da Desossa")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Família: não se aplica")));
        QVERIFY(text.contains(QStringLiteral("Usuário: DEMO")));
        const Figures &total = window->yield().total();
        // The page text parts cells with a bar, so this finds the total row's weight and count
        // side by side, not merely somewhere on the page.
        QVERIFY2(text.contains(QStringLiteral("Total | ") + weight(total.entryWeight) + QStringLiteral(" | ")
                               + count(total.entryCount)),
                 qPrintable(text));
        // The chart as the report's own lines, bars and texts.
        const QString legend =
            QStringLiteral("Entrada (kg) | Produção (kg) | Rendimento do dia (%)");
        QVERIFY2(text.contains(legend), qPrintable(text));
        int polylines = 0;
        // The chart must be drawn from elements and not pasted as an image, so no picture may
        // stand on the first page and several polylines must.
        for (const PlacedElement &element : pages.page(0)) {
            QVERIFY(element.kind != PlacedElement::Kind::Picture);
            polylines += element.kind == PlacedElement::Kind::Polyline ? 1 : 0;
        }
        QVERIFY(polylines > 5);
        // Its second section: a product a row, the pages numbered on.
        QVERIFY2(text.contains(QStringLiteral("Rendimento por Corte")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Período anterior: ")));
        ran = true;
        preview->close();
    });
    // Blocks while the preview is open; the callback above runs within this call and closes it.
    window->b_imprime->click();
    QVERIFY(driver.answered());
    QVERIFY(ran);
}

// The yield report's figures are checked on a hand-worked plant elsewhere; here, what a PDF
// reader finds in it and says of it.
void RendimentoTest::pdfDescribesItself()
{
    // The folder and the PDF in it are removed when the test ends.
    QTemporaryDir dir;
    const QDate today = QDate::currentDate();
    // The request is one key=value pair a line, with its dates written day first.
    const PrintRequest request = PrintRequest::parse(
        QStringLiteral("yield=1\npdf=%1\nfrom=%2\nto=%3")
            .arg(dir.filePath(QStringLiteral("rendimento.pdf")),
                 today.addDays(-28).toString(QStringLiteral("dd/MM/yyyy")),
                 today.toString(QStringLiteral("dd/MM/yyyy"))));
    // The screen from init() has already been shown. A new one that never was lets the check after
    // printing prove that a print request does not show it, and cleanup() deletes it in place of
    // the old.
    delete m_screen;
    m_screen = new TF_ConsultaEntradaProducaoDesossa;
    DeboningScreenRequest::print(*m_screen, request);
    QVERIFY(!m_screen->isVisible());

    const QString text = pdfText(request.pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    // The chart's labels are text a reader finds.
    QVERIFY(text.contains(QStringLiteral("Rendimento do período: ")));
    // Four weeks are drawn a bar a day, so today's label has to be among the texts.
    QVERIFY(text.contains(YieldChart::dayLabel(today)));
    QVERIFY(text.contains(QStringLiteral("Rendimento por Corte")));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {request.pdf});
    // This is also false when pdfinfo cannot be started, so a machine without the tool fails here
    // and not on an empty text below.
    QVERIFY(info.waitForFinished(60000));
    const QString fields = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpression title(QStringLiteral("Title: +Rendimento da Desossa\n"));
    QVERIFY2(fields.contains(title), qPrintable(fields));
    // The company's name is left open, while the period must match to the day.
    QVERIFY2(fields.contains(QRegularExpression(
                 QStringLiteral("Subject: +Empresa: .+; Período: %1 à %2\n")
                     .arg(today.addDays(-28).toString(QStringLiteral("dd/MM/yyyy")),
                          today.toString(QStringLiteral("dd/MM/yyyy"))))),
             qPrintable(fields));
    QVERIFY2(fields.contains(QRegularExpression(
                 QStringLiteral("Creator: +Consulta de Produção da Desossa\n"))),
             qPrintable(fields));
}

void RendimentoTest::pdfRefusesAPeriodWithoutRows()
{
    QTemporaryDir dir;
    const PrintRequest request = PrintRequest::parse(
        QStringLiteral("yield=1\npdf=%1\nfrom=03/01/2000\nto=03/01/2000").arg(dir.filePath(QStringLiteral("r.pdf"))));
    // Refusal comes as an exception. QFAIL ends the test if printing returns normally, and an
    // exception of another type is not caught here, so it fails the test too.
    try {
        // Lives only inside the try block, so it is already gone when the file is looked for.
        TF_ConsultaEntradaProducaoDesossa screen;
        DeboningScreenRequest::print(screen, request);
        QFAIL("printed");
    } catch (const Error &error) {
        QVERIFY2(error.message().contains(QStringLiteral("Nenhum registro encontrado")), qPrintable(error.message()));
    }
    // The message alone is not enough: a refused print must not leave an empty or half-written PDF
    // behind.
    QVERIFY(!QFile::exists(request.pdf));
}

// Supplies main() with the QApplication that widgets need. The .moc include under it is required
// because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(RendimentoTest)
#include "tst_rendimento.moc"
