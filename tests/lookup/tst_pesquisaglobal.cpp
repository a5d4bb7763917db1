// The search dialog over a statement the caller prepares, answered as a user would.
#include "DataGrid.h"
#include "DialogSession.h"
#include "ModalDriver.h"
#include "Query.h"
#include "TF_PesquisaGlobal.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The demo plant's families: 10 Dianteiro, 20 Traseiro, 30 Miúdos, 40 Cortes Especiais
// (inactive) and 50 Subprodutos.
const QString familias = QStringLiteral(
    "SELECT codigo_familia, descricao, rendimento_total FROM korax_pcp.familia\n"
    "WHERE UPPER(descricao) LIKE :WordSearch");

} // namespace

// One dialog and one session serve all the cases. A case hands its user actions to ModalDriver
// before calling Open, because Open returns only once the dialog has closed. The lambda copies
// what it sees into locals and the checks follow Open: a failed QVERIFY or QCOMPARE inside a
// lambda returns from that lambda alone, which would skip the step that closes the dialog.
class PesquisaGlobalTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void modesBindThePattern_data();
    void modesBindThePattern();
    void titleClicksToggleTheOrder_data();
    void titleClicksToggleTheOrder();
    void rejectedOrderingRestoresTheRows();
    void keysOfThePanelAndTheGrid();
    void cancelKeepsTheLastResults();
    void gridMenuOffersTheExport();

private:
    QList<int> codes() const;
    void clickTitle(int column);
    void search(const QString &text);
    // Esc cancels only from the grid.
    void cancelFromTheGrid();

    std::unique_ptr<DialogSession> m_session;
    // Created without a parent, so the suite owns it and deletes it in cleanupTestCase.
    TF_PesquisaGlobal *m_dialog = nullptr;
};

void PesquisaGlobalTest::initTestCase()
{
    m_session = std::make_unique<DialogSession>();
    m_dialog = new TF_PesquisaGlobal;
}

void PesquisaGlobalTest::cleanupTestCase()
{
    // The dialog goes first, while the session's plant, database and exception handler are still
    // in place; the reset then removes the handler along with the error list it writes to.
    delete m_dialog;
    m_session.reset();
}

// Runs before every data row, not just every function. Cases replace the statement, the result
// field, the search flag and the mode on the shared dialog, and without this reset the next case
// would start from those values. ResultField counts from one, so 1 is the code.
void PesquisaGlobalTest::init()
{
    m_dialog->Query->setSql({familias});
    m_dialog->ResultField = 1;
    m_dialog->WordSearch = true;
    m_dialog->RadioButton1->setChecked(true);
}

void PesquisaGlobalTest::cleanup()
{
    // Exceptions that reach the application's handler are only collected, so a case fails on them
    // here. The list spans the whole session: an entry from one case is still there in the cleanup
    // of the next.
    QCOMPARE(m_session->errors, QStringList());
}

QList<int> PesquisaGlobalTest::codes() const
{
    return DialogSession::codes(m_dialog->DBGrid1);
}

void PesquisaGlobalTest::clickTitle(int column)
{
    DialogSession::clickTitle(m_dialog->DBGrid1, column);
}

void PesquisaGlobalTest::search(const QString &text)
{
    DialogSession::search(m_dialog->Word_Search, text);
}

void PesquisaGlobalTest::cancelFromTheGrid()
{
    // Back from a message box the headless platform leaves no window active.
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
    // A widget holds the keyboard focus only while its window is active, hence the wait before
    // this line.
    m_dialog->DBGrid1->setFocus();
    QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Escape);
}

void PesquisaGlobalTest::modesBindThePattern_data()
{
    QTest::addColumn<QString>("mode");
    // Null: no search, what the showing binds.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QList<int>>("rows");

    const QList<int> all{10, 20, 30, 40, 50};
    // With no text, Conteúdo leaves a percent sign on each side of nothing, and the other two
    // modes leave their single one. Either pattern matches every description, the inactive family
    // 40 included, because this statement does not look at ativo.
    QTest::newRow("Conteúdo at showing") << "RadioButton1" << QString() << "%%" << all;
    QTest::newRow("Iniciado por at showing") << "RadioButton2" << QString() << "%" << all;
    QTest::newRow("Finalizado por at showing") << "RadioButton3" << QString() << "%" << all;
    QTest::newRow("Conteúdo, blanks around")
        << "RadioButton1" << " eir " << "%EIR%" << QList<int>{10, 20};
    QTest::newRow("Iniciado por, blanks around")
        << "RadioButton2" << " abc " << "ABC%" << QList<int>{};
    QTest::newRow("Iniciado por") << "RadioButton2" << "tra" << "TRA%" << QList<int>{20};
    // The blank is dropped and the text put in capitals, so the pattern fits MIÚDOS and
    // SUBPRODUTOS; CORTES ESPECIAIS ends in IS.
    QTest::newRow("Finalizado por") << "RadioButton3" << " os" << "%OS" << QList<int>{30, 50};
    // The quote travels inside the bound value and cannot end a literal in the statement. No
    // family of this plant holds D'A, so the grid is empty instead of the query failing.
    QTest::newRow("a typed quote is data")
        << "RadioButton1" << "d'a" << "%D'A%" << QList<int>{};
}

