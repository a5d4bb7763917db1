// The host's language on the library's windows, messages and reports: sample texts of each in
// Portuguese (the source texts), Spanish and English.
#include "Error.h"
#include "MemoryPipeline.h"
#include "PageControl.h"
#include "PlantSession.h"
#include "PrintRequest.h"
#include "Report.h"
#include "ReportBand.h"
#include "ReportEntradaTemplate.h"
#include "ReportProducaoTemplate.h"
#include "ReportRendimentoCorteTemplate.h"
#include "ReportRendimentoTemplate.h"
#include "ReportReprocessoTemplate.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"
#include "TF_Erro.h"
#include "TF_PesquisaGlobal5Report.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// The one-column row source is there only because a report is constructed on one; nothing is
// printed. The texts come band by band, in the order the template added them to each band.
QStringList reportTexts(const std::function<void(Report &)> &build)
{
    MemoryPipeline rows({QStringLiteral("A")});
    Report report(&rows);
    build(report);
    QStringList texts;
    for (ReportBand *band : report.bands()) {
        for (const ReportElement &element : band->elements())
            texts << element.text();
    }
    return texts;
}

// Builds the named window or report, or provokes the message, and returns its texts in a fixed
// order, which the lists in samples_data() follow for windows. The windows are never shown. An
// unknown name gives an empty list, which fails against the expected texts.
QStringList windowTexts(const QString &window)
{
    QStringList texts;
    if (window == QLatin1String("screen")) {
        TF_ConsultaEntradaProducaoDesossa screen;
        texts << screen.windowTitle();
        // Title and five tabs come first, so the button texts start at the seventh place of the
        // expected list.
        for (int tab = 0; tab < screen.pgCtrl->count(); ++tab)
            texts << screen.pgCtrl->tabText(tab);
        // text() keeps the ampersand of the Alt letter, so the expected texts carry it too, as in
        // "&Sair".
        texts << screen.B_Sair->text() << screen.b_imprime->text() << screen.b_rendimento->text()
              << screen.b_rendimento->toolTip() << screen.cbEntradaAnaliticaPeso->text();
    } else if (window == QLatin1String("dialog")) {
        TF_PesquisaGlobal5Report dialog;
        texts << dialog.chkAtivos->text() << dialog.b_SelecionarTodos->toolTip();
        for (int i = 0; i < 3; ++i)
            texts << dialog.ComboBox2->itemText(i);
    } else if (window == QLatin1String("error dialog")) {
        TF_Erro dialog;
        texts << dialog.windowTitle() << dialog.SpeedButton1->text();
    } else if (window == QLatin1String("message")) {
        // A yield asked for together with an xlsx file is refused, and the refusal is the text
        // wanted. Should parse() accept it, the list stays empty and the comparison fails.
        try {
            PrintRequest::parse(QStringLiteral("yield=1\nxlsx=a.xlsx"));
        } catch (const Error &error) {
            texts << error.message();
        }
    } else if (window == QLatin1String("entry report")) {
        texts = reportTexts(ReportEntradaTemplate::build);
    } else if (window == QLatin1String("production report")) {
        texts = reportTexts(ReportProducaoTemplate::build);
    } else if (window == QLatin1String("reprocess report")) {
        texts = reportTexts(ReportReprocessoTemplate::buildReprocesso);
    } else if (window == QLatin1String("reprint report")) {
        // One template class serves both the reprocess and the reprint report, through two build
        // functions.
        texts = reportTexts(ReportReprocessoTemplate::buildReimpressao);
    } else if (window == QLatin1String("yield report")) {
        texts = reportTexts(ReportRendimentoTemplate::build);
    } else if (window == QLatin1String("yield by cut report")) {
        texts = reportTexts(ReportRendimentoCorteTemplate::build);
    }
    return texts;
}

} // namespace

// Each data row names a language, a window and its texts. samples() installs the language,
// collects the texts through windowTexts() and compares them; cleanup() then takes the language
// off again. The session is made once, before the first row.
class LanguagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void samples_data();
    void samples();

