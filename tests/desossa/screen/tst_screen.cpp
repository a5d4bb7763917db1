// The deboning screen driven as a user would, on the demo plant.
#include "Abort.h"
#include "Application.h"
#include "DataGrid.h"
#include "DateEdit.h"
#include "DateFormat.h"
#include "LookupCombo.h"
#include "MessageBoxTitle.h"
#include "ModalDriver.h"
#include "PageControl.h"
#include "PlantSession.h"
#include "Query.h"
#include "RadioGroup.h"
#include "Report.h"
#include "TabWalk.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"
#include "TF_PesquisaGlobal5.h"
#include "TF_PesquisaGlobal5Report.h"
#include "TNumEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <array>

namespace {

// A query's rows, a line each, the cells between bars.
QStringList rowsOf(const Query &query)
{
    QStringList lines;
    for (int row = 0; row < query.recordCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < query.fieldCount(); ++column)
            cells << query.value(row, column).toString();
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

} // namespace

// Each test gets a screen of its own, shown by init() and deleted by cleanup(), so changes to its
// choices, SQL or handlers end with it. The plant session, the default locale, the date format and
// the exception handler outlive a test: one that changes them must put them back, as the scope
// guards below do. The helpers drive modal boxes and long statements from timers, because the call
// that starts them does not return until they have ended.
class ScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void showSequence();
    void companyChangeResetsTheLineWithoutSearching();
    void siteChoiceSearches();
    void familyLabel_data();
    void familyLabel();
    void syntheticWithTheBoxCheckedSearchesTwice();
    void endDateBeforeStart();
    void periodMessages_data();
    void periodMessages();
    void tabChangesSearch();
    void printTwinHoldsTheGridsRows_data();
    void printTwinHoldsTheGridsRows();
    void focusedProductFoundAgain_data();
    void focusedProductFoundAgain();
    void analyticGroupsSyntheticIsFlat();
    void orderNumber();
    void escapeClosesAnOpenPopupFirst_data();
    void escapeClosesAnOpenPopupFirst();
    void orderSearchShowsWholeTexts();
    void tabFollowsTheScreen_data();
    void tabFollowsTheScreen();
    void ctrlTabTurnsThePagesFromTheGrid();
    void searchKeysOpenTheDialogs_data();
    void searchKeysOpenTheDialogs();
    void aDateMistakeGivesOneMessage_data();
    void aDateMistakeGivesOneMessage();
    void calendarPickIsTypingAndLeaving_data();
    void calendarPickIsTypingAndLeaving();
    void orderTabShowsEveryColumnWhole();
    void localeGovernsNumbersDatesAndCalendar_data();
    void localeGovernsNumbersDatesAndCalendar();
    void stoppedSearchLeavesTheScreenAsItWas_data();
    void stoppedSearchLeavesTheScreenAsItWas();
    void stoppedOrderLeavesTheOrderAsItWas();
    void stoppedOrFailedSearchPutsTheChoicesBack_data();
    void stoppedOrFailedSearchPutsTheChoicesBack();

private:
    // Answers every message box the action brings with OK and returns their texts, a line
    // each (empty when none came).
    QString answerMessage(const std::function<void()> &action);
    // `value` is written only when the table has a row, so a caller can tell an invalid QVariant
    // from a listed one.
    int listTableRows(QVariant *value = nullptr);
    // Opens the list with a click and chooses the item with the keys, as a user does.
    void pick(QComboBox *combo, int index);
    // What the entry tab shows and what the filters hold, a line each.
    QStringList entryTabAndFilters() const;
    // Every choice as the screen and the reports show it, with the active tab's rows and
    // what its grid and its print twin were opened with.
    QStringList choicesAndRows() const;
    // Runs `act` once, as soon as the screen shows it is busy with a statement and `also`
    // holds; `poll` looks.
    void whenBusy(QTimer &poll, std::function<void()> act,
                  std::function<bool()> also = [] { return true; });

    // One session for the whole run, made in initTestCase(). A test that changes the plant's
    // tables has to undo that itself, as printTwinHoldsTheGridsRows() does with a rollback.
    std::unique_ptr<PlantSession> m_session;
    // Owned here without a parent: made in init(), deleted in cleanup(), and dangling between the
    // two.
    TF_ConsultaEntradaProducaoDesossa *m_screen = nullptr;
    // The screen takes today as its period: either day if the run crosses midnight.
    QDate m_dayBeforeShow;
    // Differs from m_dayBeforeShow only when midnight fell while the screen was being shown;
    // calendarPickIsTypingAndLeaving() skips itself then.
    QDate m_dayAfterShow;
};

void ScreenTest::initTestCase()
{
    m_session = std::make_unique<PlantSession>();
    // Failures must not pass unseen: any escaping a handler fails the test.
    Application::instance().setExceptionHandler([](QObject *, const std::exception &e) {
        // QFAIL marks the running test as failed and leaves this lambda, not the test function,
        // which runs on to its own next check.
        QFAIL(e.what());
    });
}

// Takes the date on both sides of show(), because the screen reads the clock somewhere between the
// two. When the window is not exposed in time the QVERIFY fails, and Qt Test then does not run the
// test function.
void ScreenTest::init()
{
    m_screen = new TF_ConsultaEntradaProducaoDesossa;
    m_dayBeforeShow = QDate::currentDate();
    m_screen->show();
    m_dayAfterShow = QDate::currentDate();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen));
}

// Goes through the real popup, so the combo's signals come as they do for a user. The checks
// inside return from this helper alone: a caller goes on after a failed pick, with the test
// already marked as failed.
void ScreenTest::pick(QComboBox *combo, int index)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *list = combo->view();
    QVERIFY(list->isVisible());
    // One key for each row between the current item and the wanted one: from 3 to 1 it presses Up
    // twice, row going 3, 2, 1; when the index is already current no arrow is pressed and Return
    // confirms it.
    for (int row = combo->currentIndex(); row != index; row += row < index ? 1 : -1)
        QTest::keyClick(list, row < index ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!list->isVisible());
    // Expects the choice to stay. A choice that the screen takes back, as after a stopped search,
    // fails here, so such a test has to press the keys itself.
    QCOMPARE(combo->currentIndex(), index);
}

// Qt Test calls this after a failed test as well, so the screen goes whatever way the test ended.
void ScreenTest::cleanup()
{
    delete m_screen;
}

// Runs an action that may block in a modal box's own event loop. The timer goes on firing inside
// that loop, answers the box and so lets the action return. Whatever the action brings has to come
// before it returns, since nothing is answered afterwards.
QString ScreenTest::answerMessage(const std::function<void()> &action)
{
    QStringList texts;
    // A hang ends the run, named, instead of holding it up to the suite's limit.
    ModalDriver watchdog;
    // Every box is answered and counted: a mistake must give one message, not two in a row.
    QTimer answering;
    // `texts` is captured by reference and declared before the timer, so the timer is destroyed
    // first and cannot write to a list that is gone.
    connect(&answering, &QTimer::timeout, this, [&texts] {
        QWidget *modal = QApplication::activeModalWidget();
        // QMessageBox is itself a QDialog, so it has to be tried first; the other way round a
        // message would be recorded as an unexpected window.
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            texts.append(box->text());
            // A box narrower than its title needs adds a second line to the result, and the
            // caller's comparison with the expected message then fails and names the title.
            if (box->width() < MessageBoxTitle::width(*box))
                texts.append(QStringLiteral("<title cut: %1>").arg(box->windowTitle()));
            box->accept();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            // Any other dialog is written into the result and rejected: the action can return, and
            // the comparison fails with the window's name instead of hanging.
            texts.append(QStringLiteral("<unexpected window %1>").arg(dialog->objectName()));
            dialog->reject();
        }
    });
    // An interval of 0 fires whenever the event loop has nothing else to do, so a second box
    // opened straight after the first is seen too and gives a second line.
    answering.start(0);
    action();
    return texts.join(QLatin1Char('\n'));
}

