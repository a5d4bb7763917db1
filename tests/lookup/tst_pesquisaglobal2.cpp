// The single-choice search dialog under its older contract, answered as a user would.
#include "DataGrid.h"
#include "DialogSession.h"
#include "ModalDriver.h"
#include "Query.h"
#include "TF_PesquisaGlobal2.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The demo plant's families: 10 Dianteiro, 20 Traseiro, 30 Miúdos, 40 Cortes Especiais and
// 50 Subprodutos.
const QString familias = QStringLiteral(
    "SELECT codigo_familia, descricao, rendimento_total FROM korax_pcp.familia");

// Positions count from one, fields in the order of the SELECT list and operators in the order of
// the drop-down list. This dialog's list begins with Contendo, while the one in
// tst_pesquisaglobal5.cpp begins with Iniciado, so the numbers do not carry over between the
// suites.
enum Field { Codigo = 1, Descricao };
enum Operator { Contendo = 1, Iniciado };

} // namespace

// The cases share one dialog and there is no init to reset it, so their order matters: the search
// text typed in oneMatchingRowStaysOpen is what the following case expects to find. Keep those two
// slots next to each other and in this order.
class PesquisaGlobal2Test : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void oneMatchingRowStaysOpen();
    void enterInThePanelSearchesAndTheTitleOrders();
    void fieldListKeepsRowId();
    void singleStyleHasNoSearch();

private:
    QList<int> codes() const;

    std::unique_ptr<DialogSession> m_session;
    TF_PesquisaGlobal2 *m_dialog = nullptr;
};

void PesquisaGlobal2Test::initTestCase()
{
    m_session = std::make_unique<DialogSession>();
    m_dialog = new TF_PesquisaGlobal2;
}

void PesquisaGlobal2Test::cleanupTestCase()
{
    delete m_dialog;
    m_session.reset();
}

void PesquisaGlobal2Test::cleanup()
{
    QCOMPARE(m_session->errors, QStringList());
}

QList<int> PesquisaGlobal2Test::codes() const
{
    return DialogSession::codes(m_dialog->DBGrid1);
}

// A search that leaves a single row does not choose it here, unlike in TF_PesquisaGlobal5, which
// closes at once. The user still has to confirm, so the answer goes to the grid and presses Enter
// for family 20.
void PesquisaGlobal2Test::oneMatchingRowStaysOpen()
{
    ModalDriver driver;
    QString op;
    QStringList operators;
    bool enabledWhileEmpty = false;
    bool openAfterSearch = false;
    QList<int> rows;
    driver.answer([&] {
        op = m_dialog->ComboBox2->currentText();
        for (int i = 0; i < m_dialog->ComboBox2->count(); ++i)
            operators.append(m_dialog->ComboBox2->itemText(i));
        m_dialog->Word_Search->clear();
        // The search button must be enabled even with no text, so it is read between the clearing
        // and the typing.
        enabledWhileEmpty = m_dialog->B_Pesquisa->isEnabled();
        m_dialog->Word_Search->setText(QStringLiteral("tras"));
        QTest::mouseClick(m_dialog->B_Pesquisa, Qt::LeftButton);
        openAfterSearch = m_dialog->isVisible();
        rows = codes();
        m_dialog->DBGrid1->setFocus();
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Return);
    });
    const QVariant chosen = m_dialog->Open(familias, Codigo, Descricao, Contendo, pgWordSearch);
    QVERIFY(driver.answered());
    QCOMPARE(op, QStringLiteral("Contendo"));
    QCOMPARE(operators, (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">",
                                     ">=", "<>"}));
    QVERIFY(enabledWhileEmpty);
    QVERIFY(openAfterSearch);
    QCOMPARE(rows, QList<int>{20});
    QCOMPARE(chosen, QVariant(20.0));
}

