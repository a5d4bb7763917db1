// Printing the deboning screen's tabs: the print action through the preview, the reports'
// before-print handlers on the demo plant, and printing to a PDF file without a window.
#include "Application.h"
#include "DateEdit.h"
#include "DeboningScreenRequest.h"
#include "Error.h"
#include "FileSizeLimit.h"
#include "LookupCombo.h"
#include "NumberPattern.h"
#include "PageControl.h"
#include "PdfText.h"
#include "PlantSession.h"
#include "PreviewAnswer.h"
#include "PrintRequest.h"
#include "Query.h"
#include "RadioGroup.h"
#include "Report.h"
#include "ReportViewer.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"
#include "TF_Preview.h"
#include "TNumEdit.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <optional>

namespace {

// Indexed by tab number. The same text is looked for in the printed report and used to name the
// test rows, so the order must follow the tabs.
const QStringList titles{"Entrada da Desossa", "Produção da Desossa", "Reprocesso da Desossa",
                         "Reimpressão da Desossa"};

} // namespace

// Most tests drive the screen that init() shows: they set filters, print through
// whilePreviewShows() or lay a report out directly, and read the text back. The PDF tests go
// through DeboningScreenRequest::print() with a screen that is never shown, and the last test only
// parses requests. The PlantSession and its error list are shared by the whole run, so init()
// empties the list and cleanup() fails a test that leaves an error behind.
class PrintingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void printActionShowsTheTabsReport_data();
    void printActionShowsTheTabsReport();
    void orderBeingKeyedLoadsAfterPrinting_data();
    void orderBeingKeyedLoadsAfterPrinting();
    void errorWhileGeneratingReachesTheHandler();
    void labelsAndBands_data();
    void labelsAndBands();
    void pdfHoldsTheQueryTotals_data();
    void pdfHoldsTheQueryTotals();
    void pdfRefusals_data();
    void pdfRefusals();
    void requestRefusals_data();
    void requestRefusals();

private:
    // Clicks "Imprime" and runs `check` on the preview while it shows, then closes it.
    void whilePreviewShows(const std::function<void(TF_Preview *)> &check);
    void choose(LookupCombo *combo, int index);

    std::unique_ptr<PlantSession> m_session;
    // Owned by hand: init() creates it and cleanup() deletes it. A test that wants another screen
    // must delete this one and put the new one here.
    TF_ConsultaEntradaProducaoDesossa *m_screen = nullptr;
};

void PrintingTest::initTestCase()
{
    m_session = std::make_unique<PlantSession>();
}

void PrintingTest::init()
{
    m_session->errors.clear();
    m_screen = new TF_ConsultaEntradaProducaoDesossa;
    m_screen->show();
    // The tests click buttons and open a preview over this window, so it has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(m_screen));
}

void PrintingTest::cleanup()
{
    // Deleted before the check, because a failing QVERIFY2 returns at once and would leave the
    // screen alive. An error raised while it is being destroyed is then counted as well.
    delete m_screen;
    QVERIFY2(m_session->errors.isEmpty(), qPrintable(m_session->errors.join(QLatin1Char('\n'))));
}

void PrintingTest::whilePreviewShows(const std::function<void(TF_Preview *)> &check)
{
    bool ran = false;
    ModalDriver driver;
    // Set up before the click, since the answer has to arrive while the click is still being
    // handled: both flags are tested as soon as click() returns.
    answerPreview(driver, [&](TF_Preview *preview) {
        // A QVERIFY that fails inside `check` returns from `check` only. The preview is still
        // closed and the click can finish, while the test is already marked as failed.
        check(preview);
        ran = true;
        preview->close();
    });
    m_screen->b_imprime->click();
    QVERIFY(driver.answered());
    QVERIFY(ran);
    // Released once it closes.
    QVERIFY(m_screen->findChildren<TF_Preview *>().isEmpty());
}