// Only sets the watch up and returns; the caller then starts the statement, and `poll` fires while
// that statement keeps the event loop turning. `poll` belongs to the caller and is held by
// reference, so it must live until the statement has ended.
void ScreenTest::whenBusy(QTimer &poll, std::function<void()> act, std::function<bool()> also)
{
    poll.setInterval(10);
    // The two functions are moved into the lambda because the parameters are gone by the time the
    // timer first fires.
    connect(&poll, &QTimer::timeout, this, [this, &poll, act = std::move(act), also = std::move(also)] {
        // Looked up afresh at each tick, because the label may not exist yet: it is null before
        // the screen is busy, and stoppedSearchLeavesTheScreenAsItWas() expects it gone again
        // afterwards.
        const auto *line = m_screen->findChild<QLabel *>(QStringLiteral("BusyIndicator"));
        if (!line || !line->isVisible() || !also())
            return;
        // Stopped before acting: `act` may turn the event loop itself, and a tick in there would
        // run it a second time.
        poll.stop();
        act();
    });
    poll.start();
}

// Counts the rows under key 0 of the table in which a search leaves the focused products, read on
// the session's own connection. With several rows `value` ends as the last one read; the test that
// uses it expects one row or none.
int ScreenTest::listTableRows(QVariant *value)
{
    QSqlQuery rows(m_session->plant.connection());
    rows.exec(QStringLiteral("SELECT CARACTER FROM korax.clausula_in WHERE chave = 0"));
    int count = 0;
    while (rows.next()) {
        ++count;
        if (value)
            *value = rows.value(0);
    }
    return count;
}

// Pins the state right after show(), which the other tests start from: today in both dates,
// company 1, no line, site or family chosen, the synthetic format, and the entry tab already
// searched.
void ScreenTest::showSequence()
{
    const QDate day = m_screen->dtDataInicial->date();
    QVERIFY(day == m_dayBeforeShow || day == m_dayAfterShow);
    QCOMPARE(m_screen->dtDataFinal->date(), day);
    QCOMPARE(m_screen->DBLookupComboBox2->keyValue().toInt(), 1);
    QCOMPARE(m_screen->DBLookupComboBox1->currentText(), QStringLiteral("<Todas>"));
    QCOMPARE(m_screen->dbLookLocalP->currentText(), QStringLiteral("<0> < Todos >"));
    QCOMPARE(m_screen->cxRadioGroup1->itemIndex(), 1);
    QVERIFY(!m_screen->cbEntradaAnaliticaPeso->isChecked());
    // Enabled although the synthetic format is chosen. Clicking Item1 later is what leaves it
    // disabled, as syntheticWithTheBoxCheckedSearchesTwice() shows.
    QVERIFY(m_screen->cbEntradaAnaliticaPeso->isEnabled());
    QCOMPARE(m_screen->Label8->text(), QStringLiteral("<Todas>"));
    // Company 1 records production per site.
    QVERIFY(m_screen->UsandoLocalProducao);
    QVERIFY(m_screen->dbLookLocalP->isEnabled());
    // The height that goes with a company producing by site.
    // companyChangeResetsTheLineWithoutSearching() holds the same number, so both change together.
    QCOMPARE(m_screen->Panel2->height(), 159);
    QCOMPARE(m_screen->pgCtrl->currentIndex(), 0);
    QVERIFY(m_screen->Q_Entrada->isActive());
    QVERIFY(m_screen->Q_Entrada_Impressao->isActive());
    QVERIFY(m_screen->Q_Entrada->recordCount() > 0);
    QVERIFY(m_screen->b_imprime->isEnabled());
    // Showing the screen searches the active tab alone; the production query waits until its tab
    // is turned to.
    QVERIFY(!m_screen->Q_Producao->isActive());
}

// A line belongs to its company, so another company has to send the line back to "<Todas>", while
// the rows stay as they were until the user searches.
void ScreenTest::companyChangeResetsTheLineWithoutSearching()
{
    // A line is chosen first so that there is something to reset; without it the label would read
    // "<Todas>" whether the reset worked or not.
    pick(m_screen->DBLookupComboBox1, 1);
    // Set up after the line's pick, so that it counts what the company's change opens and nothing
    // earlier.
    QSignalSpy searched(m_screen->Q_Entrada, &Query::opened);
    const int company2 = m_screen->DBLookupComboBox2->findText(QStringLiteral("02"), Qt::MatchContains);
    pick(m_screen->DBLookupComboBox2, company2);
    QCOMPARE(m_screen->DBLookupComboBox1->currentText(), QStringLiteral("<Todas>"));
    // The combo's text is not enough: the lookup query has to stand on the record with id 0 as
    // well, since whoever reads the line from the query would otherwise get the old one.
    QCOMPARE(m_screen->Q_Linha->fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asInteger(), 0);
    QCOMPARE(searched.count(), 0);
    QCOMPARE(m_screen->Panel2->height(), 159); // decided once, at show
}

// Unlike company and line, the site searches as soon as it is chosen, without the button. The
// search must run once and already carry the new key, not the one shown before.
void ScreenTest::siteChoiceSearches()
{
    QSignalSpy searched(m_screen->Q_Entrada, &Query::opened);
    pick(m_screen->dbLookLocalP, 1);
    QCOMPARE(searched.count(), 1);
    QCOMPARE(m_screen->Q_Entrada->param(QStringLiteral("id_local_producao")).toInt(),
             m_screen->dbLookLocalP->keyValue().toInt());
}

void ScreenTest::familyLabel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("filter");
    QTest::newRow("zero") << "0" << "<Todas>" << 0.0;
    // The label treats anything not above zero as all families, but the filter passes the number
    // on as typed: -5 reads "<Todas>" and still finds no rows.
    QTest::newRow("negative") << "-5" << "<Todas>" << -5.0;
    // A number no family has leaves the label empty, which sets it apart from zero's "<Todas>".
    QTest::newRow("unknown") << "999" << "" << 999.0;
}

void ScreenTest::familyLabel()
{
    QFETCH(QString, typed);
    QFETCH(QString, label);
    QFETCH(double, filter);
    QSignalSpy searched(m_screen->Q_Entrada, &Query::opened);
    m_screen->NumEdit2->setFocus();
    m_screen->NumEdit2->selectAll();
    QTest::keyClicks(m_screen->NumEdit2, typed);
    // Moving the focus away is what looks the family up. The label changes at once, and the search
    // waits for the button.
    m_screen->dtDataInicial->setFocus();
    QCOMPARE(m_screen->Label8->text(), label);
    QCOMPARE(searched.count(), 0);
    m_screen->B_Localiza->click();
    QCOMPARE(m_screen->Q_Entrada->param(QStringLiteral("CODIGO_FAMILIA")).toDouble(), filter);
    // 0 means no family filter, so its row count depends on the plant's data and is not checked;
    // -5 and 999 match no family and must give no rows.
    if (filter != 0)
        QCOMPARE(m_screen->Q_Entrada->recordCount(), 0);
}

// Turning to synthetic with the box checked brings two searches: unchecking the box searches by
// itself, then the change of format does. The count of 2 records this behaviour, so a change that
// merges them has to change this test.
void ScreenTest::syntheticWithTheBoxCheckedSearchesTwice()
{
    // The screen starts on Item1, so it has to go to Item0 first; otherwise the later click on
    // Item1 would not change the format.
    QTest::mouseClick(m_screen->cxRadioGroup1->findChild<QWidget *>(QStringLiteral("Item0")), Qt::LeftButton);
    QVERIFY(m_screen->cbEntradaAnaliticaPeso->isEnabled());
    m_screen->cbEntradaAnaliticaPeso->click();
    QVERIFY(m_screen->cbEntradaAnaliticaPeso->isChecked());
    // Placed after the box's click, which starts a search of its own that must not be counted.
    QSignalSpy searched(m_screen->Q_Entrada, &Query::opened);
    QTest::mouseClick(m_screen->cxRadioGroup1->findChild<QWidget *>(QStringLiteral("Item1")), Qt::LeftButton);
    QCOMPARE(searched.count(), 2);
    QVERIFY(!m_screen->cbEntradaAnaliticaPeso->isChecked());
    QVERIFY(!m_screen->cbEntradaAnaliticaPeso->isEnabled());
}

