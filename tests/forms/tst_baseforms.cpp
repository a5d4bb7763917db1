// The base forms driven by real keystrokes and clicks on shown windows.
#include "Application.h"
#include "ClauseMarkers.h"
#include "Database.h"
#include "DatabaseError.h"
#include "EnterKey.h"
#include "Query.h"
#include "TF_Consult_Form5.h"
#include "TNumEdit.h"
#include "TestPlant.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A consultation form that counts how often its exit and show handlers run and can be told to fail
// on exit. Its key handler makes visible whether typed characters pass through FormKeyPress().
class CountingForm final : public TF_Consult_Form5
{
public:
    int exits = 0;
    int shows = 0;
    bool failOnExit = false;

    void B_SairClick(QObject *Sender) override
    {
        // Counted before the throw, so a failed exit still shows as one call.
        ++exits;
        // The throw skips the base handler, and the form therefore stays open.
        if (failOnExit)
            throw Error(QStringLiteral("exit failed"));
        TF_Consult_Form5::B_SairClick(Sender);
    }
    void FormShow(QObject *Sender) override
    {
        TF_Consult_Form5::FormShow(Sender);
        ++shows;
    }
    // Turns 'a' into 'b' and swallows 'x', after the base handling.
    void FormKeyPress(QObject *Sender, QChar &Key) override
    {
        TF_Consult_Form5::FormKeyPress(Sender, Key);
        if (Key == u'a')
            Key = u'b';
        else if (Key == u'x')
            Key = QChar();
    }
};

// Adds a control to the form's layout, which must exist already. The form owns the control as its
// parent, and controls added later come later in the tab order.
template <class Widget>
Widget *addTo(QDialog *form)
{
    auto *widget = new Widget(form);
    form->layout()->addWidget(widget);
    return widget;
}

// Reads one column of all rows, starting again from the first whatever the query's position, and
// leaves the query at its end. An empty result gives an empty list.
QList<int> column(Query &query, int index)
{
    QList<int> values;
    for (query.first(); !query.eof(); query.next())
        values.append(query.field(index).asInteger());
    return values;
}

} // namespace

// All cases share one plant and its connection, but each gets its own Database, exception handler
// and CountingForm.
class BaseFormsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void enterInAnEditMovesOnWithoutTyping();
    void enterLeavesANumEditThroughItsExit();
    void enterInAGridMovesToTheNextColumn_data();
    void enterInAGridMovesToTheNextColumn();
    void enterInAMemoInsertsALine();
    void enterIsLeftToOurGrid();
    void handlersMayChangeOrSwallowAKey();
    void escClosesTheForm();
    void escRunsTheExitButtonsHandler();
    void failingHandlerReachesTheExceptionHandler();
    void showRunsFormShow();
    void toolbarOrder();
    void localizaTakesTheFocusAway();
    void titleClickWithoutMarkers();
    void titleClicksOnTwoColumns();
    void failedTitleClickRestoresTheCursor();

private:
    void showForm();

    std::unique_ptr<TestPlant> m_plant;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<CountingForm> m_form;
    // The texts of exceptions that reached the application's handler, emptied before each case.
    QStringList m_reported;
};

void BaseFormsTest::initTestCase()
{
    // Brazilian settings are made the default before any form or control is created, since widgets
    // take their locale from it.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_plant = std::make_unique<TestPlant>();
}

void BaseFormsTest::init()
{
    m_database = std::make_unique<Database>();
    m_database->setAliasName(QStringLiteral("Data_Base"));
    m_database->setHandle(&m_plant->connection());
    m_reported.clear();
    // Collects the errors instead of showing them, so that no dialog blocks a case.
    Application::instance().setExceptionHandler([this](QObject *, const std::exception &error) {
        m_reported.append(QString::fromUtf8(error.what()));
    });
    m_form = std::make_unique<CountingForm>();
}

void BaseFormsTest::cleanup()
{
    // The form goes first, while the Database it may use and the handler its guarded slots report
    // to are still there.
    m_form.reset();
    m_database.reset();
    Application::instance().setExceptionHandler(nullptr);
}

void BaseFormsTest::showForm()
{
    // Controls receive the keyboard focus only in an active window, so cases that type or check
    // the focus call this first. A failed wait marks the test as failed but returns only from
    // here.
    m_form->show();
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void BaseFormsTest::enterInAnEditMovesOnWithoutTyping()
{
    auto *first = addTo<QLineEdit>(m_form.get());
    auto *second = addTo<QLineEdit>(m_form.get());
    showForm();
    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("ab"));
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(second->hasFocus());
    QCOMPARE(first->text(), QStringLiteral("bb")); // the form turned 'a' into 'b'
    // Key_Enter is the key of the numeric pad, Key_Return the main one, and both must move on.
    // From the last control the focus wraps round to the first.
    QTest::keyClick(second, Qt::Key_Enter);
    QVERIFY(first->hasFocus());
    QVERIFY(second->text().isEmpty());
}