void PesquisaGlobal2Test::enterInThePanelSearchesAndTheTitleOrders()
{
    ModalDriver driver;
    QString kept;
    bool gridFocused = false;
    QList<int> found;
    QList<int> ordered;
    QStringList statement;
    driver.answer([&] {
        kept = m_dialog->Word_Search->text();
        m_dialog->Word_Search->setText(QStringLiteral("r"));
        m_dialog->ComboBox1->setFocus();
        // Enter is pressed in the field list, not in the search text, to show that the panel's
        // other controls start the search too.
        QTest::keyClick(m_dialog->ComboBox1, Qt::Key_Return);
        gridFocused = m_dialog->DBGrid1->hasFocus();
        found = codes();
        DialogSession::clickTitle(m_dialog->DBGrid1, 1);
        ordered = codes();
        statement = m_dialog->Query->sql();
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Escape);
    });
    const QVariant chosen = m_dialog->Open(familias, Codigo, Descricao, Contendo, pgWordSearch);
    QVERIFY(driver.answered());
    QVERIFY(chosen.isNull());
    QCOMPARE(kept, QStringLiteral("tras")); // the search text survives to the next opening
    QVERIFY(gridFocused);
    // Of the five names only Miúdos has no r. By name the four found are Cortes Especiais,
    // Dianteiro, Subprodutos and Traseiro, which gives the order in the next check.
    QCOMPARE(found, (QList<int>{10, 20, 40, 50}));
    QCOMPARE(ordered, (QList<int>{40, 10, 50, 20}));
    // The caller's statement stays untouched as an inline view, and the filter and the ordering
    // are lines added after it. The typed r appears nowhere, since it is the value of
    // :VALOR_PESQUISA.
    QCOMPARE(statement,
             (QStringList{QStringLiteral("SELECT * FROM ("), familias, QStringLiteral(")"),
                          QStringLiteral("/* Clausula WHERE */"),
                          QStringLiteral("WHERE Upper(\"DESCRICAO\") LIKE :VALOR_PESQUISA"),
                          QStringLiteral("/* Clausula ORDER BY */"),
                          QStringLiteral("ORDER BY \"DESCRICAO\"")}));
}

// ROWID stays in the field list of this dialog and takes position 1, so asking for search field 1
// offers ROWID. TF_PesquisaGlobal5 leaves it out of the list.
void PesquisaGlobal2Test::fieldListKeepsRowId()
{
    ModalDriver driver;
    QStringList fields;
    QString offered;
    driver.answer([&] {
        for (int i = 0; i < m_dialog->ComboBox1->count(); ++i)
            fields.append(m_dialog->ComboBox1->itemText(i));
        offered = m_dialog->ComboBox1->currentText();
        QTest::mouseClick(m_dialog->B_Cancela, Qt::LeftButton);
    });
    m_dialog->Open(QStringLiteral("SELECT f.ROWID, f.codigo_familia FROM korax_pcp.familia f"), 2,
                   1, Iniciado, pgWordSearch);
    QVERIFY(driver.answered());
    QCOMPARE(fields, (QStringList{QStringLiteral("ROWID"), QStringLiteral("CODIGO_FAMILIA")}));
    QCOMPARE(offered, QStringLiteral("ROWID"));
}

// With pgSingle the search panel is hidden and F3 in the grid must do nothing, which shows as the
// same statement before and after the key. Choosing still works: row 2, counted from zero, is
// family 30, and the result field is its description.
void PesquisaGlobal2Test::singleStyleHasNoSearch()
{
    ModalDriver driver;
    bool panelShown = true;
    QStringList before;
    QStringList afterF3;
    driver.answer([&] {
        panelShown = m_dialog->Panel1->isVisible();
        before = m_dialog->Query->sql();
        m_dialog->DBGrid1->setFocus();
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_F3);
        afterF3 = m_dialog->Query->sql();
        m_dialog->DBGrid1->setFocusedRow(2);
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Return);
    });
    const QVariant chosen = m_dialog->Open(familias, Descricao, Codigo, Contendo, pgSingle);
    QVERIFY(driver.answered());
    QVERIFY(!panelShown);
    QCOMPARE(afterF3, before);
    QCOMPARE(chosen, QVariant(QStringLiteral("Miúdos")));
}

QTEST_MAIN(PesquisaGlobal2Test)
#include "tst_pesquisaglobal2.moc"