// Covers the check made on leaving the end date, which has its own message; the button's check is
// in periodMessages().
void ScreenTest::endDateBeforeStart()
{
    QSignalSpy searched(m_screen->Q_Entrada, &Query::opened);
    m_screen->dtDataFinal->setDate(QDate::currentDate().addDays(-1));
    m_screen->dtDataFinal->setFocus();
    // The focus moves inside answerMessage() because the message box opens during setFocus() and
    // blocks it until the box is answered.
    const QString message = answerMessage([this] { m_screen->NumEdit2->setFocus(); });
    QCOMPARE(message, QStringLiteral("Preencha corretamente as datas!"));
    // The focus lands on the start date, neither on the field the user was going to nor on the one
    // just left.
    QCOMPARE(m_screen->focusWidget(), m_screen->dtDataInicial);
    QCOMPARE(searched.count(), 0);
}

void ScreenTest::periodMessages_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("message");
    const QDate today = QDate::currentDate();
    // A null QDate is what an emptied edit holds, and setting it stands for the user clearing the
    // field.
    QTest::newRow("an emptied edit") << QDate() << today << "Data inicial e/ou final inválida !";
    QTest::newRow("end before start") << today << today.addDays(-1)
                                      << "Data inicial não pode ser maior que a final !";
    // A period of one day is valid: no message, and periodMessages() then expects exactly one
    // search.
    QTest::newRow("equal dates") << today << today << "";
}

void ScreenTest::periodMessages()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, message);
    m_screen->dtDataInicial->setDate(start);
    m_screen->dtDataFinal->setDate(end);
    QSignalSpy searched(m_screen->Q_Entrada, &Query::opened);
    // click() presses the button without moving the focus, so leaving a date field plays no part
    // and the message comes from the button's own check.
    QCOMPARE(answerMessage([this] { m_screen->B_Localiza->click(); }), message);
    QCOMPARE(searched.count(), message.isEmpty() ? 1 : 0);
    if (!message.isEmpty())
        QCOMPARE(m_screen->focusWidget(), m_screen->dtDataInicial);
}

// Walks the tabs in an order that skips the third, which shows that turning to a tab opens that
// tab's queries and leaves the others closed.
void ScreenTest::tabChangesSearch()
{
    m_screen->pgCtrl->setCurrentIndex(1);
    QVERIFY(m_screen->Q_Producao->isActive());
    QVERIFY(m_screen->Q_Producao_Impressao->isActive());
    m_screen->pgCtrl->setCurrentIndex(3);
    QVERIFY(m_screen->qryReimpressao->isActive());
    // Tab 2 was jumped over, so its query must not have been opened on the way from 1 to 3.
    QVERIFY(!m_screen->Q_Reprocesso->isActive());
    QSignalSpy entry(m_screen->Q_Entrada, &Query::opened);
    // The orders tab has nothing to search until an order number is entered: printing is off and
    // no query opens, neither its own nor the entry's again.
    m_screen->pgCtrl->setCurrentIndex(4);
    QVERIFY(!m_screen->b_imprime->isEnabled());
    QVERIFY(!m_screen->Q_ItensProduzidos->isActive());
    QCOMPARE(entry.count(), 0);
    // The screen is still in the synthetic format, whose rows are not split by day, so the DATA
    // column has to be hidden in each of these grids.
    for (DataGrid *grid : m_screen->dateGrids())
        QVERIFY(!grid->isColumnVisible(grid->columnOf(QStringLiteral("DATA"))));
}

void ScreenTest::printTwinHoldsTheGridsRows_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("change"); // what another user changes just after the grid's run
    // Adding 1000 to each weight makes a second read plain: a grid showing 10 beside a twin
    // showing 1010 would mean that the report ran its own statement later.
    QTest::newRow("Entrada") << 0 << "UPDATE korax_pec.pesagem_desossa SET peso = peso + 1000";
    QTest::newRow("Produção") << 1 << "UPDATE korax_pcp.lote_entrada SET peso = peso + 1000";
    QTest::newRow("Reprocesso") << 2 << "UPDATE korax_pcp.lote_entrada SET peso = peso + 1000";
}

// One run serves grid and report, so a change landing between the two opens reaches neither.
void ScreenTest::printTwinHoldsTheGridsRows()
{
    QFETCH(int, tab);
    QFETCH(QString, change);
    // Both arrays follow the tab order used in the data rows, so index 0 is the entry, 1 the
    // production and 2 the reprocess.
    Query *screenQuery = std::array{m_screen->Q_Entrada, m_screen->Q_Producao, m_screen->Q_Reprocesso}[size_t(tab)];
    Query *twin = std::array{m_screen->Q_Entrada_Impressao, m_screen->Q_Producao_Impressao,
                             m_screen->Q_Reprocesso_Impressao}[size_t(tab)];
    // The changes below are made in this transaction, on the connection the screen reads from, so
    // the screen would see them at once and the rollback can still undo them for the tests that
    // follow.
    QVERIFY(m_session->plant.connection().transaction());
    const auto formats = screenQuery->afterOpen;
    // Runs on an early return from a failed check too. The data sets are closed before the
    // rollback, so none stays open across the end of the transaction.
    const auto restore = qScopeGuard([this, screenQuery, formats] {
        screenQuery->afterOpen = formats;
        m_session->database.closeDataSets();
        m_session->plant.connection().rollback();
    });
    // Wraps the query's own handler instead of replacing it: the original still does its work on
    // the freshly opened query, and the change lands right after, before a separately opened twin
    // could read.
    screenQuery->afterOpen = [this, formats, change](Query &q) {
        formats(q);
        m_session->plant.run(change);
    };
    m_screen->pgCtrl->setCurrentIndex(tab);
    // Needed for the entry, whose tab is already current, so that setCurrentIndex(0) starts
    // nothing. The other tabs are searched twice and changed twice; grid and twin must then agree
    // on the second run.
    m_screen->B_Localiza->click();
    // Put back before the checks, so that nothing opened from here on changes the plant again. The
    // guard repeats it for the case where the test returned earlier.
    screenQuery->afterOpen = formats;

    const int rows = screenQuery->recordCount();
    const int columns = screenQuery->fieldCount();
    // With no rows the loops below would compare nothing and pass.
    QVERIFY(rows > 0);
    QCOMPARE(twin->recordCount(), rows);
    QCOMPARE(twin->fieldCount(), columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            QCOMPARE(twin->value(row, column), screenQuery->value(row, column));
    }
    // Equal values could still print differently, so the twin must carry the grid's display format
    // as well.
    QCOMPARE(twin->fieldByName(QStringLiteral("PESO")).displayFormat(),
             screenQuery->fieldByName(QStringLiteral("PESO")).displayFormat());
}

void ScreenTest::focusedProductFoundAgain_data()
{
    QTest::addColumn<int>("focused"); // row of the grid focused before the search; -1 none
    QTest::addColumn<bool>("keepsIt");
    QTest::newRow("present") << 2 << true;
    QTest::newRow("none") << -1 << false;
}

// The search writes the focused product to the list table and afterwards goes back to that
// product, in the grid's query and in the print twin, so that the user does not lose the place.
void ScreenTest::focusedProductFoundAgain()
{
    QFETCH(int, focused);
    QFETCH(bool, keepsIt);
    m_screen->pgCtrl->setCurrentIndex(1);
    DataGrid *grid = m_screen->cxGrid2DBTableView1;
    // Row 2 is the one focused, so at least three rows are needed.
    QVERIFY(m_screen->Q_Producao->recordCount() > 2);
    // The tab's own search may have left a selection; it is cleared so that the "none" case really
    // starts with nothing chosen.
    grid->clearSelection();
    QString product;
    if (focused >= 0) {
        grid->selectRow(focused);
        grid->setFocusedRow(focused);
        product = grid->value(focused, QStringLiteral("CODIGO_PRODUTO")).toString();
    }
    m_screen->B_Localiza->click();
    QVariant listed;
    // One row when a product was focused, and none otherwise: what an earlier search listed must
    // not remain.
    QCOMPARE(listTableRows(&listed), focused >= 0 ? 1 : 0);
    if (focused >= 0)
        QCOMPARE(listed.toString(), product);
    const QString current = m_screen->Q_Producao->fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
    if (keepsIt) {
        QCOMPARE(current, product);
        QCOMPARE(m_screen->Q_Producao_Impressao->fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString(), product);
    } else {
        // With nothing to find again the query stays at record number 0.
        QCOMPARE(m_screen->Q_Producao->recNo(), 0);
    }
}