private:
    std::unique_ptr<PlantSession> m_session;
};

void LanguagesTest::initTestCase()
{
    m_session = std::make_unique<PlantSession>();
}

void LanguagesTest::cleanup()
{
    // Removed before the check, because a failed QVERIFY2 returns at once and the language would
    // stay on for the next row.
    Translations::remove();
    QVERIFY2(m_session->errors.isEmpty(), qPrintable(m_session->errors.join(QLatin1Char('\n'))));
}

void LanguagesTest::samples_data()
{
    // 1 is Portuguese, 2 Spanish and 3 English.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("texts"); // each shown, in this order for windows

    // The eleven texts are the title, five tabs, three buttons, the tooltip of b_rendimento and
    // the check box. Qt Test turns the plain literal for the window into the QString that the
    // column is declared with.
    QTest::newRow("screen, 1") << 1 << "screen" << QStringList{
        "Consulta de Produção da Desossa", "Entrada", "Produção", "Reprocesso", "Reimpressão",
        "Ordens de Produção", "&Sair", "&Imprime", "&Rendimento",
        "Rendimento da desossa no período", "Detalhar Peso à Peso"};
    QTest::newRow("screen, 2") << 2 << "screen" << QStringList{
        "Consulta de Producción del Deshuesado", "Entrada", "Producción", "Reproceso",
        "Reimpresión", "Órdenes de Producción", "&Salir", "&Imprimir", "&Rendimiento",
        "Rendimiento del deshuesado en el período", "Detallar pesaje por pesaje"};
    QTest::newRow("screen, 3") << 3 << "screen" << QStringList{
        "Deboning Production Inquiry", "Intake", "Production", "Rework", "Reprint",
        "Production Orders", "&Exit", "&Print", "&Yield", "Deboning yield over the period",
        "Weighing by weighing"};

    // In the order windowTexts() reads them: the check box, the tooltip, then the three entries of
    // ComboBox2.
    QTest::newRow("dialog, 1") << 1 << "dialog"
                               << QStringList{"Ativos", "Selecionar Todos", "Iniciado",
                                              "Finalizado", "Contendo"};
    QTest::newRow("dialog, 2") << 2 << "dialog"
                               << QStringList{"Activos", "Seleccionar Todos", "Empieza",
                                              "Termina", "Contiene"};
    QTest::newRow("dialog, 3") << 3 << "dialog"
                               << QStringList{"Active", "Select All", "Starts", "Ends",
                                              "Contains"};
    // "&OK" is the same in all three languages, so it is the title that shows the translation took
    // effect.
    QTest::newRow("error dialog, 1") << 1 << "error dialog" << QStringList{"Mensagem", "&OK"};
    QTest::newRow("error dialog, 2") << 2 << "error dialog" << QStringList{"Mensaje", "&OK"};
    QTest::newRow("error dialog, 3") << 3 << "error dialog" << QStringList{"Message", "&OK"};

    // The option names --yield and --pdf stay the same in each language; only the sentence around
    // them changes.
    QTest::newRow("message, 1") << 1 << "message" << QStringList{
        "O rendimento só se grava em PDF: use --yield com --pdf."};
    QTest::newRow("message, 2") << 2 << "message" << QStringList{
        "El rendimiento solo se graba en PDF: use --yield con --pdf."};
    QTest::newRow("message, 3") << 3 << "message" << QStringList{
        "The yield is written to PDF only: use --yield with --pdf."};

    // For reports the list is a sample in any order, but each entry must equal the whole text of
    // an element: "Total" would not match "Total Geral", and the colon of "Emissão:" counts.
    QTest::newRow("entry report, 1") << 1 << "entry report" << QStringList{
        "Entrada da Desossa", "Tara Pesagem", "Média", "Gancheira", "Total Geral", "Emissão:",
        "Pag.:"};
    QTest::newRow("entry report, 2") << 2 << "entry report" << QStringList{
        "Entrada del Deshuesado", "Tara Pesaje", "Promedio", "Gancho", "Total General",
        "Emisión:", "Pág.:"};
    QTest::newRow("entry report, 3") << 3 << "entry report" << QStringList{
        "Deboning Intake", "Weighing Tare", "Average", "Hook", "Grand Total", "Printed:",
        "Page:"};
    QTest::newRow("production report, 1") << 1 << "production report"
                                          << QStringList{"Produção da Desossa", "Caixas", "Peças",
                                                         "Total Família"};
    QTest::newRow("production report, 2") << 2 << "production report"
                                          << QStringList{"Producción del Deshuesado", "Cajas",
                                                         "Piezas", "Total Familia"};
    QTest::newRow("production report, 3") << 3 << "production report"
                                          << QStringList{"Deboning Production", "Boxes",
                                                         "Pieces", "Family Total"};
    // The titles of this report and the reprint one differ, so a mix-up of the two build functions
    // would fail here.
    QTest::newRow("reprocess report, 1") << 1 << "reprocess report"
                                         << QStringList{"Reprocesso da Desossa", "Quantidade"};
    QTest::newRow("reprocess report, 2") << 2 << "reprocess report"
                                         << QStringList{"Reproceso del Deshuesado", "Cantidad"};
    QTest::newRow("reprocess report, 3") << 3 << "reprocess report"
                                         << QStringList{"Deboning Rework", "Quantity"};
    QTest::newRow("reprint report, 1") << 1 << "reprint report"
                                       << QStringList{"Reimpressão da Desossa", "Descrição"};
    QTest::newRow("reprint report, 2") << 2 << "reprint report"
                                       << QStringList{"Reimpresión del Deshuesado", "Descripción"};
    QTest::newRow("reprint report, 3") << 3 << "reprint report"
                                       << QStringList{"Deboning Reprint", "Description"};
    QTest::newRow("yield report, 1") << 1 << "yield report"
                                     << QStringList{"Rendimento da Desossa", "Rendimento (%)",
                                                    "Diferença (kg)", "Qtde"};
    QTest::newRow("yield report, 2") << 2 << "yield report"
                                     << QStringList{"Rendimiento del Deshuesado",
                                                    "Rendimiento (%)", "Diferencia (kg)", "Cant."};
    QTest::newRow("yield report, 3") << 3 << "yield report"
                                     << QStringList{"Deboning Yield", "Yield (%)",
                                                    "Difference (kg)", "Qty"};
    // "Var. (p.p.)" reads the same in Portuguese and Spanish, so for language 2 the other two
    // texts are what proves the translation.
    QTest::newRow("yield by cut report, 1") << 1 << "yield by cut report"
                                            << QStringList{"Rendimento por Corte",
                                                           "Total da Família", "Var. (p.p.)"};
    QTest::newRow("yield by cut report, 2") << 2 << "yield by cut report"
                                            << QStringList{"Rendimiento por Corte",
                                                           "Total de la Familia", "Var. (p.p.)"};
    QTest::newRow("yield by cut report, 3") << 3 << "yield by cut report"
                                            << QStringList{"Yield by Cut", "Family Total",
                                                           "Change (pts)"};
}

void LanguagesTest::samples()
{
    QFETCH(int, language);
    QFETCH(QString, window);
    QFETCH(QStringList, texts);
    // Installed before windowTexts() is called, so that each window, message and report is made
    // with the language already in place.
    Translations::install(language);
    const QStringList shown = windowTexts(window);
    // The names of the six reports end in "report", and those of the windows and the message do
    // not. A new report has to follow that, or its sample is compared as a complete, ordered list.
    if (window.endsWith(QLatin1String("report"))) {
        for (const QString &text : texts)
            QVERIFY2(shown.contains(text), qPrintable(text + QStringLiteral(" not in ")
                                                      + shown.join(QStringLiteral(" | "))));
    } else {
        // Length and order must agree as well: a tab added to the screen fails here until the
        // three lists have it.
        QCOMPARE(shown, texts);
    }
}

// The test class is declared in a source file and not in a header, so its moc output has to be
// included below; without it the Q_OBJECT class would not link.
QTEST_MAIN(LanguagesTest)
#include "tst_languages.moc"
