// The single-choice search dialog, opened as a screen opens it and answered as a user would.
#include "DataGrid.h"
#include "DialogSession.h"
#include "ModalDriver.h"
#include "Query.h"
#include "TF_PesquisaGlobal5.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolButton>

namespace {

// The demo plant's families 10 to 50 and, added here, 60 with a quote in its name and no yield.
const QString familias = QStringLiteral(
    "SELECT codigo_familia, descricao, rendimento_total FROM korax_pcp.familia");

enum Field { Codigo = 1, Descricao, Rendimento };
// Positions in the operator list, counted from one: Contendo is 3 here but 1 in the suite of
// TF_PesquisaGlobal2.
enum Operator { Iniciado = 1, Finalizado, Contendo, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };

} // namespace

// The cases share one dialog and one plant. Open can end in two ways without a button: a search
// that leaves exactly one row closes the dialog with that row's code, while none or several leave
// it open. An answer that searches must therefore either expect the closing or finish by
// cancelling or choosing.
class PesquisaGlobal5Test : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void searchKeepsTheMatchingRows_data();
    void searchKeepsTheMatchingRows();
    void noChoiceGivesNull_data();
    void noChoiceGivesNull();
    void filterAndOrderingSurviveEachOther();
    void rowIdIsHiddenButCounted();
    void escapeClosesAnOpenListFirst_data();
    void escapeClosesAnOpenListFirst();
    void tabFollowsTheDialog_data();
    void tabFollowsTheDialog();

private:
    // The family codes of the grid's rows, in their order.
    QList<int> codes() const;
    int familyCount() const;
    void search(const QString &text);

    std::unique_ptr<DialogSession> m_session;
    TF_PesquisaGlobal5 *m_dialog = nullptr;
};

void PesquisaGlobal5Test::initTestCase()
{
    m_session = std::make_unique<DialogSession>();
    // The doubled quote is SQL's way of writing one quote inside a literal. The sixth family gives
    // the searches a name with a quote and a NULL to leave out, and familyCount relies on the
    // total of 6.
    m_session->plant.run(QStringLiteral("INSERT INTO korax_pcp.familia VALUES "
                                        "(6, 60, 'Ponta D''Agulha', NULL, 1)"));
    m_dialog = new TF_PesquisaGlobal5;
}

void PesquisaGlobal5Test::cleanupTestCase()
{
    delete m_dialog;
    m_session.reset();
}

void PesquisaGlobal5Test::cleanup()
{
    QCOMPARE(m_session->errors, QStringList());
}

QList<int> PesquisaGlobal5Test::codes() const
{
    return DialogSession::codes(m_dialog->DBGrid1);
}

// Counts on the plant's own connection, past the dialog. A failed query gives -1, which cannot be
// taken for a real count.
int PesquisaGlobal5Test::familyCount() const
{
    QSqlQuery count(m_session->plant.connection());
    return count.exec(QStringLiteral("SELECT COUNT(*) FROM korax_pcp.familia")) && count.next()
        ? count.value(0).toInt()
        : -1;
}

void PesquisaGlobal5Test::search(const QString &text)
{
    DialogSession::search(m_dialog->Word_Search, text);
}