// Goes to analytic and back, because the grouping by day has to be taken off again and not merely
// be absent at the start.
void ScreenTest::analyticGroupsSyntheticIsFlat()
{
    QTest::mouseClick(m_screen->cxRadioGroup1->findChild<QWidget *>(QStringLiteral("Item0")), Qt::LeftButton);
    for (DataGrid *grid : m_screen->dateGrids()) {
        QCOMPARE(grid->groupColumn(), grid->columnOf(QStringLiteral("DATA")));
        for (int g = 0; g < grid->groupCount(); ++g)
            QVERIFY(grid->isGroupExpanded(g));
    }
    // The grids of tabs not yet searched have no groups, and their loop above checks nothing. The
    // entry grid has been searched, so it must have some.
    QVERIFY(m_screen->cxGrid1DBBandedTableView1->groupCount() > 0);
    QTest::mouseClick(m_screen->cxRadioGroup1->findChild<QWidget *>(QStringLiteral("Item1")), Qt::LeftButton);
    // -1 is the group column of a grid that is not grouped.
    for (DataGrid *grid : m_screen->dateGrids())
        QCOMPARE(grid->groupColumn(), -1);
}

// Loads an order on leaving the number field, does not load it again for the same number, and
// clears the tab when the number is unknown.
void ScreenTest::orderNumber()
{
    m_screen->pgCtrl->setCurrentIndex(4);
    auto typeOrder = [this](const QString &number) {
        m_screen->NumEdit1->setFocus();
        m_screen->NumEdit1->selectAll();
        QTest::keyClicks(m_screen->NumEdit1, number);
        // Return moves the focus on. The loading hangs on that exit, not on the typing.
        QTest::keyClick(m_screen->NumEdit1, Qt::Key_Return); // moves on, so the order loads
    };
    typeOrder(QStringLiteral("41"));
    QVERIFY(m_screen->Q_ItensProduzidos->isActive());
    QVERIFY(m_screen->Q_ItensProduzidos->recordCount() > 0);
    QVERIFY(m_screen->Label3->text() != QLatin1String("<Nenhuma>"));

    // Starts counting after the first load, so a second entry of 41 has to leave it at 0.
    QSignalSpy reloaded(m_screen->Q_ItensProduzidos, &Query::opened);
    typeOrder(QStringLiteral("41"));
    QCOMPARE(reloaded.count(), 0);

    typeOrder(QStringLiteral("999999"));
    QCOMPARE(m_screen->Label3->text(), QStringLiteral("<Nenhuma>"));
    // The items of order 41 must not stay on view under "<Nenhuma>".
    QVERIFY(!m_screen->Q_ItensProduzidos->isActive());
}

void ScreenTest::escapeClosesAnOpenPopupFirst_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("toFocusWindow");
    // A key comes through the window system to the popup's own window where the popup grabs
    // the keyboard (X11), or to the window that keeps the focus where a popup is never
    // activated.
    for (const bool toFocusWindow : {false, true}) {
        const char *route = toFocusWindow ? ", to the focus window" : ", to the popup's window";
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow((QByteArray(name) + route).constData());
        };
        row("Empresa") << "DBLookupComboBox2" << toFocusWindow;
        row("Linha de Produção") << "DBLookupComboBox1" << toFocusWindow;
        row("Local de Produção") << "dbLookLocalP" << toFocusWindow;
        row("calendar of the first day") << "dtDataInicial" << toFocusWindow;
    }
}

// Esc is also the screen's own key for closing. With a list or calendar open it must close that
// alone, and a second Esc then closes the screen.
void ScreenTest::escapeClosesAnOpenPopupFirst()
{
    QFETCH(QString, control);
    QFETCH(bool, toFocusWindow);
    QWidget *widget = m_screen->findChild<QWidget *>(control);
    QVERIFY(widget);
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        QTest::mouseClick(combo, Qt::LeftButton);
    } else {
        QTest::mouseClick(widget, Qt::LeftButton);
        // A click on the date edit just gives it the focus, so the calendar is opened by a call;
        // the combos open from the click itself.
        qobject_cast<DateEdit *>(widget)->showCalendar();
    }
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    // Through the window system, as a key pressed on the keyboard arrives, so that the
    // window's shortcuts get their chance before the popup does.
    QWindow *window = toFocusWindow ? QGuiApplication::focusWindow() : popup->windowHandle();
    QVERIFY(window);
    // Sent to a QWindow and not to a widget: a key sent straight to the popup widget would pass by
    // the shortcut handling this test is about.
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(m_screen->isVisible());
    // The next Esc, with nothing open, closes the screen.
    QTest::keyClick(m_screen->windowHandle(), Qt::Key_Escape);
    QVERIFY(!m_screen->isVisible());
}

void ScreenTest::orderSearchShowsWholeTexts()
{
    // The order search works through this global pointer, so the dialog has to exist before the
    // button is pressed. The guard deletes it and sets the pointer back to null, on a failed check
    // too.
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    const auto release = qScopeGuard([] {
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
    });
    m_screen->pgCtrl->setCurrentIndex(4);
    ModalDriver driver;
    int rows = 0;
    QStringList cut;
    QStringList tooWide;
    // Handed over before the click, because the click at the end blocks while the dialog is open.
    // The measuring happens in here, and the result is checked once the dialog has closed.
    driver.answer([&] {
        DataGrid *grid = F_PesquisaGlobal5->DBGrid1;
        const QAbstractItemModel *model = grid->model();
        rows = model->rowCount();
        // Titles are drawn in the header's look, 4 pixels in from either edge, elided when
        // they do not fit.
        const QFontMetrics titleFont(grid->gridStyle().header.font);
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            int widest = 0;
            for (int r = 0; r < rows; ++r) {
                const QString text = model->index(r, c).data().toString();
                widest = std::max(widest, grid->fontMetrics().horizontalAdvance(text));
            }
            // The column must hold both its longest cell in the grid's font and its title in the
            // header's font. A column of 60 pixels leaves 60 - 8 = 52 for the title.
            const int width = grid->columnWidth(c);
            if (width < widest
                || titleFont.elidedText(title, Qt::ElideRight, width - 8) != title)
                cut.append(title);
            // A column wider than the viewport could not be seen whole even after scrolling.
            if (grid->columnWidth(c) > grid->viewport()->width())
                tooWide.append(title);
        }
        // Closes the dialog, without which the click that opened it would not return.
        QTest::keyClick(grid, Qt::Key_Escape);
    });
    QTest::mouseClick(m_screen->SpeedButton6, Qt::LeftButton);
    QVERIFY(driver.answered());
    // Shows that the columns were measured over real rows; over an empty model no cell could be
    // found cut.
    QVERIFY(rows > 1);
    QCOMPARE(cut, QStringList());
    QCOMPARE(tooWide, QStringList());
}

void ScreenTest::tabFollowsTheScreen_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("format");
    const char *pages[] = {"Entrada", "Produção", "Reprocesso", "Reimpressão", "Ordens"};
    const char *formats[] = {"Analítico", "Sintético"};
    // Five pages, two directions and two formats give 20 rows. The order of the names is that of
    // the page and item indexes they describe.
    for (int page = 0; page < 5; ++page) {
        for (const bool backwards : {false, true}) {
            for (const int format : {0, 1}) {
                QTest::addRow("%s, %s, %s", pages[page], formats[format],
                              backwards ? "Shift+Tab" : "Tab")
                    << page << backwards << format;
            }
        }
    }
}

