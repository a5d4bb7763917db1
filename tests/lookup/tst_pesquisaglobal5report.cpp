// The multi-select search dialog, opened as a screen opens it and answered as a user would.
#include "DataGrid.h"
#include "DialogSession.h"
#include "ModalDriver.h"
#include "Query.h"
#include "TF_PesquisaGlobal5Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The family list of the deboning screen; the demo plant has 40 as its only inactive family.
const QString familias = QStringLiteral(
    "SELECT codigo_familia \"Código\", descricao \"Descrição\", "
    "rendimento_total \"Rendimento %\", ativo FROM korax_pcp.familia");

// Ten items, SEL 1 on the rows given: SEL, CODIGO, NOME.
QString tenItems(const QList<int> &marked)
{
    // Both %2 marks take the second argument, so code and name carry the same number, one above
    // the row: row 2, if marked, becomes SELECT 1 SEL, 3 CODIGO, 'Item 3' NOME.
    QStringList rows;
    for (int row = 0; row < 10; ++row) {
        rows.append(QStringLiteral("SELECT %1 SEL, %2 CODIGO, 'Item %2' NOME FROM dual")
                        .arg(marked.contains(row) ? 1 : 0)
                        .arg(row + 1));
    }
    return rows.join(QStringLiteral(" UNION ALL "));
}

// Takes item numbers counted from 1, while the tests mark and click rows counted from 0; a click
// on row 2 is expected as items({3}).
QStringList items(const QList<int> &numbers)
{
    QStringList names;
    for (const int number : numbers)
        names.append(QStringLiteral("Item %1").arg(number));
    return names;
}

// Stops at the first pixel that matches. The area is in image coordinates, and its right and
// bottom edges belong to it, as QRect counts them.
bool hasRedText(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // One fully coloured pixel is enough, so blended glyph edges do not matter. A white
            // background fails on green and blue, and the dark blue of the focused row fails on
            // red.
            if (c.red() > 150 && c.green() < 60 && c.blue() < 60)
                return true;
        }
    }
    return false;
}

} // namespace

// One dialog serves all the tests. A test queues its answer with a ModalDriver, fills
// parametrosPesquisa and calls Open, which runs the answer while the dialog is up and returns once
// it is closed. What the answer sees is copied into locals and compared after Open: a failed check
// inside the lambda would leave only the lambda, before the click that closes the dialog.
class PesquisaGlobal5ReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void familyListOffersTheActiveFilter();
    void oneActiveRowClosesAtFirstShowing();
    void neitherSituationIsRefused();
    void inactiveAloneAreRed();
    void multipleSelection_data();
    void multipleSelection();
    void secondOpenWithoutSqlGivesNothing();
    void tabFollowsTheDialog_data();
    void tabFollowsTheDialog();

private:
    QList<int> codes(const QString &fieldName) const;
    void clickMark(int row);

    std::unique_ptr<DialogSession> m_session;
    // Owned by the class and deleted by hand in cleanupTestCase, while m_session still exists.
    TF_PesquisaGlobal5Report *m_dialog = nullptr;
};

void PesquisaGlobal5ReportTest::initTestCase()
{
    // The session comes before the dialog and outlives it; cleanupTestCase goes the opposite way.
    m_session = std::make_unique<DialogSession>();
    m_dialog = new TF_PesquisaGlobal5Report;
}

void PesquisaGlobal5ReportTest::cleanupTestCase()
{
    delete m_dialog;
    m_session.reset();
}

void PesquisaGlobal5ReportTest::cleanup()
{
    // Qt Test calls this after each test function and each data row, so an error collected by the
    // session is reported against the test that raised it.
    QCOMPARE(m_session->errors, QStringList());
}

// The row count comes from the query and the values from the grid, so the result shows what the
// grid presents for the rows the query holds. Text that is no number would read as 0.
QList<int> PesquisaGlobal5ReportTest::codes(const QString &fieldName) const
{
    QList<int> found;
    for (int row = 0; row < m_dialog->Query->recordCount(); ++row)
        found.append(m_dialog->cxGrid1->value(row, fieldName).toInt());
    return found;
}