// The rows assume the six families. When the result is a code the dialog has closed by itself, so
// the list of rows is empty because the grid was not read, not because nothing matched.
void PesquisaGlobal5Test::searchKeepsTheMatchingRows_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("caseMode");
    QTest::addColumn<QString>("typed");
    // A single row closes the dialog with its code; otherwise the rows left, and null.
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QList<int>>("rows");

    const QString upper = QStringLiteral("RadioMaiuscula");
    const QVariant null;
    QTest::newRow("one match closes at once")
        << int(Descricao) << int(Iniciado) << upper << "tras" << QVariant(20.0) << QList<int>{};
    // The pattern consists of percent signs alone, yet LIKE is not true for NULL, so family 60
    // with its missing yield drops out.
    QTest::newRow("empty text with Contendo keeps every non-null row")
        << int(Rendimento) << int(Contendo) << upper << "" << null
        << QList<int>{10, 20, 30, 40, 50};
    // The name in capitals is MIÚDOS, but the typed ú keeps its small form while the letters
    // around it are raised, so the two differ and nothing is found.
    QTest::newRow("small accented letters stay small in Maiúsculas")
        << int(Descricao) << int(Contendo) << upper << "miúdos" << null << QList<int>{};
    QTest::newRow("Idêntico takes the accents as typed")
        << int(Descricao) << int(Contendo) << QStringLiteral("RadioIdentico") << "Miúdos"
        << QVariant(30.0) << QList<int>{};
    // D'AG occurs only in PONTA D'AGULHA, so the quote has to arrive intact for 60 to come back.
    QTest::newRow("a typed quote is data")
        << int(Descricao) << int(Contendo) << upper << "d'ag" << QVariant(60.0) << QList<int>{};
    // Iniciado adds its percent sign after the text, and the typed one in front turns the search
    // into a containing one: OS is found in MIÚDOS and SUBPRODUTOS.
    QTest::newRow("percent keeps its LIKE meaning")
        << int(Descricao) << int(Iniciado) << upper << "%os" << null << QList<int>{30, 50};
    // The underscore stands for the D of DIANTEIRO, the only name with IANT from its second letter
    // on.
    QTest::newRow("underscore matches one character")
        << int(Descricao) << int(Iniciado) << upper << "_iant" << QVariant(10.0) << QList<int>{};
    // Were this run as SQL, the families would be gone; familyCount at the end of each row checks
    // that there are still six.
    QTest::newRow("a typed statement is data")
        << int(Descricao) << int(Contendo) << upper << "'; DELETE FROM korax_pcp.familia; --"
        << null << QList<int>{};
    // The blanks around the text are dropped before the comparison, or the code 30 would not be
    // equal to it.
    QTest::newRow("= compares the text")
        << int(Codigo) << int(Igual) << upper << " 30 " << QVariant(30.0) << QList<int>{};

    // Every operator on the code and on the name, each giving its own rows: the names in
    // capitals are CORTES ESPECIAIS (40), DIANTEIRO (10), MIÚDOS (30), PONTA D'AGULHA (60),
    // SUBPRODUTOS (50) and TRASEIRO (20).
    const QList<int> every{10, 20, 30, 40, 50, 60};
    QTest::newRow("code Iniciado") << int(Codigo) << int(Iniciado) << upper << "3" << QVariant(30.0) << QList<int>{};
    // All six codes end in 0, and the 3 of the next row begins 30 without ending any code.
    // Together the two rows tell Finalizado from Contendo and Iniciado.
    QTest::newRow("code Finalizado") << int(Codigo) << int(Finalizado) << upper << "0" << null << every;
    QTest::newRow("code Finalizado, not the start") << int(Codigo) << int(Finalizado) << upper << "3" << null << QList<int>{};
    QTest::newRow("code Contendo") << int(Codigo) << int(Contendo) << upper << "0" << null << every;
    // Each code has two digits, so comparing them as text or as numbers gives the same rows.
    QTest::newRow("code <") << int(Codigo) << int(Menor) << upper << "30" << null << QList<int>{10, 20};
    QTest::newRow("code <=") << int(Codigo) << int(MenorIgual) << upper << "30" << null << QList<int>{10, 20, 30};
    QTest::newRow("code >") << int(Codigo) << int(Maior) << upper << "30" << null << QList<int>{40, 50, 60};
    QTest::newRow("code >=") << int(Codigo) << int(MaiorIgual) << upper << "30" << null << QList<int>{30, 40, 50, 60};
    QTest::newRow("code <>") << int(Codigo) << int(Diferente) << upper << "30" << null << QList<int>{10, 20, 40, 50, 60};
    QTest::newRow("name Iniciado") << int(Descricao) << int(Iniciado) << upper << "sub" << QVariant(50.0) << QList<int>{};
    QTest::newRow("name Finalizado") << int(Descricao) << int(Finalizado) << upper << "eiro" << null << QList<int>{10, 20};
    QTest::newRow("name Contendo") << int(Descricao) << int(Contendo) << upper << "as" << QVariant(20.0) << QList<int>{};
    QTest::newRow("name =") << int(Descricao) << int(Igual) << upper << "traseiro" << QVariant(20.0) << QList<int>{};
    // Only CORTES ESPECIAIS sorts before DIANTEIRO, so the dialog closes with 40. With <= in the
    // next row DIANTEIRO itself joins it, and two rows keep the dialog open.
    QTest::newRow("name <") << int(Descricao) << int(Menor) << upper << "dianteiro" << QVariant(40.0) << QList<int>{};
    QTest::newRow("name <=") << int(Descricao) << int(MenorIgual) << upper << "dianteiro" << null << QList<int>{10, 40};
    QTest::newRow("name >") << int(Descricao) << int(Maior) << upper << "subprodutos" << QVariant(20.0) << QList<int>{};
    // The expected rows follow the codes, 20 before 50, and not the names, as no ordering is asked
    // for in these searches.
    QTest::newRow("name >=") << int(Descricao) << int(MaiorIgual) << upper << "subprodutos" << null << QList<int>{20, 50};
    QTest::newRow("name <>") << int(Descricao) << int(Diferente) << upper << "traseiro" << null << QList<int>{10, 30, 40, 50, 60};
}