void ScreenTest::tabFollowsTheScreen()
{
    QFETCH(int, page);
    QFETCH(bool, backwards);
    QFETCH(int, format);
    TF_ConsultaEntradaProducaoDesossa &s = *m_screen;
    QVERIFY(s.dbLookLocalP->isEnabled()); // the demo plant produces by site
    QWidget *chosen = s.cxRadioGroup1->findChild<QWidget *>(QStringLiteral("Item%1").arg(format));
    // The screen opens on format 1, so nothing is clicked for it, and the detail box stays enabled
    // as showSequence() finds it. The list for page 0 counts on that box taking the focus in both
    // formats.
    if (s.cxRadioGroup1->itemIndex() != format)
        QTest::mouseClick(chosen, Qt::LeftButton);
    QCOMPARE(s.cxRadioGroup1->itemIndex(), format);
    s.pgCtrl->setCurrentIndex(page);
    // Top to bottom, left to right: the filters, the tabs, then the page's controls; the format
    // is entered at its chosen item.
    QList<QWidget *> expected{s.DBLookupComboBox2, s.DBLookupComboBox1, s.NumEdit2,
                              s.dtDataInicial, s.dtDataFinal, chosen,
                              s.dbLookLocalP, s.pgCtrl->findChild<QTabBar *>()};
    // Indexed by page, so it has to keep the order of the tabs. A control added to a page needs
    // its place here, or the walk no longer matches.
    const QList<QList<QWidget *>> pageControls{
        {s.cbEntradaAnaliticaPeso, s.cxGrid1DBBandedTableView1},
        {s.cxGrid2DBTableView1},
        {s.cxGrid3DBTableView1},
        {s.cxGridDBTableView1},
        {s.NumEdit1, s.cxGrid5DBBandedTableView1}};
    expected += pageControls.at(page);
    expected.append(s.DBLookupComboBox2); // and round again: Tab leaves the grid
    // The list starts and ends with the company combo, so reversed it still starts where the focus
    // is set below.
    if (backwards)
        std::reverse(expected.begin(), expected.end());
    s.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    s.DBLookupComboBox2->setFocus();
    // Compares names and not pointers, so a failure says which control came out of turn.
    QCOMPARE(tabWalk(backwards), controlNames(expected));
}

void ScreenTest::ctrlTabTurnsThePagesFromTheGrid()
{
    m_screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_screen));
    m_screen->cxGrid1DBBandedTableView1->setFocus();
    QSignalSpy searched(m_screen->Q_Producao, &Query::opened);
    // The key goes to the grid itself, which could keep Tab for its cells; it has to pass Ctrl+Tab
    // on to the pages.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(m_screen->pgCtrl->currentIndex(), 1);
    // Turning the page by key searches once, like turning it by its tab.
    QCOMPARE(searched.count(), 1);
    // The keyboard goes on from the page shown, not from the first filter.
    QCOMPARE(QApplication::focusWidget(), m_screen->cxGrid2DBTableView1);
    // Qt reports Shift+Tab as Key_Backtab, so the way back needs this key together with both
    // modifiers.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_screen->pgCtrl->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), m_screen->cxGrid1DBBandedTableView1);
}

void ScreenTest::searchKeysOpenTheDialogs_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("dialog");
    // Where the focus goes after the pick: the field after the searched one.
    QTest::addColumn<QString>("next");
    const QString family = QStringLiteral("F_PesquisaGlobal5Report");
    const QString order = QStringLiteral("F_PesquisaGlobal5");
    // Typed as the flags and not as a single modifier, because a data column accepts exactly the
    // type it was declared with; the Alt rows convert theirs for the same reason.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("family, F2") << 0 << "NumEdit2" << int(Qt::Key_F2) << none << family
                                << "dtDataInicial";
    QTest::newRow("family, Alt+Down") << 0 << "NumEdit2" << int(Qt::Key_Down)
                                      << Qt::KeyboardModifiers(Qt::AltModifier) << family
                                      << "dtDataInicial";
    QTest::newRow("order, F2") << 4 << "NumEdit1" << int(Qt::Key_F2) << none << order
                               << "cxGrid5DBBandedTableView1";
    QTest::newRow("order, Alt+Down") << 4 << "NumEdit1" << int(Qt::Key_Down)
                                     << Qt::KeyboardModifiers(Qt::AltModifier) << order
                                     << "cxGrid5DBBandedTableView1";
}

// Opens a search dialog from its field by key, picks the first row and expects the number in the
// field and the focus one field further, as if the number had been typed.
void ScreenTest::searchKeysOpenTheDialogs()
{
    QFETCH(int, page);
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, dialog);
    QFETCH(QString, next);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    // Both dialogs are made whatever the row, so a key that opened the wrong one shows up in the
    // name comparison.
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
    const auto release = qScopeGuard([] {
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        delete F_PesquisaGlobal5Report;
        F_PesquisaGlobal5Report = nullptr;
    });
    m_screen->pgCtrl->setCurrentIndex(page);
    m_screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_screen));
    auto *edit = m_screen->findChild<TNumEdit *>(field);
    edit->setFocus();
    ModalDriver driver;
    QString opened;
    driver.answer([&opened] {
        QWidget *modal = QApplication::activeModalWidget();
        // The name is noted before Return closes the dialog, and compared outside once the key
        // press has returned.
        opened = modal->objectName();
        auto *grid = modal->findChild<DataGrid *>();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return); // the focused row, the first
    });
    QTest::keyClick(edit, Qt::Key(key), modifiers);
    QVERIFY(driver.answered());
    QCOMPARE(opened, dialog);
    // The field starts at 0, so a value above it must come from the picked row.
    QVERIFY(edit->Value() > 0);
    QCOMPARE(controlName(m_screen->focusWidget()), next);
}

void ScreenTest::aDateMistakeGivesOneMessage_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("altL"); // or Tab
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("backTo");
    const QDate yesterday = QDate::currentDate().addDays(-1);
    // Digits alone, day first: 5 March 2025 becomes 05032025, and the edit supplies the
    // separators.
    const QString before = yesterday.toString(QStringLiteral("ddMMyyyy"));
    const QString wrong = QStringLiteral("Preencha corretamente as datas!");
    // 31/02/2026 has the right shape but is no date, and the focus returns to the same field. An
    // end before the start is a valid date, and there the focus goes to the start date.
    QTest::newRow("no such end date, Alt+L")
        << "dtDataFinal" << "31022026" << true << wrong << "dtDataFinal";
    QTest::newRow("no such end date, Tab")
        << "dtDataFinal" << "31022026" << false << wrong << "dtDataFinal";
    QTest::newRow("end before start, Alt+L")
        << "dtDataFinal" << before << true << wrong << "dtDataInicial";
    QTest::newRow("end before start, Tab")
        << "dtDataFinal" << before << false << wrong << "dtDataInicial";
    QTest::newRow("no such start date, Alt+L")
        << "dtDataInicial" << "31022026" << true << "Data inicial e/ou final inválida !"
        << "dtDataInicial";
}

// Both leaving the field and pressing the button check the dates, and Alt+L may set off both. The
// joined texts equal the expected message only when a single box came.
void ScreenTest::aDateMistakeGivesOneMessage()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, altL);
    QFETCH(QString, message);
    QFETCH(QString, backTo);
    m_screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_screen));
    auto *edit = m_screen->findChild<DateEdit *>(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Typing has to begin at the first position; after the deletion the cursor may stand elsewhere
    // and the digits would land in the wrong places.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, typed);
    QSignalSpy searched(m_screen->Q_Entrada, &Query::opened);
    const QString shown = answerMessage([this, edit, altL] {
        if (!altL) {
            QTest::keyClick(edit, Qt::Key_Tab);
            return;
        }
        QTest::keyClick(edit, Qt::Key_L, Qt::AltModifier);
        // The button shows itself pressed for a moment before it clicks.
        QVERIFY(m_screen->B_Localiza->isDown());
        // The click follows the key press by a moment, so the wait stays inside the action, where
        // answerMessage() still answers boxes.
        QTRY_VERIFY(!m_screen->B_Localiza->isDown());
    });
    QCOMPARE(shown, message);
    QCOMPARE(searched.count(), 0);
    QCOMPARE(controlName(m_screen->focusWidget()), backTo);
}

