// The accounting path of the exception handler and the list of accounting inconsistencies,
// reached as a user reaches them: an on-line accounting error raised by the database escapes
// the click handler of a screen.
#include "Application.h"
#include "DataGrid.h"
#include "Database.h"
#include "GridExport.h"
#include "Query.h"
#include "Report.h"
#include "TF_Erro.h"
#include "TF_ProcessarContabilizacaoInconsistencia.h"
#include "TabWalk.h"
#include "TF_Single_Form5.h"
#include "TestPlant.h"
#include "XlsxDump.h"

#include <QDir>
#include <QJsonObject>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// A screen whose button runs an operation that the database's on-line accounting refuses.
class AccountingScreen final : public TF_Single_Form5
{
public:
    // The error text is captured by value because the click handler runs long after this
    // constructor has returned.
    explicit AccountingScreen(const QString &error)
    {
        B_Contabiliza = addSpeedButton(QStringLiteral("B_Contabiliza"), QStringLiteral("&Contabiliza"),
                                       QString(), QIcon());
        // guard() wraps the handler so that an exception leaving it goes to the handler installed
        // in initTestCase(). Without it the exception would escape into Qt's signal delivery, and
        // the accounting path under test would not be reached.
        connect(B_Contabiliza, &QToolButton::clicked, this, Application::instance().guard(this, [error] {
            Query block;
            // The text travels as a bound parameter, so quotes or accents in it need no escaping
            // inside the PL/SQL block. Error number -20100 lies in the range Oracle leaves to
            // applications.
            block.setSql({QStringLiteral("BEGIN RAISE_APPLICATION_ERROR(-20100, :texto); END;")});
            block.setParam(QStringLiteral("texto"), error, Query::ParamType::Text);
            block.execute();
        }));
    }

    QToolButton *B_Contabiliza;
};

// One row for the pending table, as stage() inserts it. The date is text in DD/MM/YYYY form, and
// the description is a QString because some cases build it with numberedWords().
struct Inconsistencia {
    int empresa;
    const char *data;
    int chave;
    const char *especie;
    const char *documento;
    QString descricao;
};

// Words numbered in order, so that a text printed over several lines and pages can be
// checked word by word.
QString numberedWords(int count)
{
    QStringList words;
    // Zero-padding to four digits makes each word nine characters long, so with the separating
    // spaces n words take 10n - 1 characters: 30 words give 299 and 390 give 3,899. Past 9999 the
    // words would grow longer and that sum would no longer hold.
    for (int word = 1; word <= count; ++word)
        words.append(QStringLiteral("conta%1").arg(word, 4, 10, QLatin1Char('0')));
    return words.join(QLatin1Char(' '));
}

// Runs pdftotext on the file, with "-" sending the text to standard output. A missing file or a
// failed run gives an empty string, which then fails the caller's search for expected text instead
// of stopping the test here.
QString pdfText(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Answers a message box, keeping its text.
std::function<void(QWidget *)> acceptMessage(QString &text)
{
    // The text is kept by reference, so the caller's string must live until the box has been
    // answered. When the window is not a message box, QVERIFY leaves the lambda without closing
    // it, and the watchdog in raise() has to do that.
    return [&text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        text = box->text();
        box->accept();
    };
}

// True when every word of `text` occurs in `printed`, in the same order.
bool printedWhole(const QString &text, const QString &printed)
{
    const QStringList words = text.split(QLatin1Char(' '));
    // Line and page breaks count as white space for simplified(), so a text wrapped over lines or
    // pages still comes out as plain words. A word cut in two by the printing would not be found.
    const QStringList all = printed.simplified().split(QLatin1Char(' '));
    qsizetype at = 0;
    for (const QString &word : words) {
        // The search resumes where the previous match ended, which tolerates other printed words
        // in between, such as a page header. With "a b a" looked for in "a x b a", the matches
        // fall at 0, 2 and 3.
        at = all.indexOf(word, at);
        if (at < 0)
            return false;
        // Steps past the match, so a word that occurs twice in the text needs two occurrences in
        // print. Without it "a a" would be found in a single "a".
        ++at;
    }
    return true;
}

} // namespace