void PesquisaGlobal5ReportTest::clickMark(int row)
{
    DataGrid *grid = m_dialog->cxGrid1;
    const QModelIndex cell = grid->cellIndex(row, TF_PesquisaGlobal5Report::grdColunSelecionado);
    // visualRect answers in viewport coordinates for the current scroll position, so the row has
    // to be brought into view first; otherwise the click could fall outside the viewport.
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

void PesquisaGlobal5ReportTest::familyListOffersTheActiveFilter()
{
    ModalDriver driver;
    // These start as the opposite of what is expected, so the checks below fail if the answer
    // never runs.
    bool filterShown = false;
    bool ativos = false;
    bool inativos = true;
    QStringList fields;
    QString field;
    QString op;
    QStringList visible;
    QList<int> rows;
    // Runs inside Open. The click on OK has to come last, since it ends the dialog whose state is
    // being read.
    driver.answer([&] {
        filterShown = m_dialog->pnlAtivo->isVisible();
        ativos = m_dialog->chkAtivos->isChecked();
        inativos = m_dialog->chkInativos->isChecked();
        for (int i = 0; i < m_dialog->ComboBox1->count(); ++i)
            fields.append(m_dialog->ComboBox1->itemText(i));
        field = m_dialog->ComboBox1->currentText();
        op = m_dialog->ComboBox2->currentText();
        const QList<GridColumn> &columns = m_dialog->cxGrid1->columns();
        for (int c = 0; c < columns.size(); ++c) {
            if (m_dialog->cxGrid1->isColumnVisible(c))
                visible.append(columns.at(c).fieldName);
        }
        rows = codes(QStringLiteral("Código"));
        QTest::mouseClick(m_dialog->B_OK, Qt::LeftButton);
    });
    m_dialog->parametrosPesquisa.Sql = familias;
    const std::optional<QStringList> chosen = m_dialog->Open();
    QVERIFY(driver.answered());
    QVERIFY(filterShown);
    QVERIFY(ativos && !inativos);
    // The same three names serve for the field box and the visible columns: ativo is selected by
    // the statement but offered in neither.
    const QStringList shown{QStringLiteral("Código"), QStringLiteral("Descrição"),
                            QStringLiteral("Rendimento %")};
    QCOMPARE(fields, shown);
    QCOMPARE(field, QStringLiteral("Descrição"));
    QCOMPARE(op, QStringLiteral("Contendo"));
    QCOMPARE(visible, shown);
    QCOMPARE(rows, (QList<int>{10, 20, 30, 50}));
    // OK without moving takes the first row. Its fields come back as text in statement order, the
    // hidden ativo included as the closing "1", and the yield has a decimal comma.
    QCOMPARE(chosen, (QStringList{QStringLiteral("10"), QStringLiteral("Dianteiro"),
                                  QStringLiteral("68,5"), QStringLiteral("1")}));
    // Open uses up its parameters, so each opening has to set them again.
    QVERIFY(m_dialog->parametrosPesquisa.Sql.isEmpty());
    QVERIFY(m_dialog->parametrosPesquisa.nomeCampoAtivo.isEmpty());
}

void PesquisaGlobal5ReportTest::oneActiveRowClosesAtFirstShowing()
{
    // No answer is queued, so Open has to return by itself. Of families 30 and 40 the active
    // filter keeps just 30, and that single row is taken as the choice.
    ModalDriver driver;
    m_dialog->parametrosPesquisa.Sql =
        familias + QStringLiteral(" WHERE codigo_familia IN (30, 40)");
    const std::optional<QStringList> chosen = m_dialog->Open();
    QVERIFY(driver.answered());
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(chosen, (QStringList{QStringLiteral("30"), QStringLiteral("Miúdos"),
                                  QStringLiteral("95"), QStringLiteral("1")}));
}

void PesquisaGlobal5ReportTest::neitherSituationIsRefused()
{
    ModalDriver driver;
    QString message;
    QStringList before;
    QStringList after;
    driver.answer([&] {
        before = m_dialog->Query->sql();
        // Queued before the click, because the message box opens inside mouseClick and holds it
        // until the box is accepted. Inativos is already off, so taking Ativos off leaves neither
        // situation.
        driver.answer([&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            message = box->text();
            box->accept();
        });
        QTest::mouseClick(m_dialog->chkAtivos, Qt::LeftButton);
        after = m_dialog->Query->sql();
        QTest::mouseClick(m_dialog->B_Cancela, Qt::LeftButton);
    });
    m_dialog->parametrosPesquisa.Sql = familias;
    const std::optional<QStringList> chosen = m_dialog->Open();
    QVERIFY(driver.answered());
    QCOMPARE(message, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
    // A refused change must leave the statement of the query as it was.
    QCOMPARE(after, before);
    // Cancelling gives no value at all, unlike a confirmed multiple selection with nothing marked,
    // which gives an empty list.
    QVERIFY(!chosen);
}

void PesquisaGlobal5ReportTest::inactiveAloneAreRed()
{
    ModalDriver driver;
    QList<int> rows;
    QColor focused;
    bool red = false;
    driver.answer([&] {
        // Inativos goes on before Ativos goes off, so one of them is checked throughout; the other
        // order would bring up the refusal message and block here.
        QTest::mouseClick(m_dialog->chkInativos, Qt::LeftButton);
        QTest::mouseClick(m_dialog->chkAtivos, Qt::LeftButton);
        rows = codes(QStringLiteral("CODIGO"));
        DataGrid *grid = m_dialog->cxGrid1;
        // Grabbing the viewport, not the whole grid, keeps the image in the coordinates visualRect
        // uses.
        const QImage image = grid->viewport()->grab().toImage();
        const QRect first = grid->visualRect(grid->cellIndex(0, 1));
        focused = image.pixelColor(first.right() - 2, first.center().y());
        // Looks at the second row, because the first has the focus and is painted in the highlight
        // colour compared below.
        red = hasRedText(image, grid->visualRect(grid->cellIndex(1, 2)));
        QTest::keyClick(grid, Qt::Key_Escape);
    });
    m_dialog->parametrosPesquisa.Sql = QStringLiteral(
        "SELECT 1 CODIGO, 'Ativa' NOME, 1 ATIVO FROM dual UNION ALL SELECT 2, 'Inativa', 0 "
        "FROM dual UNION ALL SELECT 3, 'Inativa', 0 FROM dual UNION ALL SELECT 4, 'Ativa', 1 "
        "FROM dual");
    QVERIFY(!m_dialog->Open());
    QVERIFY(driver.answered());
    QCOMPARE(rows, (QList<int>{2, 3}));
    QCOMPARE(focused, QColor(10, 36, 106));
    QVERIFY(red);
}

void PesquisaGlobal5ReportTest::multipleSelection_data()
{
    // Rows the statement delivers already marked, then rows clicked in the order given, then the
    // object name of a button to press, empty for none.
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QList<int>>("clicked");
    QTest::addColumn<QString>("button");
    // The row double-clicked to confirm; -1 confirms with OK.
    QTest::addColumn<int>("doubleClicked");
    QTest::addColumn<QStringList>("result");

    const QList<int> none;
    // Clicked as 7, 2, 5 but returned as items 3, 6, 8: the result follows the rows, not the
    // clicks.
    QTest::newRow("three marked of ten, in row order")
        << none << QList<int>{7, 2, 5} << QString() << -1 << items({3, 6, 8});
    QTest::newRow("none marked") << none << none << QString() << -1 << QStringList();
    // Rows 2, 5 and 7 are the ones not marked beforehand, so inverting leaves items 3, 6 and 8.
    QTest::newRow("three left by inverting seven")
        << QList<int>{0, 1, 3, 4, 6, 8, 9} << none << "b_InverterSelecao" << -1
        << items({3, 6, 8});
    QTest::newRow("all unmarked") << QList<int>{1, 2} << none << "b_DesmarcarTodos" << -1
                                  << QStringList();
    QTest::newRow("all marked") << none << none << "b_SelecionarTodos" << -1
                                << items({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Row 1 is marked by its click and row 4 by the double click itself, hence items 2 and 5.
    QTest::newRow("double click marks and confirms")
        << none << QList<int>{1} << QString() << 4 << items({2, 5});
}

void PesquisaGlobal5ReportTest::multipleSelection()
{
    QFETCH(QList<int>, marked);
    QFETCH(QList<int>, clicked);
    QFETCH(QString, button);
    QFETCH(int, doubleClicked);
    QFETCH(QStringList, result);

    ModalDriver driver;
    driver.answer([&] {
        for (const int row : clicked)
            clickMark(row);
        if (!button.isEmpty())
            QTest::mouseClick(m_dialog->findChild<QToolButton *>(button), Qt::LeftButton);
        if (doubleClicked < 0) {
            QTest::mouseClick(m_dialog->B_OK, Qt::LeftButton);
            return;
        }
        DataGrid *grid = m_dialog->cxGrid1;
        const QPoint at = grid->visualRect(grid->cellIndex(doubleClicked, 2)).center();
        // A user's double click starts with a plain click on the same spot, so one is sent first.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    });
    TParametrosPesquisa &parametros = m_dialog->parametrosPesquisa;
    parametros.Sql = tenItems(marked);
    parametros.utilizaMultiplasSelecao = true;
    // Counted from 0: SEL is 0, CODIGO 1 and NOME 2, so the result holds names.
    parametros.ResultField = 2;
    const std::optional<QStringList> chosen = m_dialog->Open();
    QVERIFY(driver.answered());
    // A dialog closed without a choice would fail here even where the expected list is empty.
    QCOMPARE(chosen, result);
}

void PesquisaGlobal5ReportTest::secondOpenWithoutSqlGivesNothing()
{
    ModalDriver driver;
    m_dialog->parametrosPesquisa.Sql = familias + QStringLiteral(" WHERE codigo_familia = 20");
    // Family 20 is the only row and active, so this opening closes by itself. The next one finds
    // Sql emptied and must not hand back the earlier choice.
    QVERIFY(m_dialog->Open());
    QVERIFY(!m_dialog->Open());
    QVERIFY(driver.answered());
    QVERIFY(!m_dialog->isVisible());
}

void PesquisaGlobal5ReportTest::tabFollowsTheDialog_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

void PesquisaGlobal5ReportTest::tabFollowsTheDialog()
{
    QFETCH(bool, backwards);
    QString caseMode;
    // Fills caseMode with the case-mode stop it met, so the expected list can only be built after
    // the walk.
    const QStringList walk = DialogSession::tabWalkOf(
        m_dialog,
        [this] {
            m_dialog->parametrosPesquisa.Sql = familias;
            m_dialog->Open();
        },
        backwards, caseMode);
    // The search row, the situations under it, the case mode chosen to their right, the grid.
    QStringList expected{QStringLiteral("ComboBox1"), QStringLiteral("ComboBox2"),
                         QStringLiteral("Word_Search"), QStringLiteral("chkAtivos"),
                         QStringLiteral("chkInativos"), caseMode,
                         QStringLiteral("cxGrid1"), QStringLiteral("ComboBox1")};
    // The walk starts and ends at ComboBox1, so the reversed list is a full round from the same
    // control.
    if (backwards)
        std::reverse(expected.begin(), expected.end());
    QCOMPARE(walk, expected);
}

// The dialog is made of widgets, so this main builds a QApplication.
QTEST_MAIN(PesquisaGlobal5ReportTest)
#include "tst_pesquisaglobal5report.moc"