void ScreenTest::calendarPickIsTypingAndLeaving_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key"); // moves the calendar's day from today
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<int>("searches");
    QTest::addColumn<QString>("next");
    const QDate today = QDate::currentDate();
    // The end date's exit searches; the start date's starts nothing by itself.
    QTest::newRow("end date, tomorrow") << "dtDataFinal" << int(Qt::Key_Right)
                                        << today.addDays(1) << 1 << "Item1";
    QTest::newRow("start date, yesterday") << "dtDataInicial" << int(Qt::Key_Left)
                                           << today.addDays(-1) << 0 << "dtDataFinal";
}

// A date picked in the calendar must do what typing it and leaving the field does: set the date,
// search where that exit searches, and move the focus on.
void ScreenTest::calendarPickIsTypingAndLeaving()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(QDate, picked);
    QFETCH(int, searches);
    QFETCH(QString, next);
    // The expected dates were worked out from today in the data function, so they do not fit a
    // screen that may have opened on another day.
    if (m_dayBeforeShow != m_dayAfterShow)
        QSKIP("the run crossed midnight");
    m_screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_screen));
    auto *edit = m_screen->findChild<DateEdit *>(field);
    edit->setFocus();
    QSignalSpy searched(m_screen->Q_Entrada, &Query::opened);
    edit->showCalendar();
    auto *calendar = edit->findChild<QCalendarWidget *>(QStringLiteral("Calendar"));
    QVERIFY(calendar && calendar->isVisible());
    // The keys go to the calendar's inner table of days: an arrow moves one day from today, and
    // Return picks it.
    auto *days = calendar->findChild<QAbstractItemView *>();
    QTest::keyClick(days, Qt::Key(key));
    QTest::keyClick(days, Qt::Key_Return);
    QCOMPARE(edit->date(), picked);
    QCOMPARE(searched.count(), searches);
    if (searches > 0) {
        // The grid shows the period the fields show, and that is what "Imprime" prints.
        QCOMPARE(m_screen->Q_Entrada->param(QStringLiteral("data_final")).toDate(), picked);
        QCOMPARE(m_screen->Q_Entrada_Impressao->param(QStringLiteral("data_final")).toDate(),
                 picked);
    }
    QCOMPARE(controlName(QApplication::focusWidget()), next);
}

void ScreenTest::orderTabShowsEveryColumnWhole()
{
    // Whether the columns fit depends on the window's width, so the opening size is pinned first:
    // 1143 wide, and 636 high plus the toolbar.
    QCOMPARE(m_screen->size(), QSize(1143, 636 + m_screen->Panel_ToolBar->height()));
    m_screen->pgCtrl->setCurrentIndex(4);
    m_screen->NumEdit1->setFocus();
    m_screen->NumEdit1->selectAll();
    QTest::keyClicks(m_screen->NumEdit1, QStringLiteral("41"));
    QTest::keyClick(m_screen->NumEdit1, Qt::Key_Return);
    DataGrid *grid = m_screen->cxGrid5DBBandedTableView1;
    QVERIFY(grid->model()->rowCount() > 0);
    QStringList cut;
    const QFontMetrics titleFont(grid->gridStyle().header.font);
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        // A hidden column has no place in the viewport and nothing to be cut.
        if (!grid->isColumnVisible(c))
            continue;
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        const int width = grid->columnWidth(c);
        int widest = 0;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QString text = grid->model()->index(r, c).data().toString();
            widest = std::max(widest, grid->fontMetrics().horizontalAdvance(text));
        }
        // A column fails when its right edge lies outside the viewport, when its title is elided
        // or when a cell is wider than it. One starting at 900 and 120 wide ends at 1020, beyond a
        // viewport of 1000.
        if (grid->columnViewportPosition(c) + width > grid->viewport()->width()
            || titleFont.elidedText(title, Qt::ElideRight, width - 8) != title || width < widest)
            cut.append(title);
    }
    QCOMPARE(cut, QStringList());
}

void ScreenTest::localeGovernsNumbersDatesAndCalendar_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("dateFormat");
    QTest::newRow("Brazil") << QLocale(QLocale::Portuguese, QLocale::Brazil) << "dd/MM/yyyy";
    QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates)
                                   << "MM/dd/yyyy";
}

void ScreenTest::localeGovernsNumbersDatesAndCalendar()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, dateFormat);
    const QString plantsFormat = DateFormat::shortDate();
    // The default locale and the date format belong to the whole process, so the next test would
    // inherit them. This guard is declared before the screen and therefore runs after it, so the
    // screen lives wholly under the tested locale.
    const auto restore = qScopeGuard([plantsFormat] {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        DateFormat::setShortDate(plantsFormat);
    });
    // As the library's start-up sets them from the locale the host chose.
    QLocale::setDefault(locale);
    DateFormat::setShortDate(DateFormat::fromLocale(locale));
    // A second screen, because the one from init() was built before the locale changed.
    TF_ConsultaEntradaProducaoDesossa screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const QDate today = QDate::currentDate();
    if (screen.dtDataInicial->date() != today)
        QSKIP("the run crossed midnight");
    QCOMPARE(screen.dtDataInicial->text(), today.toString(dateFormat));
    // The report of the tab writes its dates so too.
    QCOMPARE(screen.ReportEntrada->dateFormat(), dateFormat);
    screen.dtDataInicial->showCalendar();
    auto *calendar = screen.dtDataInicial->findChild<QCalendarWidget *>();
    QVERIFY(calendar);
    QCOMPARE(calendar->locale(), locale);
    calendar->hide();
    // The footer's weight, "##,###,##0.000", in the locale's separators.
    DataGrid *grid = screen.cxGrid1DBBandedTableView1;
    Query *rows = screen.Q_Entrada;
    QVERIFY(rows->recordCount() > 0);
    double total = 0;
    for (int row = 0; row < rows->recordCount(); ++row)
        total += rows->value(row, rows->fieldIndex(QStringLiteral("PESO"))).toDouble();
    const QString footer = grid->footerText(grid->columnOf(QStringLiteral("PESO")));
    QVERIFY2(footer.contains(locale.decimalPoint()), qPrintable(footer));
    bool ok = false;
    // The footer shows three decimals, so the sum is rounded alike before comparing: 12.3456
    // becomes 12.346. Reading the text back with the same locale also covers the thousands
    // separators.
    QCOMPARE(locale.toDouble(footer, &ok), std::round(total * 1000) / 1000);
    QVERIFY(ok);
    // The order search compares the session's dates, day first whatever the locale.
    screen.dtDataInicial->setDate(QDate(2026, 1, 5));
    // Both days are 12 or less, so a month-first text would also be a valid date but a different
    // one: 01/05/2026 and 02/07/2026 instead of the 05/01/2026 and 07/02/2026 expected below.
    screen.dtDataFinal->setDate(QDate(2026, 2, 7));
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    const auto release = qScopeGuard([] {
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
    });
    QString statement;
    ModalDriver driver;
    driver.answer([&statement] {
        // The statement is read while the dialog is open, and Esc then lets the button's click
        // return.
        statement = F_PesquisaGlobal5->Query->sql().join(QLatin1Char('\n'));
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
    });
    screen.pgCtrl->setCurrentIndex(4);
    screen.SpeedButton6->click();
    QVERIFY(driver.answered());
    QVERIFY2(statement.contains(QLatin1String("'05/01/2026' AND '07/02/2026'")),
             qPrintable(statement));
}