// The plant, the Database and the error dialog are made once for the whole suite, while init() and
// cleanup() give each case a fresh session and an empty home folder. Most cases stage pending
// rows, call raise() and then look at what is left in the two tables.
class InconsistenciasTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void noRowsShowsNoWindow();
    void markerInSmallLettersTakesTheOrdinaryPath();
    void listShowsTheRecordedRows();
    void tabLeavesTheGrid_data();
    void tabLeavesTheGrid();
    void companyLine_data();
    void companyLine();
    void longDescriptionPrintsWholeOverTwoPages();
    void printsToAPdfWhenNoPrinterIsInstalled();
    void failedPrintWhileShownIsReportedAndTheTableStillCleared();
    void failingRecordStopsThere();
    void failingListQueryStillClears();

private:
    // Clicks the screen's button; `whileShown` runs inside the list's modal loop, if it shows;
    // `otherWindow` answers any other modal window that shows instead.
    void raise(const QString &error, const std::function<void()> &whileShown = {},
               const std::function<void(QWidget *)> &otherWindow = {});
    // Executes on the case's own session, so temporary tables and triggers made here are seen by
    // the code under test. A failure marks the test as failed but returns only from run(), and the
    // caller goes on.
    void run(const QString &statement);
    void stage(const QList<Inconsistencia> &rows);
    int count(const QString &table);
    // Runs `answer` once the next modal window is up.
    void answerModal(const std::function<void(QWidget *)> &answer);
    // Calls `then` with the modal window once one is up (null after ten seconds), unless
    // `context` has gone by then: the statements before it turn the event loop as they run.
    void whenModal(QObject *context, const std::function<void(QWidget *)> &then,
                   int triesLeft = 1000);
    QString pdfPath() const;

    // Declared before the session and the dialog, and kept for the whole suite: openConnection()
    // on it supplies the session of each case.
    std::unique_ptr<TestPlant> m_plant;
    std::unique_ptr<Database> m_database;
    // Each case has a session of its own, and so its own session tables.
    QSqlDatabase m_session;
    // Numbers the connection names, so that no two cases share one: session1, session2 and so on.
    int m_sessions = 0;
    QTemporaryDir m_home;
    TF_Erro *m_dialog = nullptr;
    // Set by raise() and read after it returns, when m_list is already null. Cases check it
    // because the checks inside `whileShown` are silently skipped if the list did not show.
    bool m_listShown = false;
    // A QPointer, so it turns null by itself when the list is destroyed. raise() relies on that to
    // prove that the list was freed.
    QPointer<TF_ProcessarContabilizacaoInconsistencia> m_list;
};