void PrintingTest::choose(LookupCombo *combo, int index)
{
    // In Qt, setting the index from code does not send activated(), the signal for a user's
    // choice. It is sent by hand so that the screen reacts as if someone had picked the item.
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

void PrintingTest::printActionShowsTheTabsReport_data()
{
    QTest::addColumn<int>("tab");
    for (int tab = 0; tab < 4; ++tab)
        QTest::newRow(qPrintable(titles.at(tab))) << tab;
}

void PrintingTest::printActionShowsTheTabsReport()
{
    QFETCH(int, tab);
    m_screen->pgCtrl->setCurrentIndex(tab);
    // The button also tells whether there is something to print, so this catches a tab of the demo
    // plant that has no rows.
    QVERIFY(m_screen->b_imprime->isEnabled());
    // Twice in a row: a new preview each time, generated afresh from the same rows.
    QString first;
    // The first round stores the text and the second must match it exactly, so nothing may carry
    // over from one printing to the next, such as totals that go on adding up.
    for (int time = 0; time < 2; ++time) {
        whilePreviewShows([&](TF_Preview *preview) {
            const QString text = preview->ppViewer1->pageModel().toText();
            QVERIFY2(text.contains(titles.at(tab)), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Usuário: DEMO")));
            if (time == 0)
                first = text;
            else
                QCOMPARE(text, first);
        });
    }
}

void PrintingTest::orderBeingKeyedLoadsAfterPrinting_data()
{
    QTest::addColumn<double>("order");
    QTest::addColumn<bool>("loads");
    QTest::newRow("an order") << 41.0 << true;
    QTest::newRow("none") << 0.0 << false;
}

void PrintingTest::orderBeingKeyedLoadsAfterPrinting()
{
    QFETCH(double, order);
    QFETCH(bool, loads);
    // The number is put in the field and the print button clicked with no step between to confirm
    // it. The items query must be open afterwards for order 41 and stay closed for 0.
    m_screen->NumEdit1->setValue(order);
    whilePreviewShows([](TF_Preview *) {});
    QCOMPARE(m_screen->Q_ItensProduzidos->isActive(), loads);
}

void PrintingTest::errorWhileGeneratingReachesTheHandler()
{
    // The line list gone, the report cannot read the chosen line's description.
    m_screen->Q_Linha->close();
    // The error must already be in the list while the preview is open, which is why it is checked
    // in the callback and not after it.
    whilePreviewShows([this](TF_Preview *preview) {
        QCOMPARE(m_session->errors.size(), 1);
        QVERIFY2(m_session->errors.first().contains(QStringLiteral("descricao")), qPrintable(m_session->errors.first()));
        // Still there to be closed.
        QVERIFY(preview->isVisible());
        QVERIFY(preview->B_Sair->isEnabled());
    });
    // This error was expected; left in the list it would make cleanup() fail the test.
    m_session->errors.clear();
}

void PrintingTest::labelsAndBands_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("analytic");
    QTest::addColumn<bool>("oneSite");
    QTest::addColumn<bool>("oneLine");
    // Two rows a tab, eight in all: one with each filter off and one with them on. The reprint tab
    // keeps every line even in the second, and its name leaves out "and line" to say so.
    for (int tab = 0; tab < 4; ++tab) {
        const QByteArray name = titles.at(tab).toUtf8();
        QTest::newRow(name + ", synthetic, every site and line") << tab << false << false << false;
        // The demo plant reprinted no label on that line.
        const bool oneLine = tab != 3;
        QTest::newRow(name + ", analytic, one site" + (oneLine ? " and line" : "")) << tab << true << true << oneLine;
    }
}

void PrintingTest::labelsAndBands()
{
    QFETCH(int, tab);
    QFETCH(bool, analytic);
    QFETCH(bool, oneSite);
    QFETCH(bool, oneLine);
    // Index 1 is an actual line; with none chosen the report prints <Todas>. Line and format are
    // set before the tab changes, because the change runs the search with them.
    if (oneLine)
        choose(m_screen->DBLookupComboBox1, 1);
    // Item 0 is the analytic format and item 1 the synthetic one.
    m_screen->cxRadioGroup1->setItemIndex(analytic ? 0 : 1);
    m_screen->pgCtrl->setCurrentIndex(tab); // searches
    if (oneSite) {
        // The first site the tab has rows of.
        for (int index = 1; index < m_screen->dbLookLocalP->count(); ++index) {
            choose(m_screen->dbLookLocalP, index); // searches
            // The print button doubles as the sign that the search found rows, so the loop stops
            // at the first site that has any.
            if (m_screen->b_imprime->isEnabled())
                break;
        }
        // The report prints the site's key, so a choice that left it at 0 would make the last
        // check pointless.
        QVERIFY(m_screen->dbLookLocalP->keyValue().toInt() != 0);
    }
    // Also covers the loop running out without finding a site that has rows.
    QVERIFY(m_screen->b_imprime->isEnabled());

    // The screen's own report is laid out directly, without a preview. Labels and hidden bands in
    // the text therefore come from the screen and not from the test.
    const QString text = m_screen->reportOfTab(tab)->layout().toText();
    const QString line = oneLine ? m_screen->DBLookupComboBox1->currentText() : QStringLiteral("<Todas>");
    // The line breaks on both sides make it a whole-line match: a line's name with more text after
    // it would not pass.
    QVERIFY2(text.contains(QStringLiteral("\nLinha de Produção: ") + line + QLatin1Char('\n')), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("\nFamília: <Todas>\n")));
    QVERIFY(text.contains(QStringLiteral("Usuário: DEMO")));
    // Compared with the flag rather than only verified, so the date must be missing from the
    // synthetic report as surely as it is present in the analytic one. The site works the same
    // way.
    QCOMPARE(text.contains(QStringLiteral("\nData: | ")), analytic);
    QCOMPARE(text.contains(QStringLiteral("\nLocal Produção: | ")), oneSite);
    if (oneSite) {
        QVERIFY(text.contains(QStringLiteral("\nLocal Produção: | ") + m_screen->dbLookLocalP->keyValue().toString()
                              + QStringLiteral(" - ")));
    }
}