// A snapshot to be compared before and after a search. It holds the statements as well as the
// rows, so a query left with another text is noticed even when its rows look the same.
QStringList ScreenTest::entryTabAndFilters() const
{
    const TF_ConsultaEntradaProducaoDesossa &s = *m_screen;
    QStringList lines{
        s.dtDataInicial->date().toString(Qt::ISODate), s.dtDataFinal->date().toString(Qt::ISODate),
        s.DBLookupComboBox2->keyValue().toString(), s.DBLookupComboBox1->keyValue().toString(),
        s.dbLookLocalP->keyValue().toString(), QString::number(s.cxRadioGroup1->itemIndex()),
        QString::number(s.cbEntradaAnaliticaPeso->isChecked()), QString::number(double(s.NumEdit2->Value())),
        QString::number(s.pgCtrl->currentIndex()), QString::number(s.b_imprime->isEnabled()),
        s.Q_Entrada->statement(), s.Q_Entrada_Impressao->statement()};
    const DataGrid *grid = s.cxGrid1DBBandedTableView1;
    // Focus and open groups belong to the view and not to the data, and a grid filled again with
    // the same rows would lose them.
    lines << QStringLiteral("focused %1, %2 groups").arg(grid->focusedRow()).arg(grid->groupCount());
    for (int group = 0; group < grid->groupCount(); ++group)
        lines << QStringLiteral("group %1 open: %2").arg(group).arg(grid->isGroupExpanded(group));
    for (const Query *query : {s.Q_Entrada, s.Q_Entrada_Impressao})
        lines << rowsOf(*query);
    return lines;
}

void ScreenTest::stoppedSearchLeavesTheScreenAsItWas_data()
{
    QTest::addColumn<bool>("closing"); // the window closed instead of Esc
    QTest::newRow("Esc") << false;
    QTest::newRow("window closed") << true;
}

// A search stopped half-way leaves grids, print twins and filters as they were, takes no
// other input meanwhile, and a window closed during it closes once the search has ended.
void ScreenTest::stoppedSearchLeavesTheScreenAsItWas()
{
    QFETCH(bool, closing);
    // Focuses a row other than the first, so that a reset of the grid shows in the snapshot.
    m_screen->cxGrid1DBBandedTableView1->setFocusedRow(1);
    const QStringList before = entryTabAndFilters();
    QVERIFY(m_screen->Q_Entrada->recordCount() > 1);
    // Minutes of counting, were it not stopped.
    const QStringList slow{QStringLiteral("WITH n (i) AS (SELECT 1 FROM dual UNION ALL"),
                           QStringLiteral("  SELECT i + 1 FROM n WHERE i < 500000000)"),
                           QStringLiteral("SELECT COUNT(*) codigo_produto FROM n")};
    // Both statements are replaced, so the entry search runs into the long one whichever it takes.
    // They are not put back, since the screen ends with the test.
    m_screen->Q_EntradaAnalitico->setSql(slow);
    m_screen->Q_EntradaAgrupado->setSql(slow);

    bool busyShown = false;
    int ticks = 0;
    QTimer tick;
    // The ticks come from the same event loop as the window's own events, so their count shows
    // whether the window still reacted during the search.
    connect(&tick, &QTimer::timeout, this, [&ticks] { ++ticks; });
    tick.start(10);
    // A search that never shows it is busy, or stops the window turning, would count for
    // minutes.
    ModalDriver watchdog;
    QTimer poll;
    whenBusy(poll, [&] {
        const auto *line = m_screen->findChild<QLabel *>(QStringLiteral("BusyIndicator"));
        // Noted here and checked after the click, because the indicator and the wait cursor exist
        // only while the statement runs.
        busyShown = QApplication::overrideCursor()
            && QApplication::overrideCursor()->shape() == Qt::WaitCursor
            && line->text().startsWith(QStringLiteral("Pesquisando… (Esc cancela)"));
        // Another tab asked for meanwhile is not taken.
        QTest::keyClick(m_screen->pgCtrl->tabBar(), Qt::Key_Right);
        if (closing)
            m_screen->close();
        else
            QTest::keyClick(m_screen, Qt::Key_Escape);
    }, [&ticks] { return ticks >= 20; });
    QElapsedTimer took;
    took.start();
    // Does not return until the search has ended, so the lines after it see the screen as the stop
    // left it.
    QTest::mouseClick(m_screen->B_Localiza, Qt::LeftButton);
    QVERIFY2(took.elapsed() < 5000, qPrintable(QString::number(took.elapsed())));
    QVERIFY(busyShown);
    QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks))); // the window went on turning
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!m_screen->findChild<QLabel *>(QStringLiteral("BusyIndicator")));
    QCOMPARE(entryTabAndFilters(), before);
    // Stopping is the user's wish and not a failure, so nothing may have been reported.
    QCOMPARE(m_session->errors, QStringList());
    // The close asked for during the search is carried out after it, perhaps a little later, hence
    // the wait; after Esc the screen must still be open.
    QTRY_COMPARE(m_screen->isVisible(), !closing);
    if (closing)
        return;
    // A second Esc, pressed as the search was ending, is not taken for Sair.
    QTest::keyClick(m_screen, Qt::Key_Escape);
    QVERIFY(m_screen->isVisible());
}

// An order's items stopped half-way leave the order shown before: its items, its name, its
// export name, and the number the next exit compares with, so leaving the field again retries.
void ScreenTest::stoppedOrderLeavesTheOrderAsItWas()
{
    Query *items = m_screen->Q_ItensProduzidos;
    const QStringList itemsSql = items->sql();
    // Order 41's items at once; minutes of counting before any other's, were it not stopped.
    QStringList slow{QStringLiteral("WITH n (i) AS (SELECT 1 FROM dual UNION ALL"),
                     QStringLiteral("  SELECT i + 1 FROM n WHERE i < DECODE(:sequencial, 41, 1,"),
                     QStringLiteral("                                        500000000))"),
                     QStringLiteral("SELECT X.* FROM (")};
    // The original statement becomes X, and a count that is above 0 for either number is added.
    // For 41 the recursion stops at its first row, as 1 < 1 is false, so the items come unchanged;
    // for another order it runs to 500 million.
    slow << itemsSql << QStringLiteral(") X WHERE (SELECT COUNT(*) FROM n) > 0");
    items->setSql(slow);
    m_screen->pgCtrl->setCurrentIndex(4);
    const auto typeOrder = [this](const QString &number) {
        m_screen->NumEdit1->setFocus();
        m_screen->NumEdit1->selectAll();
        QTest::keyClicks(m_screen->NumEdit1, number);
        QTest::keyClick(m_screen->NumEdit1, Qt::Key_Return);
    };
    const auto shown = [&] {
        QStringList lines{m_screen->Label3->text(),
                          m_screen->cxGrid5DBBandedTableView1->exportName()};
        for (int row = 0; row < items->recordCount(); ++row)
            lines << items->value(row, 0).toString();
        return lines;
    };
    typeOrder(QStringLiteral("41"));
    const QStringList before = shown();
    // The label and the export name are two lines, so more than two means that order 41 has items
    // to lose.
    QVERIFY(before.size() > 2);

    // Takes the lowest order number other than 41 from the plant, so the test does not depend on a
    // second fixed number.
    Query other;
    other.setSql({QStringLiteral("SELECT MIN(ID_TABELA_PCP) N FROM KORAX_PCP.TABELA_PCP"),
                  QStringLiteral(" WHERE ID_TABELA_PCP <> 41")});
    other.open();
    const QString number = QString::number(other.value(0, 0).toInt());
    // An order whose items never show they are busy would count for minutes.
    ModalDriver watchdog;
    QTimer poll;
    whenBusy(poll, [this] { QTest::keyClick(m_screen, Qt::Key_Escape); });
    QElapsedTimer took;
    took.start();
    typeOrder(number);
    QVERIFY2(took.elapsed() < 5000, qPrintable(QString::number(took.elapsed())));
    QCOMPARE(shown(), before);
    QCOMPARE(m_session->errors, QStringList());

    items->setSql(itemsSql);
    // The same number as in the stopped attempt. Had the screen remembered it then, this exit
    // would count as no change and load nothing.
    typeOrder(number);
    QVERIFY(shown() != before);
    QVERIFY(m_screen->Label3->text() != QLatin1String("<Nenhuma>"));
}

