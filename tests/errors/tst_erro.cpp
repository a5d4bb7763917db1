// The error dialog: the database's wording of a failure, and its technical information.
#include "Application.h"
#include "Database.h"
#include "Error.h"
#include "ModalDriver.h"
#include "TF_Erro.h"
#include "TestPlant.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Drives one error dialog through its modal loop and reads what it shows, stores and copies. The
// dialog is also installed as the application's exception handler, so the tests reach it in two
// ways: by calling Translate() directly, mostly through show(), or by letting a guarded click
// handler throw. A ModalDriver has to be given its answer before the dialog opens, because the
// call that opens it returns only once it is closed.
class ErroTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void wording_data();
    void wording();
    void copiesTheTechnicalInformation();
    void twoErrorsInARowKeepOnlyTheSecond();
    void escapeDoesNotCloseEnterDoes();
    void escapingHandlerReachesTheDialog();
    void failingHandlerShowsEachTextOnce_data();
    void failingHandlerShowsEachTextOnce();

private:
    // Shows `error` through the dialog; `whileShown` runs inside its modal loop, then OK closes it.
    void show(const QString &error, const std::function<void()> &whileShown = {});

    // Declared before m_database so that it is destroyed after it: the Database holds a pointer to
    // the plant's connection.
    std::unique_ptr<TestPlant> m_plant;
    std::unique_ptr<Database> m_database;
    // Has no parent, so cleanupTestCase() deletes it. The tests share this one dialog, and its
    // texts can still be read after it closes.
    TF_Erro *m_dialog = nullptr;
};

void ErroTest::initTestCase()
{
    m_plant = std::make_unique<TestPlant>(TestPlant::EmptySchema);
    m_database = std::make_unique<Database>();
    m_database->setAliasName(QStringLiteral("Data_Base"));
    m_database->setHandle(&m_plant->connection());
    m_dialog = new TF_Erro;
    Application::instance().setExceptionHandler(
        [this](QObject *sender, const std::exception &e) { m_dialog->Translate(sender, e); });
}

void ErroTest::cleanupTestCase()
{
    // The handler goes first: it reaches the dialog through m_dialog, and would be left with a
    // deleted object if the two steps were swapped.
    Application::instance().setExceptionHandler(nullptr);
    delete m_dialog;
}

void ErroTest::show(const QString &error, const std::function<void()> &whileShown)
{
    bool wasShown = false;
    ModalDriver driver;
    // Registered ahead of Translate(), which blocks until the dialog is closed. What the callback
    // sees is kept in wasShown and checked afterwards, since a QVERIFY inside the lambda would
    // leave only the lambda.
    driver.answer([&] {
        wasShown = m_dialog->isVisible();
        if (whileShown)
            whileShown();
        QTest::mouseClick(m_dialog->SpeedButton1, Qt::LeftButton);
    });
    m_dialog->Translate(nullptr, Error(error));
    QVERIFY(driver.answered());
    QVERIFY(wasShown);
    QVERIFY(!m_dialog->isVisible());
}

// Three treatments: an engine message is replaced by a Portuguese wording; an application error
// loses its code and the ORA-06512 line after it; a text without a code stays as it is, line
// breaks included.
void ErroTest::wording_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("shown");
    QTest::newRow("engine message") << "ORA-00942: table or view does not exist (no such table: X)"
                                    << "Tabela ou visão inexistente.";
    QTest::newRow("application error") << "ORA-20001: Lote já expedido.\nORA-06512: at line 3"
                                       << "Lote já expedido.";
    QTest::newRow("several lines") << "Primeira linha.\nSegunda linha." << "Primeira linha.\nSegunda linha.";
}

void ErroTest::wording()
{
    QFETCH(QString, raw);
    QFETCH(QString, shown);
    show(raw);
    QCOMPARE(m_dialog->Memo1->toPlainText(), shown);
    // The technical message keeps the raw text, codes and all, whatever wording the memo shows.
    QCOMPARE(m_dialog->sMensagemTecnica, raw);
}

void ErroTest::copiesTheTechnicalInformation()
{
    show(QStringLiteral("Primeira linha.\nSegunda linha."),
         [this] { m_dialog->Copiarinformaestcnicas1->trigger(); });
    // The two parts are equal here because the text has no code to strip. The frame around them
    // uses \r\n, while the breaks within the message stay \n.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("****** Mensagem Exibida ******\r\nPrimeira linha.\nSegunda linha.\r\n\r\n"
                            "****** Mensagem Técnica ******\r\nPrimeira linha.\nSegunda linha.\r\n"));
}