void PrintingTest::pdfHoldsTheQueryTotals_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("sums"); // the grand total columns, in order
    // The fields listed must be the ones printed straight after the caption, with none left out
    // between them, because they are joined into one piece of text. Totals further to the right
    // are not checked.
    QTest::newRow("entrada") << 0 << "Total Geral" << QStringList{"QUANTIDADE", "PESO", "VALOR_UNITARIO"};
    QTest::newRow("producao") << 1 << "Total Geral" << QStringList{"QUANTIDADE", "QUANTIDADE_PECA", "PESO"};
    QTest::newRow("reprocesso") << 2 << "Total" << QStringList{"QUANTIDADE", "PESO"};
    QTest::newRow("reimpressao") << 3 << "Total" << QStringList{"QUANTIDADE", "PESO"};
}

void PrintingTest::pdfHoldsTheQueryTotals()
{
    QFETCH(int, tab);
    QFETCH(QString, caption);
    QFETCH(QStringList, sums);
    QTemporaryDir dir;
    PrintRequest request;
    request.tab = tab;
    request.format = QStringLiteral("A");
    request.pdf = dir.filePath(QStringLiteral("report.pdf"));
    // The screen shown by init() is replaced by one that never is. It goes into m_screen, so
    // cleanup() deletes it like the other.
    delete m_screen;
    m_screen = new TF_ConsultaEntradaProducaoDesossa;
    DeboningScreenRequest::print(*m_screen, request);
    QVERIFY(!m_screen->isVisible());

    // The print queries in tab order, the same order as `titles`. The expected totals are added up
    // from the very rows the report was printed from.
    Query *query = std::array{m_screen->Q_Entrada_Impressao, m_screen->Q_Producao_Impressao,
                              m_screen->Q_Reprocesso_Impressao, m_screen->qryReimpressao}[size_t(tab)];
    QVERIFY(query->recordCount() > 0);
    QStringList totals;
    const int weight = query->fieldIndex(QStringLiteral("PESO"));
    for (const QString &field : sums) {
        const int column = query->fieldIndex(field);
        // The price per kilogram is no sum: its mean weighted by weight.
        const bool price = field == QLatin1String("VALOR_UNITARIO");
        double sum = 0;
        double weights = 0;
        for (int row = 0; row < query->recordCount(); ++row) {
            const double kilograms = query->value(row, weight).toDouble();
            // The price is multiplied by its row's weight, the other columns by 1. For 2 kg at 10
            // and 6 kg at 2 that makes 32, and divided by 8 kg it gives 4,00, where a plain mean
            // would say 6,00.
            sum += query->value(row, column).toDouble() * (price ? kilograms : 1);
            weights += kilograms;
        }
        // Only the price is divided; boxes, pieces and weight stay sums.
        if (price)
            sum /= weights;
        // Testing the start of the name gives QUANTIDADE and QUANTIDADE_PECA the same whole-number
        // pattern. Weight has three decimals and the price two, and the text must match the PDF
        // digit for digit.
        const char *pattern = field.startsWith(QLatin1String("QUANTIDADE")) ? "#,0;-#,0"
            : field == QLatin1String("PESO")                               ? "#,0.000;-#,0.000"
                                                                           : "#,0.00;-#,0.00";
        totals << NumberPattern(QLatin1String(pattern)).format(sum, QLocale());
    }
    const QString text = pdfText(request.pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    QVERIFY(text.contains(titles.at(tab)));
    QVERIFY(text.contains(QStringLiteral("Data: ")));
    QVERIFY(text.contains(QStringLiteral("Usuário: DEMO")));
    // In the text taken from the PDF the columns are one space apart, unlike the " | " of the page
    // model.
    const QString line = caption + QLatin1Char(' ') + totals.join(QLatin1Char(' '));
    // On failure the last 800 characters are shown, as the grand total stands at the report's end.
    QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n") + text.right(800)));
}

void PrintingTest::pdfRefusals_data()
{
    // Names the one thing that pdfRefusals() sets wrong. The messages are parts of the real ones,
    // and several stop before an ending.
    QTest::addColumn<QString>("field"); // the request's field set wrong
    QTest::addColumn<QString>("message");
    QTest::newRow("no rows") << "from" << "Nenhum registro encontrado";
    QTest::newRow("end before start") << "to" << "Data inicial não pode ser maior que a final !";
    QTest::newRow("unknown company") << "company" << "Empresa 77 não encontrad";
    QTest::newRow("unknown line") << "line" << "Linha de produção 77 não encontrad";
    QTest::newRow("unknown site") << "site" << "Local de produção 77 não encontrad";
    QTest::newRow("unknown family") << "family" << "Família 77 não encontrada";
    QTest::newRow("unwritable file") << "pdf" << "Não foi possível gravar o arquivo";
    QTest::newRow("disk full midway") << "disk" << "Não foi possível gravar o arquivo";
}

void PrintingTest::pdfRefusals()
{
    QFETCH(QString, field);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    PrintRequest request;
    request.tab = 1;
    // A valid request for the production tab; each run then spoils one field, so the refusal can
    // only come from that field.
    request.pdf = path;
    const QDate today = QDate::currentDate();
    if (field == QLatin1String("from"))
        request.from = request.to = QDate(2000, 1, 3);
    // The start keeps its default, and an end of yesterday has to fall before it.
    if (field == QLatin1String("to"))
        request.to = today.addDays(-1);
    if (field == QLatin1String("company"))
        request.company = 77;
    if (field == QLatin1String("line"))
        request.line = 77;
    if (field == QLatin1String("site"))
        request.site = 77;
    if (field == QLatin1String("family"))
        request.family = 77;
    // The folder does not exist. The old report in the directory above it must still be left
    // alone.
    if (field == QLatin1String("pdf"))
        request.pdf = dir.filePath(QStringLiteral("no such folder/report.pdf"));
    // A report printed before stays as it was.
    {
        // The inner block closes the file before printing starts, so its content is on disk and no
        // handle is open.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    try {
        TF_ConsultaEntradaProducaoDesossa screen;
        // Room for the PDF's first objects, not for its pages.
        std::optional<FileSizeLimit> limit;
        // Set only after the screen has been built, so that the limit falls on the printing alone.
        // Being local to the try block, it is gone before the handler and the reads below run.
        if (field == QLatin1String("disk"))
            limit.emplace(4096);
        DeboningScreenRequest::print(screen, request);
        QFAIL("printed");
    } catch (const Error &error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        // The message must fit on a single line of output.
        QVERIFY(!error.message().contains(QLatin1Char('\n')));
    }
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // Holds for each refusal, the disk filling up midway included: a failed print may not empty or
    // shorten the file that was there.
    QCOMPARE(old.readAll(), QByteArray("old report"));
    // No other file may be left in the directory, such as a half-written one beside the report.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"});
}

void PrintingTest::requestRefusals_data()
{
    // The request as text, one name=value pair a line, in the form PrintRequest::parse() takes.
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown tab") << "tab=ordens\npdf=x.pdf" << "Aba inválida em --print: \"ordens\"";
    QTest::newRow("no tab") << "pdf=x.pdf" << "Informe a aba a imprimir com --print";
    // The shortest request that names a tab but no file. Most rows below start from a complete
    // request and change or add one option.
    QTest::newRow("no file") << "tab=entrada" << "Informe o arquivo PDF com --pdf.";
    QTest::newRow("no such day") << "tab=entrada\npdf=x.pdf\nfrom=31/02/2025" << "Data inválida em --from: \"31/02/2025\"";
    QTest::newRow("year first") << "tab=entrada\npdf=x.pdf\nto=2025-06-01" << "Data inválida em --to";
    QTest::newRow("format") << "tab=entrada\npdf=x.pdf\nformat=X" << "Formato inválido em --format: \"X\"";
    QTest::newRow("line not a number") << "tab=entrada\npdf=x.pdf\nline=abc" << "Código inválido em --line";
    QTest::newRow("negative site") << "tab=entrada\npdf=x.pdf\nsite=-1" << "Código inválido em --site";
    QTest::newRow("detail synthetic") << "tab=entrada\npdf=x.pdf\ndetail=1" << "--detail só vale";
    // Here the format is analytic, so it is the tab that makes detail invalid; in the row above it
    // is the format.
    QTest::newRow("detail production") << "tab=producao\npdf=x.pdf\nformat=A\ndetail=1" << "--detail só vale";
    QTest::newRow("unknown option") << "tab=entrada\npdf=x.pdf\ncolour=red" << "desconhecida: \"colour\"";
    QTest::newRow("tab and yield") << "tab=entrada\nyield=1\npdf=x.pdf" << "Use --print ou --yield, não os dois.";
    QTest::newRow("yield without file") << "yield=1" << "Informe o arquivo PDF com --pdf.";
    QTest::newRow("detail with yield") << "yield=1\npdf=x.pdf\nformat=A\ndetail=1" << "--detail só vale";
    // A grid exported to a spreadsheet.
    QTest::newRow("unknown tab, sheet") << "tab=ordens\nxlsx=x.xlsx" << "Aba inválida em --export: \"ordens\"";
    QTest::newRow("no tab, sheet") << "csv=x.csv" << "Informe a aba a exportar com --export";
    QTest::newRow("two files") << "tab=entrada\nxlsx=x.xlsx\ncsv=x.csv" << "Informe um só arquivo";
    QTest::newRow("a report and a sheet") << "tab=entrada\npdf=x.pdf\nxlsx=x.xlsx" << "Informe um só arquivo";
    QTest::newRow("empty file name") << "tab=entrada\nxlsx=" << "Informe o arquivo com --xlsx ou --csv.";
    QTest::newRow("detail synthetic, sheet") << "tab=entrada\ncsv=x.csv\ndetail=1" << "--detail só vale";
    QTest::newRow("yield to a sheet") << "yield=1\nxlsx=x.xlsx" << "O rendimento só se grava em PDF";
    // Values come percent-encoded: a line break in one is shown, never read as another option.
    QTest::newRow("encoded line break") << "tab=entrada\npdf=x.pdf\nfrom=01%2F12%2F2026%0Apdf%3Dy.pdf"
                                        << "Data inválida em --from: \"01/12/2026\\npdf=y.pdf\"";
    // Files that exist but cannot be replaced by a report are refused while parsing, before any
    // screen is built.
    QTest::newRow("device as the file") << "tab=entrada\npdf=/dev/null" << "não é um arquivo comum";
    QTest::newRow("folder as the file") << "tab=entrada\ncsv=/" << "é uma pasta";
}

void PrintingTest::requestRefusals()
{
    QFETCH(QString, request);
    QFETCH(QString, message);
    try {
        // Only the exception matters. A request that parses without one reaches QFAIL and is
        // reported as accepted.
        PrintRequest::parse(request);
        QFAIL("accepted");
    } catch (const Error &error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"