void PesquisaGlobalTest::modesBindThePattern()
{
    QFETCH(QString, mode);
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    QFETCH(QList<int>, rows);

    // The mode is set before Open because the showing itself already binds a pattern, which the
    // rows without typed text read back.
    m_dialog->findChild<QRadioButton *>(mode)->setChecked(true);
    // Leftover text that Open has to clear: shownText is read before anything is typed and must be
    // empty.
    m_dialog->Word_Search->setText(QStringLiteral("left from before"));
    ModalDriver driver;
    QString shownText;
    QVariant bound;
    QList<int> left;
    driver.answer([&] {
        shownText = m_dialog->Word_Search->text();
        if (!typed.isNull())
            search(typed);
        bound = m_dialog->Query->param(QStringLiteral("WordSearch"));
        left = codes();
        cancelFromTheGrid();
    });
    const QVariant chosen = m_dialog->Open();
    QVERIFY(driver.answered());
    QVERIFY(chosen.isNull());
    QCOMPARE(shownText, QString());
    QCOMPARE(bound, QVariant(pattern));
    QCOMPARE(left, rows);
}

// Both statements keep only the active families, so the search for r finds 10, 20 and 50 in each
// and one list of expected orders serves both rows.
void PesquisaGlobalTest::titleClicksToggleTheOrder_data()
{
    QTest::addColumn<QString>("statement");

    QTest::newRow("a WHERE and no ORDER BY") << familias + QStringLiteral(" AND ativo = 1");
    // Oracle takes an ORDER BY in an inline view; the outer WHERE and ORDER BY are the ones.
    QTest::newRow("sub-selects with their own WHERE and ORDER BY") << QStringLiteral(
        "SELECT f.codigo_familia, f.descricao,\n"
        "       (SELECT COUNT(*) FROM korax_pcp.familia g\n"
        "         WHERE g.codigo_familia < f.codigo_familia) anteriores\n"
        "  FROM (SELECT * FROM korax_pcp.familia WHERE ativo = 1\n"
        "         ORDER BY codigo_familia DESC) f\n"
        " WHERE UPPER(f.descricao) LIKE :WordSearch\n"
        " ORDER BY f.codigo_familia");
}

void PesquisaGlobalTest::titleClicksToggleTheOrder()
{
    QFETCH(QString, statement);
    m_dialog->Query->setSql({statement});
    ModalDriver driver;
    QList<QList<int>> seen;
    QString last;
    driver.answer([&] {
        search(QStringLiteral("r")); // Dianteiro, Traseiro and Subprodutos among the active
        // By name the three rows are Dianteiro, Subprodutos, Traseiro: 10, 50, 20. The second
        // click reverses them, and the third shows that the order goes back to ascending. It also
        // leaves the ascending ordering in the statement read below.
        for (int click = 0; click < 3; ++click) {
            clickTitle(1);
            seen.append(codes());
        }
        last = m_dialog->Query->statement();
        cancelFromTheGrid();
    });
    m_dialog->Open();
    QVERIFY(driver.answered());
    QCOMPARE(seen, (QList<QList<int>>{{10, 50, 20}, {20, 50, 10}, {10, 50, 20}}));
    // Cut at the outer WHERE, the condition kept, the ordering replaced; each cut keeps the
    // blank before the WHERE.
    const QString base = statement.left(statement.lastIndexOf(QLatin1String("WHERE")));
    // The 5 skips the word WHERE. section returns the text before ORDER, or the whole rest when
    // there is none, as in the first data row. For the second row the condition is
    // UPPER(f.descricao) LIKE :WordSearch.
    const QString condition =
        statement.mid(base.size() + 5).section(QStringLiteral("ORDER"), 0, 0).trimmed();
    QCOMPARE(last, base + QStringLiteral("   where ") + condition
                 + QStringLiteral(" order by \"DESCRICAO\" ASC /* ORDER ASC */"));
}