void InconsistenciasTest::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is needed to read printed reports");
    // Reports written for want of a printer land under this home.
    qputenv("HOME", m_home.path().toUtf8());
    // On Linux, QStandardPaths reads a relocated Documents folder from the user's configuration,
    // so that folder has to move along with HOME for pdfPath() to hold.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toUtf8());
    m_plant = std::make_unique<TestPlant>(TestPlant::EmptySchema);
    m_plant->run(QStringLiteral("INSERT INTO KORAX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                                "VALUES (1, 'Frigorifico Modelo Ltda')"));
    // Freezes the database's date. The list is expected to give its period as 14/12/2026 a
    // 14/12/2026, even when a staged row is dated 13/12/2026.
    m_plant->run(QStringLiteral("ALTER SYSTEM SET FIXED_DATE = '14/12/2026 10:30:00'"));
    m_database = std::make_unique<Database>();
    m_database->setAliasName(QStringLiteral("Data_Base"));
    m_dialog = new TF_Erro;
    // Sends whatever a guarded handler throws to the dialog's Translate(). The lambda uses
    // m_dialog, so the dialog must exist for as long as this handler is installed.
    Application::instance().setExceptionHandler(
        [this](QObject *sender, const std::exception &e) { m_dialog->Translate(sender, e); });
}

void InconsistenciasTest::cleanupTestCase()
{
    // The handler goes first, because it would otherwise still point to a deleted dialog.
    Application::instance().setExceptionHandler(nullptr);
    delete m_dialog;
}

void InconsistenciasTest::init()
{
    m_session = m_plant->openConnection(QStringLiteral("session%1").arg(++m_sessions));
    QVERIFY(m_session.isOpen());
    // The Database receives the address of m_session, not a connection of its own. That is why
    // cleanup() withdraws the handle before it closes and replaces the session.
    m_database->setHandle(&m_session);
    m_listShown = false;
    m_list = nullptr;
    // Clears away what the previous case wrote, such as a printed PDF or the folder that
    // failedPrintWhileShownIsReportedAndTheTableStillCleared() puts in its place. The home folder
    // itself is removed too and so is made again on the next line.
    QDir(m_home.path()).removeRecursively();
    QDir().mkpath(m_home.path());
}

void InconsistenciasTest::cleanup()
{
    m_database->setHandle(nullptr);
    // The name has to be read now, since the default-constructed QSqlDatabase assigned below has
    // lost it.
    const QString name = m_session.connectionName();
    m_session.close();
    // Drops this class's copy of the connection. Qt expects no QSqlDatabase object to be using a
    // connection when removeDatabase() is called, and warns if one still does.
    m_session = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void InconsistenciasTest::run(const QString &statement)
{
    QSqlQuery query(m_session);
    QVERIFY2(query.exec(statement), qPrintable(statement + QLatin1Char('\n') + query.lastError().text()));
}

QString InconsistenciasTest::pdfPath() const
{
    return QDir(m_home.filePath(QStringLiteral("Documents")))
        .filePath(QStringLiteral("Relatorio.pdf"));
}

void InconsistenciasTest::whenModal(QObject *context, const std::function<void(QWidget *)> &then,
                                    int triesLeft)
{
    // The first look comes as soon as the event loop turns and the later ones 10 ms apart, so 1000
    // tries last about ten seconds. The 1000 here must match the default of `triesLeft`.
    // Destroying `context` cancels the pending timer and with it the whole chain.
    QTimer::singleShot(triesLeft == 1000 ? 0 : 10, context, [this, context, then, triesLeft] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal && triesLeft > 0)
            whenModal(context, then, triesLeft - 1);
        else
            then(modal);
    });
}

void InconsistenciasTest::answerModal(const std::function<void(QWidget *)> &answer)
{
    // Unlike raise(), which accepts that no window shows, this fails the test if none is up when
    // the tries run out.
    whenModal(this, [answer](QWidget *modal) {
        QVERIFY(modal);
        answer(modal);
    });
}