void BaseFormsTest::enterLeavesANumEditThroughItsExit()
{
    auto *edit = addTo<TNumEdit>(m_form.get());
    auto *next = addTo<QLineEdit>(m_form.get());
    int exits = 0;
    edit->OnExit = [&](QObject *) { ++exits; };
    showForm();
    QVERIFY(edit->hasFocus()); // the first control, given the focus as the form shows
    QTest::keyClicks(edit, QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(next->hasFocus());
    // Exactly one exit: Enter must leave through the normal loss of focus, without a second call
    // of its own.
    QCOMPARE(exits, 1);
    QCOMPARE(edit->text(), QStringLiteral("12"));
}

void BaseFormsTest::enterInAGridMovesToTheNextColumn_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("hidden"); // -1: none
    QTest::addColumn<int>("to");
    QTest::newRow("first to second") << 0 << -1 << 1;
    QTest::newRow("last wraps to first") << 2 << -1 << 0;
    QTest::newRow("hidden column skipped") << 0 << 1 << 2;
    // From column 2 the next is 0 by wrapping round, but that one is hidden, so the move ends on
    // 1.
    QTest::newRow("hidden first column skipped on the wrap") << 2 << 0 << 1;
}

void BaseFormsTest::enterInAGridMovesToTheNextColumn()
{
    QFETCH(int, from);
    QFETCH(int, hidden);
    QFETCH(int, to);
    auto *grid = addTo<QTableWidget>(m_form.get());
    grid->setRowCount(2);
    grid->setColumnCount(3);
    if (hidden >= 0)
        grid->setColumnHidden(hidden, true);
    showForm();
    grid->setFocus();
    // Starts in the second row, so that a move that also changed the row would show.
    grid->setCurrentCell(1, from);
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(grid->hasFocus());
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->currentColumn(), to);
}

void BaseFormsTest::enterInAMemoInsertsALine()
{
    auto *memo = addTo<QPlainTextEdit>(m_form.get());
    // Gives Enter somewhere to go: if the form treated the memo like an edit, the focus would move
    // here.
    addTo<QLineEdit>(m_form.get());
    showForm();
    memo->setFocus();
    // The letters 'c' and 'd' are ones that CountingForm leaves unchanged.
    QTest::keyClick(memo, 'c');
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, 'd');
    QVERIFY(memo->hasFocus());
    QCOMPARE(memo->toPlainText(), QStringLiteral("c\nd"));
}

void BaseFormsTest::enterIsLeftToOurGrid()
{
    auto *grid = addTo<QTableWidget>(m_form.get());
    // A grid with this property set handles Enter itself, so the form must not turn the key into a
    // move to the next column as it does for other tables.
    grid->setProperty(EnterKey::keepsEnterProperty, true);
    grid->setRowCount(1);
    grid->setColumnCount(3);
    int activated = 0;
    connect(grid, &QTableWidget::activated, this, [&] { ++activated; });
    showForm();
    grid->setFocus();
    grid->setCurrentCell(0, 1);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentColumn(), 1);
    QCOMPARE(activated, 1); // the grid saw the key
}

void BaseFormsTest::handlersMayChangeOrSwallowAKey()
{
    auto *edit = addTo<QLineEdit>(m_form.get());
    showForm();
    edit->setFocus();
    // The first 'a' becomes 'b', 'x' is dropped, the second 'a' becomes 'b' and 'z' passes, which
    // leaves "bbz".
    QTest::keyClicks(edit, QStringLiteral("axaz"));
    QCOMPARE(edit->text(), QStringLiteral("bbz"));
}