void PesquisaGlobal5Test::searchKeepsTheMatchingRows()
{
    QFETCH(int, field);
    QFETCH(int, op);
    QFETCH(QString, caseMode);
    QFETCH(QString, typed);
    QFETCH(QVariant, result);
    QFETCH(QList<int>, rows);

    ModalDriver driver;
    QList<int> left;
    driver.answer([&] {
        // Set after the showing and before the search, which works with the mode chosen at that
        // moment.
        m_dialog->findChild<QRadioButton *>(caseMode)->setChecked(true);
        search(typed);
        // A single match has already closed the dialog. There is no grid left to read and no key
        // to send, and left stays empty as the data row says.
        if (!m_dialog->isVisible())
            return;
        left = codes();
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Escape);
    });
    const QVariant chosen = m_dialog->Open(familias, Codigo, field, op, pgWordSearch, QString());
    QVERIFY(driver.answered());
    QCOMPARE(chosen, result);
    QCOMPARE(left, rows);
    // The typed text may only be the parameter's value. Case is ignored because the dialog may
    // have raised the letters, and empty text is left out because every string contains it. A new
    // row must not type a piece of the statement itself: total, for one, is part of
    // rendimento_total and would fail.
    if (!typed.trimmed().isEmpty())
        QVERIFY(!m_dialog->Query->statement().contains(typed.trimmed(), Qt::CaseInsensitive));
    QCOMPARE(familyCount(), 6);
}

void PesquisaGlobal5Test::noChoiceGivesNull_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancela") << "Cancela";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("close box") << "close box";
    QTest::newRow("OK on an empty grid") << "OK on an empty grid";
}

void PesquisaGlobal5Test::noChoiceGivesNull()
{
    QFETCH(QString, how);
    ModalDriver driver;
    driver.answer([&] {
        if (how == QLatin1String("Cancela")) {
            QTest::mouseClick(m_dialog->B_Cancela, Qt::LeftButton);
        } else if (how == QLatin1String("Esc")) {
            // Esc cancels straight from the search text in this dialog, whereas TF_PesquisaGlobal
            // takes it only from the grid.
            QTest::keyClick(m_dialog->Word_Search, Qt::Key_Escape);
        } else if (how == QLatin1String("close box")) {
            m_dialog->close();
        } else {
            // A text without matches leaves the dialog open on an empty grid, so OK can be pressed
            // with no row to return.
            search(QStringLiteral("nenhuma família"));
            QCOMPARE(m_dialog->DBGrid1->model()->rowCount(), 0);
            QTest::mouseClick(m_dialog->B_OK, Qt::LeftButton);
        }
    });
    const QVariant chosen = m_dialog->Open(familias, Codigo, Descricao, Contendo, pgWordSearch,
                                           QString());
    QVERIFY(driver.answered());
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(chosen.isNull());
}

void PesquisaGlobal5Test::filterAndOrderingSurviveEachOther()
{
    ModalDriver driver;
    QList<QList<int>> seen;
    QStringList statement;
    driver.answer([&] {
        // The radio buttons belong to the shared dialog, so an earlier case may have left another
        // mode chosen.
        m_dialog->RadioMaiuscula->setChecked(true);
        seen.append(codes());
        // Each text used here leaves at least three rows. One that left a single row would close
        // the dialog in the middle of the sequence.
        search(QStringLiteral("a"));
        seen.append(codes());
        search(QStringLiteral("e"));
        seen.append(codes());
        // Column 0 is the code. The click replaces the ordering by name given to Open but keeps
        // the filter, and the search after it replaces the filter but keeps the new ordering.
        DialogSession::clickTitle(m_dialog->DBGrid1, 0);
        seen.append(codes());
        search(QStringLiteral("t"));
        seen.append(codes());
        statement = m_dialog->Query->sql();
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Escape);
    });
    // The last argument is the opening order. It is given with blanks around the name, and the
    // first rows seen must still come sorted by description.
    m_dialog->Open(familias, Codigo, Descricao, Contendo, pgWordSearch,
                   QStringLiteral(" DESCRICAO "));
    QVERIFY(driver.answered());
    QCOMPARE(seen, (QList<QList<int>>{{40, 10, 30, 60, 50, 20}, // by name
                                      {40, 10, 60, 20},         // with an A
                                      {40, 10, 20},             // with an E instead
                                      {10, 20, 40},             // by code, still with an E
                                      {10, 20, 40, 50, 60}}));  // with a T, still by code
    // One filter line; the typed text is only the parameter's value.
    QCOMPARE(statement,
             (QStringList{QStringLiteral("SELECT * FROM ("), familias, QStringLiteral(")"),
                          QStringLiteral("/* Clausula WHERE */"),
                          QStringLiteral("WHERE Upper(\"DESCRICAO\") LIKE :VALOR_PESQUISA"),
                          QStringLiteral("/* Clausula ORDER BY */"),
                          QStringLiteral("ORDER BY \"CODIGO_FAMILIA\"")}));
}