void PesquisaGlobalTest::rejectedOrderingRestoresTheRows()
{
    // The database cannot order by the name it gives an expression without an alias.
    const QString statement = familias + QStringLiteral(" AND ativo = 1 ORDER BY descricao");
    m_dialog->Query->setSql({QStringLiteral("SELECT codigo_familia, descricao || '' FROM (%1)")
                                 .arg(statement)});
    ModalDriver driver;
    QList<int> before;
    QList<int> after;
    QString message;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList kept;
    driver.answer([&] {
        before = codes();
        // The click on the title opens a message box and does not return until it is closed, so
        // the answer for the box is prepared first. It runs while the outer answer is still
        // waiting inside clickTitle, and accept lets that click finish.
        driver.answer([&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            message = box->text();
            icon = box->icon();
            box->accept();
        });
        clickTitle(1);
        after = codes();
        kept = m_dialog->Query->sql();
        cancelFromTheGrid();
    });
    m_dialog->Open();
    QVERIFY(driver.answered());
    QCOMPARE(before, (QList<int>{10, 30, 50, 20}));
    QCOMPARE(message, QStringLiteral("Erro no filtro!"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(after, before);
    QCOMPARE(kept.size(), 1);
    // The mark that a title click leaves in the statement must be gone as well, not just the rows
    // put back.
    QVERIFY(!kept.first().contains(QLatin1String("ORDER ASC")));
}

void PesquisaGlobalTest::keysOfThePanelAndTheGrid()
{
    ModalDriver driver;
    QVariant afterF3;
    bool openAfterEsc = false;
    bool gridFocused = false;
    driver.answer([&] {
        m_dialog->Word_Search->setText(QStringLiteral("tras"));
        // The text already reads tras, so a search by F3 would change the bound value from the %%
        // of the showing. Only the Enter further down searches; it leaves one row and moves the
        // focus to the grid, where a second Enter chooses it.
        QTest::keyClick(m_dialog->Word_Search, Qt::Key_F3);
        afterF3 = m_dialog->Query->param(QStringLiteral("WordSearch"));
        QTest::keyClick(m_dialog->Word_Search, Qt::Key_Escape);
        openAfterEsc = m_dialog->isVisible();
        QTest::keyClick(m_dialog->Word_Search, Qt::Key_Return);
        gridFocused = m_dialog->DBGrid1->hasFocus();
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Return);
    });
    const QVariant chosen = m_dialog->Open();
    QVERIFY(driver.answered());
    QCOMPARE(afterF3, QVariant(QStringLiteral("%%"))); // F3 and Esc act only in the grid
    QVERIFY(openAfterEsc);
    QVERIFY(gridFocused);
    QCOMPARE(chosen, QVariant(20.0));
}

void PesquisaGlobalTest::cancelKeepsTheLastResults()
{
    m_dialog->Query->setSql({QStringLiteral(
        "SELECT codigo_familia, descricao FROM korax_pcp.familia ORDER BY codigo_familia")});
    m_dialog->WordSearch = false;
    m_dialog->ResultField = 2;
    ModalDriver driver;
    // The flags start at the opposite of what is expected, so an answer that did not run cannot
    // pass the checks.
    bool panelShown = true;
    bool searchEnabled = true;
    driver.answer([&] {
        panelShown = m_dialog->Panel1->isVisible();
        searchEnabled = m_dialog->Pesquisar1->isEnabled();
        // Rows count from zero and result fields from one: row 2 is family 30 and ResultField 2
        // its description.
        m_dialog->DBGrid1->setFocusedRow(2);
        QTest::mouseClick(m_dialog->B_OK, Qt::LeftButton);
    });
    QCOMPARE(m_dialog->Open(), QVariant(QStringLiteral("Miúdos")));
    driver.answer([&] {
        m_dialog->DBGrid1->setFocusedRow(4);
        QTest::mouseClick(m_dialog->B_Cancela, Qt::LeftButton);
    });
    QVERIFY(m_dialog->Open().isNull());
    QVERIFY(driver.answered());
    QVERIFY(!panelShown);
    QVERIFY(!searchEnabled);
    // The second opening had row 4, family 50, in focus when it was cancelled. Open gave null, yet
    // Results and GetResults still hold the row confirmed in the first opening.
    QCOMPARE(m_dialog->Results, (QVariantList{30.0, QStringLiteral("Miúdos")}));
    QCOMPARE(m_dialog->GetResults(1), QVariant(30.0));
    QCOMPARE(m_dialog->GetResults(2), QVariant(QStringLiteral("Miúdos")));
}

// The grid's own menu gives way to the dialog's, which offers the export in its place.
void PesquisaGlobalTest::gridMenuOffersTheExport()
{
    DataGrid *grid = m_dialog->DBGrid1;
    QCOMPARE(grid->contextMenuPolicy(), Qt::CustomContextMenu);
    // The menu holds the grid's own action object, so the shortcut and the menu entry are one and
    // the same.
    QVERIFY(m_dialog->PopupMenu1->actions().contains(grid->exportAction()));
    QCOMPARE(grid->exportAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(grid->exportName(), QStringLiteral("Pesquisa"));
}

QTEST_MAIN(PesquisaGlobalTest)
#include "tst_pesquisaglobal.moc"