void InconsistenciasTest::raise(const QString &error, const std::function<void()> &whileShown,
                                const std::function<void(QWidget *)> &otherWindow)
{
    // The order below matters: the look-out and the watchdog are both set before the click,
    // because mouseClick() returns only after the handler, with any modal window it opens, has
    // finished.
    AccountingScreen screen(error);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The look-out ends with this call: a list that never shows is not waited for.
    QObject lookOut;
    m_list = nullptr;
    m_listShown = false;
    // Runs from a timer inside the event loop of the modal window. The cast gives null for any
    // other window, so m_listShown becomes true only for a visible list.
    whenModal(&lookOut, [this, whileShown, otherWindow](QWidget *modal) {
        m_list = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(modal);
        m_listShown = m_list && m_list->isVisible();
        if (!m_listShown) {
            // No window at all is accepted here, as noRowsShowsNoWindow() needs. A window other
            // than the list is accepted only when the case supplied a way to answer it.
            QVERIFY2(!modal || otherWindow, "an unexpected window");
            if (modal)
                otherWindow(modal);
            return;
        }
        if (whileShown)
            whileShown();
        // `whileShown` may have closed the list already, which is why the pointer is looked at
        // again. Escape ends the list's modal loop and lets the click return.
        if (m_list)
            QTest::keyClick(m_list, Qt::Key_Escape);
    });
    // Never hangs the suite: whatever is still open after a while is closed.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [] {
        // Modal windows may be stacked, such as a message box over the list, so the topmost is
        // closed again and again until none is left.
        while (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    watchdog.start(10000);
    QTest::mouseClick(screen.B_Contabiliza, Qt::LeftButton);
    // A single-shot timer is inactive once it has fired. Being active still means that the click
    // came back within ten seconds without the watchdog closing anything.
    QVERIFY(watchdog.isActive());
    // The list is freed once the click has been handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_list);
    // The global pointer to the list must be null again too, or later code could use a list that
    // is gone.
    QVERIFY(!F_ProcessarContabilizacaoInconsistencia);
}

// Fills the pending table, from which an accounting error is expected to move the rows to
// INCONSISTENCIA_CONTABILIZACAO. It uses the case's session, so it must run before raise().
void InconsistenciasTest::stage(const QList<Inconsistencia> &rows)
{
    for (const Inconsistencia &row : rows) {
        QSqlQuery insert(m_session);
        insert.prepare(QStringLiteral(
            "INSERT INTO KORAX_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, "
            "DOCUMENTO, DESCRICAO_ERRO) VALUES (:empresa, TO_DATE(:data, 'DD/MM/YYYY'), :chave, "
            ":especie, :documento, :descricao)"));
        insert.bindValue(QStringLiteral(":empresa"), row.empresa);
        insert.bindValue(QStringLiteral(":data"), QString::fromLatin1(row.data));
        insert.bindValue(QStringLiteral(":chave"), row.chave);
        // Kinds and documents are read as UTF-8 because their literals may hold accents; the date
        // above is plain digits and slashes.
        insert.bindValue(QStringLiteral(":especie"), QString::fromUtf8(row.especie));
        insert.bindValue(QStringLiteral(":documento"), QString::fromUtf8(row.documento));
        insert.bindValue(QStringLiteral(":descricao"), row.descricao);
        QVERIFY2(insert.exec(), qPrintable(insert.lastQuery()));
    }
}

int InconsistenciasTest::count(const QString &table)
{
    QSqlQuery query(m_session);
    // A table name can't be a bound value, so it is put into the statement's text. Failure gives
    // -1, which can't be mistaken for the 0 that many cases expect.
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM KORAX_FIS.%1").arg(table)) || !query.next())
        return -1;
    return query.value(0).toInt();
}

void InconsistenciasTest::noRowsShowsNoWindow()
{
    // Recording leaves a trace and takes back what it records, so the table is empty when the
    // list looks. Had the reset run first, there would have been nothing to record.
    run(QStringLiteral("CREATE TEMP TABLE PASSOS (PASSO VARCHAR2(10))"));
    // For each recorded row the trigger notes 'grava' in PASSOS and deletes the row again. PASSOS
    // therefore proves that the recording ran, although the table it fills ends up empty.
    run(QStringLiteral(
        "CREATE TEMP TRIGGER GRAVOU AFTER INSERT ON INCONSISTENCIA_CONTABILIZACAO BEGIN "
        "INSERT INTO PASSOS VALUES ('grava'); "
        "DELETE FROM INCONSISTENCIA_CONTABILIZACAO WHERE ROWID = NEW.ROWID; END"));
    stage({{1, "14/12/2026", 10, "NF", "123", QStringLiteral("Conta sem vínculo")}});

    // The marker stands in the middle of the text here, and the accounting path must still be
    // taken.
    raise(QStringLiteral("Falha na baixa do lote: CTB_ONLINE - evento sem conta"));
    QVERIFY(!m_listShown);
    QVERIFY(!m_dialog->isVisible());
    QSqlQuery steps(m_session);
    QVERIFY(steps.exec(QStringLiteral("SELECT PASSO FROM PASSOS ORDER BY ROWID")));
    QStringList order;
    while (steps.next())
        order.append(steps.value(0).toString());
    // One staged row gives exactly one 'grava'. An empty list would mean that nothing was
    // recorded, and two entries that the recording ran twice.
    QCOMPARE(order, QStringList({QStringLiteral("grava")}));
    QCOMPARE(count(QStringLiteral("INCONSISTENCIA_CONTABILIZACAO")), 0);
    QCOMPARE(count(QStringLiteral("INCONSISTENCIA_PENDENTE")), 0);
}

void InconsistenciasTest::markerInSmallLettersTakesTheOrdinaryPath()
{
    stage({{1, "14/12/2026", 10, "NF", "123", QStringLiteral("Conta sem vínculo")}});
    QString shown;
    raise(QStringLiteral("Falha: ctb_online recusou o lançamento"), {}, [&](QWidget *modal) {
        QCOMPARE(modal, m_dialog);
        // The text must be read before the click on SpeedButton1 closes the dialog. It is expected
        // to be the bare message, with no Oracle error number in front.
        shown = m_dialog->Memo1->toPlainText();
        QTest::mouseClick(m_dialog->SpeedButton1, Qt::LeftButton);
    });
    QVERIFY(!m_listShown);
    QCOMPARE(shown, QStringLiteral("Falha: ctb_online recusou o lançamento"));
    QCOMPARE(count(QStringLiteral("INCONSISTENCIA_CONTABILIZACAO")), 0);
    // The staged row is still pending, which shows that the recording did not run for this error.
    QCOMPARE(count(QStringLiteral("INCONSISTENCIA_PENDENTE")), 1);
}

void InconsistenciasTest::tabLeavesTheGrid_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

void InconsistenciasTest::tabLeavesTheGrid()
{
    QFETCH(bool, backwards);
    stage({{1, "14/12/2026", 20, "Abate", "LOTE 8", QStringLiteral("Conta contábil inativa")}});
    QStringList walk;
    QModelIndex before;
    QModelIndex after;
    raise(QStringLiteral("CTB_ONLINE: lançamento recusado"), [&] {
        // Key presses move the focus only in an active window, so the walk can't start before the
        // list is active.
        QApplication::setActiveWindow(m_list);
        QVERIFY(QTest::qWaitForWindowActive(m_list));
        DataGrid *grid = m_list->cxGrid1DBTableView1;
        grid->setFocus();
        // The current cell is taken before and after the walk: a grid that used Tab to move along
        // its cells would change it even though the focus stayed put.
        before = grid->currentIndex();
        walk = tabWalk(backwards);
        after = grid->currentIndex();
    });
    QVERIFY(m_listShown);
    // The grid is the list's only control: Tab goes round to it, not along its cells.
    QCOMPARE(walk, QStringList({QStringLiteral("cxGrid1DBTableView1"),
                                QStringLiteral("cxGrid1DBTableView1")}));
    QCOMPARE(after, before);
}

void InconsistenciasTest::listShowsTheRecordedRows()
{
    const QString longDescription = numberedWords(30); // 299 characters
    // Staged out of order on purpose. By date and then kind the list should show LOTE 7 (13/12),
    // LOTE 8 (14/12, Abate) and NF 3 (14/12, Nota Fiscal).
    stage({{2, "14/12/2026", 30, "Nota Fiscal", "NF 3", QStringLiteral("Sem centro de custo")},
           {1, "13/12/2026", 1200, "Abate", "LOTE 7", longDescription},
           {1, "14/12/2026", 20, "Abate", "LOTE 8", QStringLiteral("Conta contábil inativa")}});
    raise(QStringLiteral("CTB_ONLINE: lançamento recusado"), [&] {
        QCOMPARE(m_list->windowTitle(), QStringLiteral("Inconsistências Contábeis"));
        QCOMPARE(m_list->size(), QSize(885, 560));
        QVERIFY(!m_dialog->isVisible());
        DataGrid *grid = m_list->cxGrid1DBTableView1;
        QStringList captions;
        QList<int> widths;
        for (const GridColumn &column : grid->columns()) {
            captions.append(column.caption);
            widths.append(column.width);
            QCOMPARE(column.headerAlignment, Qt::AlignCenter);
        }
        QCOMPARE(captions, QStringList({"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
        // Only the first five widths are compared; that of the description column is left open.
        QCOMPARE(widths.mid(0, 5), QList<int>({76, 74, 69, 126, 146}));
        QCOMPARE(grid->footerText(grid->columnOf(QStringLiteral("CODIGO_EMPRESA"))), QStringLiteral("Total:3"));
        // In date order, then by kind.
        const int descricao = grid->columnOf(QStringLiteral("DESCRICAO"));
        // The cell holds the first 250 of the 299 characters. The printed report further down must
        // hold them all.
        QCOMPARE(grid->cellIndex(0, descricao).data().toString(), longDescription.left(250));
        QCOMPARE(grid->cellIndex(1, grid->columnOf(QStringLiteral("DOCUMENTO"))).data().toString(),
                 QStringLiteral("LOTE 8"));
        QCOMPARE(grid->cellIndex(2, descricao).data().toString(), QStringLiteral("Sem centro de custo"));
        QCOMPARE(m_list->sPeriodoContabil, QStringLiteral("14/12/2026 a 14/12/2026"));

        // Exported, the footer's count counts the rows the spreadsheet shows.
        QCOMPARE(grid->exportName(), QStringLiteral("Inconsistencias"));
        const QString sheet = m_home.filePath(QStringLiteral("lista.xlsx"));
        GridExport::write(*grid, sheet, GridExport::Format::Xlsx);
        // The headings take row 1 and the three records rows 2 to 4, which puts the footer of the
        // first column in A5.
        const QJsonObject footer =
            XlsxDump::read(sheet).value(QStringLiteral("cells")).toObject().value(QStringLiteral("A5")).toObject();
        // Function 3 of SUBTOTAL counts the cells that are not empty and leaves out rows hidden by
        // a filter.
        QCOMPARE(footer.value(QStringLiteral("formula")).toString(), QStringLiteral("=SUBTOTAL(3,A2:A4)"));
        QCOMPARE(footer.value(QStringLiteral("value")).toInt(), 3);
        QCOMPARE(footer.value(QStringLiteral("format")).toString(), QStringLiteral("\"Total:\"#,##0"));

        const QString path = m_home.filePath(QStringLiteral("lista.pdf"));
        QVERIFY(m_list->Relatorio->writePdf(path));
        const QString printed = pdfText(path);
        QVERIFY2(printedWhole(longDescription, printed), qPrintable(printed));
        for (const char *text : {"Relação Inconsistências Contabilização", "Período:", "14/12/2026 a 14/12/2026",
                                 "13/12/2026", "1200", "LOTE 7", "Conta contábil inativa", "Pag.: 1",
                                 "Korax - Sistemas Corporativos - RB", "Emissão:"})
            QVERIFY2(printed.contains(QString::fromUtf8(text)), text);
    });
    QVERIFY(m_listShown);
    // Checked after the list has closed: the recorded rows are cleared then, and the pending ones
    // were used up by the recording.
    QCOMPARE(count(QStringLiteral("INCONSISTENCIA_CONTABILIZACAO")), 0);
    QCOMPARE(count(QStringLiteral("INCONSISTENCIA_PENDENTE")), 0);
}

void InconsistenciasTest::companyLine_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("line");
    QTest::newRow("every company") << 0 << "<Todas>";
    // The company was inserted as 'Frigorifico Modelo Ltda', so this also checks that the name is
    // put in capitals.
    QTest::newRow("one company") << 1 << "FRIGORIFICO MODELO LTDA";
}

void InconsistenciasTest::companyLine()
{
    QFETCH(int, company);
    QFETCH(QString, line);
    // The company is set on the case's session before the error is raised, so that it is in place
    // when the list works out its heading. Company 0 stands for all of them.
    run(QStringLiteral("BEGIN KORAX.PKG_KORAX.SET_EMPRESA(%1); END;").arg(company));
    stage({{1, "14/12/2026", 10, "NF", "123", QStringLiteral("Conta sem vínculo")}});
    QString printed;
    raise(QStringLiteral("CTB_ONLINE: lançamento recusado"), [&] {
        QCOMPARE(m_list->sEmpresaContabil, line);
        const QString path = m_home.filePath(QStringLiteral("empresa.pdf"));
        QVERIFY(m_list->Relatorio->writePdf(path));
        printed = pdfText(path);
    });
    QVERIFY2(printed.simplified().contains(QStringLiteral("Empresa: ") + line), qPrintable(printed));
}

void InconsistenciasTest::longDescriptionPrintsWholeOverTwoPages()
{
    const QString description = numberedWords(390); // 3,899 characters
    // The two short rows are dated earlier, so the long one comes third, at row index 2, and
    // begins on the first page with too little room to end there.
    stage({{1, "12/12/2026", 10, "NF", "1", QStringLiteral("Primeira")},
           {1, "13/12/2026", 11, "NF", "2", QStringLiteral("Segunda")},
           {1, "14/12/2026", 12, "NF", "3", description}});
    QString printed;
    raise(QStringLiteral("CTB_ONLINE: lançamento recusado"), [&] {
        QCOMPARE(m_list->cxGrid1DBTableView1->cellIndex(2, 5).data().toString(), description.left(250));
        const QString path = m_home.filePath(QStringLiteral("longa.pdf"));
        QVERIFY(m_list->Relatorio->writePdf(path));
        printed = pdfText(path);
    });
    // pdftotext ends each page with a form feed, the last one included. Skipping empty parts keeps
    // "one\ftwo\f" at two pages, not three.
    const QStringList pages = printed.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    QVERIFY(printedWhole(description, printed));
    // It starts on the first page and ends on the second, under the second page's header.
    QVERIFY(pages.at(0).contains(QLatin1String("conta0001")));
    QVERIFY(pages.at(1).contains(QLatin1String("conta0390")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Relação Inconsistências Contabilização")));
    QVERIFY(pages.at(1).contains(QLatin1String("Pag.: 2")));
}

void InconsistenciasTest::printsToAPdfWhenNoPrinterIsInstalled()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed: the report would go to it");
    stage({{1, "14/12/2026", 10, "NF", "123", QStringLiteral("Conta sem vínculo")}});
    QString message;
    raise(QStringLiteral("CTB_ONLINE: lançamento recusado"), [&] {
        // The answer is set up before the click, which blocks until the message is closed. The
        // list is itself modal, so nothing may turn the event loop between these two lines, or the
        // list would be taken for the message.
        answerModal(acceptMessage(message));
        QTest::mouseClick(m_list->B_Imprime, Qt::LeftButton);
        QVERIFY(!m_dialog->isVisible());
    });
    QVERIFY2(message.contains(QDir::toNativeSeparators(pdfPath())), qPrintable(message));
    const QString printed = pdfText(pdfPath());
    QVERIFY(printed.contains(QStringLiteral("Conta sem vínculo")));
}

void InconsistenciasTest::failedPrintWhileShownIsReportedAndTheTableStillCleared()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed: the report would go to it");
    QVERIFY(QDir().mkpath(pdfPath())); // a folder where the file should go
    stage({{1, "14/12/2026", 10, "NF", "123", QStringLiteral("Conta sem vínculo")}});
    QString shown;
    bool listStillShown = false;
    raise(QStringLiteral("CTB_ONLINE: lançamento recusado"), [&] {
        // The failure must come up in the error dialog over the open list. Closing that dialog
        // returns control to the click below.
        answerModal([&](QWidget *modal) {
            QCOMPARE(modal, m_dialog);
            shown = m_dialog->Memo1->toPlainText();
            QTest::mouseClick(m_dialog->SpeedButton1, Qt::LeftButton);
        });
        QTest::mouseClick(m_list->B_Imprime, Qt::LeftButton);
        // Read as soon as the click returns, since raise() closes the list right after this
        // lambda.
        listStillShown = m_list->isVisible();
    });
    QCOMPARE(shown, QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                        .arg(QDir::toNativeSeparators(pdfPath()),
                             QStringLiteral("é uma pasta, não um arquivo")));
    QVERIFY(listStillShown);
    QCOMPARE(count(QStringLiteral("INCONSISTENCIA_CONTABILIZACAO")), 0);
    QCOMPARE(count(QStringLiteral("INCONSISTENCIA_PENDENTE")), 0);
}

void InconsistenciasTest::failingRecordStopsThere()
{
    // Without its pending table the recording fails; a row already in the table shows
    // whether anything ran after it.
    run(QStringLiteral("INSERT INTO KORAX_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, "
                       "DESCRICAO_ERRO) VALUES (1, 'anterior')"));
    run(QStringLiteral("DROP TABLE INCONSISTENCIA_PENDENTE"));
    QString reported;
    // This failure arrives in a plain message box, not in m_dialog, so acceptMessage() is what
    // answers it.
    raise(QStringLiteral("CTB_ONLINE: lançamento recusado"), {}, acceptMessage(reported));
    QVERIFY(!m_listShown);
    // The message must carry both the accounting error and the reason the recording failed:
    // ORA-00942, a table that does not exist.
    QVERIFY2(reported.contains(QLatin1String("CTB_ONLINE")) && reported.contains(QLatin1String("ORA-00942")),
             qPrintable(reported));
    // The earlier row is still there, so the clearing step did not run after the failed recording.
    QCOMPARE(count(QStringLiteral("INCONSISTENCIA_CONTABILIZACAO")), 1);
}

void InconsistenciasTest::failingListQueryStillClears()
{
    // The list's query can't read the table (a column it orders by is missing); recording
    // and clearing still work on it.
    run(QStringLiteral("DROP TABLE INCONSISTENCIA_CONTABILIZACAO"));
    run(QStringLiteral("CREATE TEMP TABLE INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA INTEGER, "
                       "DATA DATE, CHAVE INTEGER, TIPO VARCHAR2(30), DOCUMENTO VARCHAR2(30), "
                       "DESCRICAO_ERRO VARCHAR2(4000))"));
    stage({{1, "14/12/2026", 10, "NF", "123", QStringLiteral("Conta sem vínculo")}});
    QString reported;
    raise(QStringLiteral("CTB_ONLINE: lançamento recusado"), {}, acceptMessage(reported));
    QVERIFY(!m_listShown);
    // ORA-00904 is Oracle's error for an unknown column, here raised by the list's query.
    QVERIFY2(reported.contains(QLatin1String("ORA-00904")), qPrintable(reported));
    // In contrast to a failed recording, a failed list still leads to clearing, and the staged row
    // is gone from both tables.
    QCOMPARE(count(QStringLiteral("INCONSISTENCIA_CONTABILIZACAO")), 0);
    QCOMPARE(count(QStringLiteral("INCONSISTENCIA_PENDENTE")), 0);
}

QTEST_MAIN(InconsistenciasTest)
#include "tst_inconsistencias.moc"