void PesquisaGlobal5Test::rowIdIsHiddenButCounted()
{
    ModalDriver driver;
    QStringList fields;
    QString offered;
    bool rowIdShown = true;
    driver.answer([&] {
        for (int i = 0; i < m_dialog->ComboBox1->count(); ++i)
            fields.append(m_dialog->ComboBox1->itemText(i));
        offered = m_dialog->ComboBox1->currentText();
        // Grid columns count from zero and include the hidden one, so column 0 is ROWID.
        rowIdShown = m_dialog->DBGrid1->isColumnVisible(0);
        m_dialog->DBGrid1->setFocusedRow(2);
        m_dialog->DBGrid1->setFocus();
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Return); // Enter confirms from the grid too
    });
    // Both 2s count ROWID as the first field, so each means codigo_familia, even though that is
    // the first entry in the field list. If the hidden column were left out of the count, they
    // would point to descricao, and both the field offered and the result would differ.
    const QVariant chosen = m_dialog->Open(
        QStringLiteral("SELECT f.ROWID, f.codigo_familia, f.descricao FROM korax_pcp.familia f"),
        2, 2, Iniciado, pgWordSearch, QString());
    QVERIFY(driver.answered());
    QCOMPARE(fields, (QStringList{QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("DESCRICAO")}));
    QCOMPARE(offered, QStringLiteral("CODIGO_FAMILIA"));
    QVERIFY(!rowIdShown);
    QCOMPARE(chosen, QVariant(30.0));
}

void PesquisaGlobal5Test::escapeClosesAnOpenListFirst_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("toFocusWindow");
    // A key comes through the window system to the list's own window where the list grabs the
    // keyboard (X11), or to the window that keeps the focus where a list is never activated.
    QTest::newRow("field, to the list's window") << "ComboBox1" << false;
    QTest::newRow("field, to the focus window") << "ComboBox1" << true;
    QTest::newRow("operator, to the list's window") << "ComboBox2" << false;
    QTest::newRow("operator, to the focus window") << "ComboBox2" << true;
}

// The first Esc must close the drop-down list and nothing else; the second, with no list open,
// cancels the dialog. Without the separate look at stayed, one key closing both would go
// unnoticed, since Open gives null either way.
void PesquisaGlobal5Test::escapeClosesAnOpenListFirst()
{
    QFETCH(QString, list);
    QFETCH(bool, toFocusWindow);
    ModalDriver driver;
    bool stayed = false;
    driver.answer([&] {
        // The dialog has the keyboard, as when it has just been shown.
        m_dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog));
        QTest::mouseClick(m_dialog->findChild<QComboBox *>(list), Qt::LeftButton);
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        // The key goes to a window and not to a widget, so Qt's own routing decides who receives
        // it. That routing is what the two variants of each list compare.
        QWindow *window = toFocusWindow ? QGuiApplication::focusWindow() : popup->windowHandle();
        QVERIFY(window);
        QTest::keyClick(window, Qt::Key_Escape);
        // Read between the two keys, when the list must be gone and the dialog still visible.
        stayed = !QApplication::activePopupWidget() && m_dialog->isVisible();
        QTest::keyClick(m_dialog->windowHandle(), Qt::Key_Escape);
    });
    const QVariant chosen = m_dialog->Open(familias, Codigo, 1, 1, pgWordSearch, QString());
    QVERIFY(driver.answered());
    QVERIFY(stayed);
    QVERIFY(chosen.isNull());
}

void PesquisaGlobal5Test::tabFollowsTheDialog_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

void PesquisaGlobal5Test::tabFollowsTheDialog()
{
    QFETCH(bool, backwards);
    // Filled in by tabWalkOf while the dialog is open, so the expected walk can be built only
    // after the call.
    QString caseMode;
    const QStringList walk = DialogSession::tabWalkOf(
        m_dialog,
        [this] { m_dialog->Open(familias, Codigo, Descricao, Contendo, pgWordSearch, QString()); },
        backwards, caseMode);
    // The search panel left to right, the case mode chosen, the grid, and round again.
    QStringList expected{QStringLiteral("ComboBox1"), QStringLiteral("ComboBox2"),
                         QStringLiteral("Word_Search"), caseMode, QStringLiteral("DBGrid1"),
                         QStringLiteral("ComboBox1")};
    // The walk begins and ends at ComboBox1, so the reversed list starts at the right place too
    // and only the stops between change order: the grid first, then the case mode, Word_Search and
    // ComboBox2.
    if (backwards)
        std::reverse(expected.begin(), expected.end());
    QCOMPARE(walk, expected);
}

QTEST_MAIN(PesquisaGlobal5Test)
#include "tst_pesquisaglobal5.moc"