// Reads the lookup queries beside the combos' texts, since a combo put back over a query left on
// another record would go unseen. It works for the four pages with a date grid, not for the orders
// page.
QStringList ScreenTest::choicesAndRows() const
{
    const TF_ConsultaEntradaProducaoDesossa &s = *m_screen;
    QStringList lines{
        s.DBLookupComboBox2->currentText(), s.Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asString(),
        s.DBLookupComboBox1->currentText(), s.Q_Linha->fieldByName(QStringLiteral("DESCRICAO")).asString(),
        s.dbLookLocalP->currentText(), QString::number(double(s.NumEdit2->Value())), s.Label8->text(),
        s.dtDataInicial->text(), s.dtDataFinal->text(), QString::number(s.cxRadioGroup1->itemIndex()),
        QStringLiteral("detail %1, enabled %2").arg(s.cbEntradaAnaliticaPeso->isChecked()).arg(s.cbEntradaAnaliticaPeso->isEnabled()),
        QStringLiteral("tab %1").arg(s.pgCtrl->currentIndex()),
        QStringLiteral("Imprime %1").arg(s.b_imprime->isEnabled())};
    const int page = s.pgCtrl->currentIndex();
    const DataGrid *grid = s.dateGrids().at(page);
    lines << grid->exportName() << QStringLiteral("grouped by %1").arg(grid->groupColumn());
    // Indexed by page like dateGrids(). The fourth page has no twin here, and its null entry is
    // skipped in the loop.
    const std::array<Query *, 4> twins{s.Q_Entrada_Impressao, s.Q_Producao_Impressao,
                                       s.Q_Reprocesso_Impressao, nullptr};
    for (const Query *query : {grid->query(), twins.at(size_t(page))}) {
        if (!query)
            continue;
        lines << query->statement();
        // The parameters the search was opened with, which could differ from the filters on view
        // if the choice were put back in one place and not in the other.
        for (const char *name : {"codigo_empresa", "data_inicial", "data_final", "id_local_producao",
                                 "id_linha_producao", "codigo_familia", "formato"})
            lines << query->param(QString::fromLatin1(name)).toString();
        lines << rowsOf(*query);
    }
    return lines;
}

void ScreenTest::stoppedOrFailedSearchPutsTheChoicesBack_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("failing"); // the statement fails instead of being stopped with Esc
    // "Sintético" over a checked box: the box's search comes first, and stopped, ends it.
    for (const char *control : {"company", "line", "site", "family", "start date", "end date",
                                "format", "format over the detail", "detail", "tab"}) {
        for (const bool failing : {false, true})
            QTest::addRow("%s, %s", control, failing ? "failed" : "Esc") << control << failing;
    }
}

// A search stopped or failed after any change of choice puts that choice back over the rows
// shown before, grid and print twin alike, and puts it back without searching again.
void ScreenTest::stoppedOrFailedSearchPutsTheChoicesBack()
{
    QFETCH(QString, control);
    QFETCH(bool, failing);
    TF_ConsultaEntradaProducaoDesossa &s = *m_screen;
    QWidget *analytic = s.cxRadioGroup1->findChild<QWidget *>(QStringLiteral("Item0"));
    // The box has to be checked before the snapshot is taken, because the checked box is part of
    // what must come back.
    if (control == QLatin1String("format over the detail")) {
        QTest::mouseClick(analytic, Qt::LeftButton);
        QTest::mouseClick(s.cbEntradaAnaliticaPeso, Qt::LeftButton);
        QVERIFY(s.cbEntradaAnaliticaPeso->isChecked());
    }
    QVERIFY(s.Q_Entrada->recordCount() > 1);
    const QStringList before = choicesAndRows();

    const QStringList statement = failing
        ? QStringList{QStringLiteral("SELECT codigo_produto FROM no_such_table")}
        : QStringList{QStringLiteral("WITH n (i) AS (SELECT 1 FROM dual UNION ALL"),
                      QStringLiteral("  SELECT i + 1 FROM n WHERE i < 500000000)"),
                      QStringLiteral("SELECT COUNT(*) codigo_produto FROM n")};
    // The first two serve the changes made on the entry tab, and the production pair serves the
    // "tab" case, which turns to page 1.
    for (Query *query : {s.Q_EntradaAnalitico, s.Q_EntradaAgrupado, s.Q_Producao, s.Q_Producao_Impressao})
        query->setSql(statement);
    QStringList errors;
    // An error is expected here, so the handler that fails the test gives way to one that
    // collects. It refers to a local list, and the guard below replaces it before that list is
    // gone.
    Application::instance().setExceptionHandler([&errors](QObject *, const std::exception &e) {
        errors << QString::fromUtf8(e.what());
    });
    const auto failOnErrors = qScopeGuard([] {
        Application::instance().setExceptionHandler([](QObject *, const std::exception &e) { QFAIL(e.what()); });
    });
    // Fires inside the search, which keeps the event loop turning while the statement runs.
    if (!failing)
        QTimer::singleShot(300, this, [this] { QTest::keyClick(m_screen, Qt::Key_Escape); });
    // Counts the button's clicks and not the opened queries, as a stopped or failed search may
    // open none. The choices that search by themselves go through this button too.
    QSignalSpy searches(s.B_Localiza, &QToolButton::clicked);
    const auto search = [&s] { QTest::mouseClick(s.B_Localiza, Qt::LeftButton); };
    if (control == QLatin1String("company")) {
        pick(s.DBLookupComboBox2, s.DBLookupComboBox2->findText(QStringLiteral("02"), Qt::MatchContains));
        search();
    } else if (control == QLatin1String("line")) {
        pick(s.DBLookupComboBox1, 1);
        search();
    } else if (control == QLatin1String("site")) {
        // Chosen as pick() does; the choice does not stay.
        QTest::mouseClick(s.dbLookLocalP, Qt::LeftButton);
        QTest::keyClick(s.dbLookLocalP->view(), Qt::Key_Down);
        QTest::keyClick(s.dbLookLocalP->view(), Qt::Key_Return);
    } else if (control == QLatin1String("family")) {
        s.NumEdit2->setFocus();
        s.NumEdit2->selectAll();
        QTest::keyClicks(s.NumEdit2, QStringLiteral("999"));
        search();
    } else if (control == QLatin1String("start date")) {
        s.dtDataInicial->setDate(s.dtDataInicial->date().addDays(-1));
        search();
    } else if (control == QLatin1String("end date")) {
        // The end date searches when it is left, so it needs the focus before the change and
        // Return after it, and no press of the button.
        s.dtDataFinal->setFocus();
        s.dtDataFinal->setDate(s.dtDataFinal->date().addDays(1));
        QTest::keyClick(s.dtDataFinal, Qt::Key_Return);
    } else if (control == QLatin1String("format")) {
        QTest::mouseClick(analytic, Qt::LeftButton);
    } else if (control == QLatin1String("format over the detail")) {
        QTest::mouseClick(s.cxRadioGroup1->findChild<QWidget *>(QStringLiteral("Item1")), Qt::LeftButton);
    } else if (control == QLatin1String("detail")) {
        QTest::mouseClick(s.cbEntradaAnaliticaPeso, Qt::LeftButton);
    } else {
        s.pgCtrl->setCurrentIndex(1);
    }
    // A second click would mean that putting the choice back had searched again or, for the format
    // over the detail, that the second search had followed the stopped first one.
    QCOMPARE(searches.count(), 1);
    // A failure is reported once; a search stopped with Esc reports nothing.
    QCOMPARE(errors.size(), failing ? 1 : 0);
    QCOMPARE(choicesAndRows(), before);
    // The Esc that stopped the search must not have closed the screen as well.
    QVERIFY(s.isVisible());
}

QTEST_MAIN(ScreenTest)
#include "tst_screen.moc"