void ErroTest::twoErrorsInARowKeepOnlyTheSecond()
{
    show(QStringLiteral("ORA-20001: primeiro"));
    // Only the second error is copied, so whatever is left of the first in the shown or the
    // technical text would turn up on the clipboard.
    show(QStringLiteral("ORA-20002: segundo"), [this] { m_dialog->Copiarinformaestcnicas1->trigger(); });
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(copied.contains(QLatin1String("segundo")));
    QVERIFY(!copied.contains(QLatin1String("primeiro")));
}

void ErroTest::escapeDoesNotCloseEnterDoes()
{
    bool openAfterEscape = false;
    bool closedByEnter = false;
    ModalDriver driver;
    driver.answer([&] {
        // Escape comes first, as Enter is expected to close the dialog. Both keys go to the memo,
        // so they have to work while the text has the focus.
        QTest::keyClick(m_dialog->Memo1, Qt::Key_Escape);
        openAfterEscape = m_dialog->isVisible();
        QTest::keyClick(m_dialog->Memo1, Qt::Key_Return);
        closedByEnter = !m_dialog->isVisible();
    });
    m_dialog->Translate(nullptr, Error(QStringLiteral("ORA-20001: x")));
    // The watchdog closing it would not count: Enter must have.
    QVERIFY(driver.answered());
    QVERIFY(openAfterEscape);
    QVERIFY(closedByEnter);
}

void ErroTest::escapingHandlerReachesTheDialog()
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Falha"), &window);
    int clicks = 0;
    // guard() wraps the handler so that its exception ends in the application's exception handler
    // and does not travel through Qt's signal delivery.
    QObject::connect(button, &QPushButton::clicked, &window, Application::instance().guard(&window, [&] {
        ++clicks;
        throw Error(QStringLiteral("ORA-20005: Período fechado."));
    }));
    window.show();
    QString shown;
    auto answer = [&] {
        shown = m_dialog->Memo1->toPlainText();
        QTest::mouseClick(m_dialog->SpeedButton1, Qt::LeftButton);
    };
    // The second click shows that the first failure left the button, its handler and the dialog
    // working. The text is cleared and a new driver made each time, so nothing from the first
    // round can satisfy the second.
    for (int click = 1; click <= 2; ++click) {
        shown.clear();
        ModalDriver driver;
        driver.answer(answer);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(driver.answered());
        QCOMPARE(shown, QStringLiteral("Período fechado."));
    }
    QCOMPARE(clicks, 2);
    QVERIFY(window.isVisible() && button->isEnabled());
}

// The original failure comes first; that of the handler follows after a blank line, and only if
// its text differs.
void ErroTest::failingHandlerShowsEachTextOnce_data()
{
    QTest::addColumn<QString>("handlerError"); // what the error dialog's own statement met
    QTest::addColumn<QString>("shown");
    const QString lost = QStringLiteral("ORA-00600: internal error (disk I/O error)");
    QTest::newRow("the same failure") << lost << lost;
    const QString gone = QStringLiteral("ORA-03113: end-of-file on communication channel");
    QTest::newRow("another failure") << gone << lost + "\n\n" + gone;
}

// Where the database is gone, the dialog's message function fails as the handler did: the plain
// box that shows instead names each failure once.
void ErroTest::failingHandlerShowsEachTextOnce()
{
    QFETCH(QString, handlerError);
    QFETCH(QString, shown);
    Application &app = Application::instance();
    // Takes the dialog's place with a handler that fails itself. It refers to a local variable, so
    // it must be replaced before this function returns.
    app.setExceptionHandler([&](QObject *, const std::exception &) { throw Error(handlerError); });
    QString text;
    ModalDriver driver;
    driver.answer([&] {
        // The box is created inside the application, so the test finds it as the active modal
        // widget.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        text = box->text();
        box->accept();
    });
    app.dispatch(nullptr, [] {
        throw Error(QStringLiteral("ORA-00600: internal error (disk I/O error)"));
    });
    // The dialog's handler is put back before the checks, because a failed check returns at once
    // and the tests that follow would keep the failing handler.
    app.setExceptionHandler(
        [this](QObject *sender, const std::exception &e) { m_dialog->Translate(sender, e); });
    QVERIFY(driver.answered());
    QCOMPARE(text, shown);
}

// Needs a full QApplication, since the tests show widgets, click them and use the clipboard.
QTEST_MAIN(ErroTest)
#include "tst_erro.moc"