void BaseFormsTest::escClosesTheForm()
{
    // A plain TF_Single_Form5, which shows that Escape closes the form at this level already, even
    // when pressed in a child control.
    TF_Single_Form5 form;
    auto *edit = addTo<QLineEdit>(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

void BaseFormsTest::escRunsTheExitButtonsHandler()
{
    // Focus set before the form is shown is remembered and takes effect once the window is active.
    addTo<QLineEdit>(m_form.get())->setFocus();
    showForm();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Closing alone would not prove the route: the count shows that Escape went through
    // B_SairClick().
    QCOMPARE(m_form->exits, 1);
    QVERIFY(!m_form->isVisible());
}

void BaseFormsTest::failingHandlerReachesTheExceptionHandler()
{
    m_form->failOnExit = true;
    showForm();
    QTest::mouseClick(m_form->B_Sair, Qt::LeftButton);
    QCOMPARE(m_form->exits, 1);
    // The exception thrown in the click handler arrives at the handler from init() once and with
    // its text unchanged.
    QCOMPARE(m_reported, QStringList{QStringLiteral("exit failed")});
    QVERIFY(m_form->isVisible());
}

void BaseFormsTest::showRunsFormShow()
{
    showForm();
    QCOMPARE(m_form->shows, 1);
    // Hiding and showing again must run FormShow() a second time, so it is not a one-off step of
    // the first display.
    m_form->hide();
    m_form->show();
    QCOMPARE(m_form->shows, 2);
}

void BaseFormsTest::toolbarOrder()
{
    showForm();
    const QList<QWidget *> order{m_form->B_Sair, m_form->ToolButton1, m_form->B_Localiza,
                                 m_form->b_detalhe, m_form->b_imprime};
    // Compares neighbours only, which is enough to fix the whole order from left to right.
    for (qsizetype i = 1; i < order.size(); ++i)
        QVERIFY2(order.at(i - 1)->x() < order.at(i)->x(), qPrintable(order.at(i)->objectName()));
    QVERIFY(!m_form->b_grafico->isVisible());
    // 37 pixels high, or more where this desktop's font needs taller buttons.
    const QRect bar = m_form->Panel_ToolBar->geometry();
    QCOMPARE(bar.topLeft(), QPoint(0, 0));
    QCOMPARE(bar.width(), m_form->width());
    QVERIFY(bar.height() >= 37);
    for (QWidget *button : order) {
        if (auto *tool = qobject_cast<QToolButton *>(button)) {
            // Growing the size to the hint changes nothing only if the button is at least as large
            // as its hint in both directions.
            QVERIFY(tool->size().expandedTo(tool->sizeHint()) == tool->size());
            // A button's geometry is relative to its own parent, which may not be the panel
            // itself, so it is mapped into the panel's coordinates before the test.
            QVERIFY(m_form->Panel_ToolBar->rect().contains(
                tool->geometry().translated(tool->parentWidget()->mapTo(m_form->Panel_ToolBar, QPoint()))));
        }
    }
}

void BaseFormsTest::localizaTakesTheFocusAway()
{
    auto *edit = addTo<TNumEdit>(m_form.get());
    int exits = 0;
    edit->OnExit = [&](QObject *) { ++exits; };
    showForm();
    edit->setFocus();
    QTest::mouseClick(m_form->B_Localiza, Qt::LeftButton);
    QCOMPARE(exits, 1);
    // The focus leaves the edit, which fires its OnExit, and goes to no other control, not even
    // the button.
    QVERIFY(!m_form->focusWidget());
}

void BaseFormsTest::titleClickWithoutMarkers()
{
    const QString select =
        QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORAX_FIS.EMPRESA");
    Query query;
    query.setSql({select});
    query.open();
    // Starts as the arrow, so the check for the wait cursor fails if the reopening sets no cursor
    // at all.
    Qt::CursorShape whileOpening = Qt::ArrowCursor;
    // Attached after the first open(), so it sees only the reopening done by CliqueTitulo().
    query.afterOpen = [&](Query &) {
        if (const QCursor *cursor = QGuiApplication::overrideCursor())
            whileOpening = cursor->shape();
    };
    m_form->CliqueTitulo(query, QStringLiteral("RAZAO_SOCIAL"));
    // A statement without markers gets both, followed by the ordering, with the column name in
    // quotes.
    QCOMPARE(query.sql(), (QStringList{select, ClauseMarkers::where(), ClauseMarkers::orderBy(),
                                       QStringLiteral("ORDER BY \"RAZAO_SOCIAL\"")}));
    QVERIFY(query.isActive());
    QCOMPARE(column(query, 0), (QList<int>{2, 3, 1})); // Carnes, Cooperativa, Frigorífico
    QCOMPARE(whileOpening, Qt::WaitCursor);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void BaseFormsTest::titleClicksOnTwoColumns()
{
    const QStringList statement{QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL"),
                                QStringLiteral("FROM KORAX_FIS.EMPRESA"),
                                QStringLiteral("WHERE CODIGO_EMPRESA > 1")};
    Query query;
    query.setSql(statement);
    m_form->CliqueTitulo(query, QStringLiteral("RAZAO_SOCIAL"));
    // The second click must replace the ordering of the first and reuse the markers, leaving one
    // ORDER BY in the statement.
    m_form->CliqueTitulo(query, QStringLiteral("CODIGO_EMPRESA"));
    const QStringList added{ClauseMarkers::where(), ClauseMarkers::orderBy(),
                            QStringLiteral("ORDER BY \"CODIGO_EMPRESA\"")};
    QCOMPARE(query.sql(), statement + added);
    QCOMPARE(column(query, 0), (QList<int>{2, 3}));
}

void BaseFormsTest::failedTitleClickRestoresTheCursor()
{
    // An ordering of its own, outside the markers, makes the reopened statement invalid.
    Query query;
    query.setSql({QStringLiteral("SELECT CODIGO_EMPRESA FROM KORAX_FIS.EMPRESA ORDER BY 1")});
    // Called directly and not through a guarded slot, so the database's error reaches the test
    // itself.
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             m_form->CliqueTitulo(query, QStringLiteral("CODIGO_EMPRESA")));
    QVERIFY(!QGuiApplication::overrideCursor());
    // The failed statement is left in the query, with its new ordering as the last line, and the
    // query stays closed.
    QCOMPARE(query.sql().last(), QStringLiteral("ORDER BY \"CODIGO_EMPRESA\""));
    QVERIFY(!query.isActive());
}

QTEST_MAIN(BaseFormsTest)
#include "tst_baseforms.moc"
