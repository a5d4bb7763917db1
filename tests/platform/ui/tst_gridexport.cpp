// A grid exported as it shows, read back as a spreadsheet program reads it, and the export
// offered to the user: the grid's context menu, Ctrl+E, the file dialog, a failure's message.
#include "Application.h"
#include "Cancelled.h"
#include "DataGrid.h"
#include "Database.h"
#include "GridExport.h"
#include "MessageBoxTitle.h"
#include "ModalDriver.h"
#include "ProgressWindow.h"
#include "Query.h"
#include "SheetTable.h"
#include "SmallDisk.h"
#include "TestPlant.h"
#include "XlsxDump.h"

#include <QAction>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Two rows on 02/03, one on 01/03, one without a date.
const QStringList statement{
    QStringLiteral("SELECT 1 SEL, TO_DATE('02/03/2026','DD/MM/YYYY') DATA,"),
    QStringLiteral("       '1001' CODIGO_PRODUTO, 'Picanha' DESCRICAO_PRODUTO, 1234.5 PESO,"),
    QStringLiteral("       2 QUANTIDADE FROM dual"),
    QStringLiteral("UNION ALL SELECT 0, TO_DATE('01/03/2026','DD/MM/YYYY'), '1002', 'Alcatra',"),
    QStringLiteral("       10.25, 3 FROM dual"),
    QStringLiteral("UNION ALL SELECT 0, TO_DATE('02/03/2026','DD/MM/YYYY'), '1003',"),
    QStringLiteral("       'Maminha; \"extra\"', 0.5, 1 FROM dual"),
    QStringLiteral("UNION ALL SELECT 0, NULL, '1004', 'Fraldinha', 7, 4 FROM dual"),
};

// The order is relied on elsewhere by number: 1 is the date that gets hidden and grouped by, 3 the
// description whose width is compared, 4 and 5 the summed weight and quantity. A column put in
// between shifts those numbers and the expected cell letters. Band 0 takes the first four columns,
// band 1 the last two.
QList<GridColumn> columns()
{
    return {
        {.fieldName = QStringLiteral("SEL"), .caption = QStringLiteral("Sel"), .width = 41,
         .checkBox = true, .band = 0},
        {.fieldName = QStringLiteral("DATA"), .caption = QStringLiteral("Data"), .width = 80,
         .band = 0},
        {.fieldName = QStringLiteral("CODIGO_PRODUTO"), .caption = QStringLiteral("Produto"),
         .width = 60, .band = 0},
        {.fieldName = QStringLiteral("DESCRICAO_PRODUTO"),
         .caption = QStringLiteral("Descrição"), .width = 120, .band = 0},
        {.fieldName = QStringLiteral("PESO"), .caption = QStringLiteral("Peso"), .width = 80,
         .band = 1, .headerAlignment = Qt::AlignCenter},
        {.fieldName = QStringLiteral("QUANTIDADE"), .caption = QStringLiteral("Quantidade"),
         .width = 70, .band = 1},
    };
}

// A file that can't be opened reads as empty, so a comparison with the older file's content also
// fails when that file has gone.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The CSV checks compare raw bytes, so the UTF-8 mark is put in front of the expected text by
// hand.
const QByteArray byteOrderMark("\xEF\xBB\xBF");

// The ten digits crossed five times: a hundred thousand rows in a hundred groups.
constexpr int bigRows = 100000;
// The single arg() call fills the five %1 places with the same digits table. N then runs from 0 to
// 99999 without repeats, and TRUNC(N / 1000) gives groups 0 to 99 of a thousand rows: N = 54321
// falls in group 54.
QStringList bigStatement()
{
    QString digits = QStringLiteral("(SELECT 0 D FROM dual");
    // Starts at 1 because the 0 is already there, in the SELECT that names the column D.
    for (int digit = 1; digit <= 9; ++digit)
        digits += QStringLiteral(" UNION ALL SELECT %1 FROM dual").arg(digit);
    digits += QLatin1Char(')');
    return {QStringLiteral("SELECT TRUNC(N / 1000) GRUPO, N, N * 0.5 PESO FROM"),
            QStringLiteral("(SELECT a.D + 10 * b.D + 100 * c.D + 1000 * d.D + 10000 * e.D N"),
            QStringLiteral(" FROM %1 a, %1 b, %1 c, %1 d, %1 e)").arg(digits)};
}

// The long grid over bigStatement's rows: group, number and weight.
void fillBig(Query &query, DataGrid &grid)
{
    query.setSql(bigStatement());
    query.open();
    grid.setColumns({{.fieldName = QStringLiteral("GRUPO"), .caption = QStringLiteral("Grupo")},
                     {.fieldName = QStringLiteral("N"), .caption = QStringLiteral("N")},
                     {.fieldName = QStringLiteral("PESO"), .caption = QStringLiteral("Peso")}});
    // The grid gets a plain pointer, so the callers declare the query before the grid: locals are
    // destroyed in reverse, and the grid goes first.
    grid.setQuery(&query);
}

} // namespace

// Builds the small grouped grid anew for a test in init(), writes it through GridExport and
// compares the file, or the intermediate SheetTable, with figures worked out by hand. The later
// tests go through the screen instead: they press keys, answer the file dialog through ModalDriver
// and look at the message or the collected error. The last two functions use their own grid of a
// hundred thousand rows, because the small one is done too soon for a timer to see its progress.
class GridExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void xlsxHoldsWhatTheGridShows_data();
    void xlsxHoldsWhatTheGridShows();
    void xlsxOutlineAndBands();
    void csvHoldsTheGridsTexts();
    void ungroupedGridHasNoGroupRows();
    void offeredInMenuAndOnCtrlE_data();
    void offeredInMenuAndOnCtrlE();
    void failureReachesTheUserAndKeepsTheOlderFile();
    void ctrlEFailureKeepsTheOlderFile_data();
    void ctrlEFailureKeepsTheOlderFile();
    void stoppedExportKeepsTheOlderFile_data();
    void stoppedExportKeepsTheOlderFile();
    void cancelWhileLaidOutStopsAtOnce_data();
    void cancelWhileLaidOutStopsAtOnce();
    void progressRunsOnceUnderAWholeTitle();

private:
    QJsonObject exported();

    // These four are declared in the order they lean on one another, plant first and grid last, so
    // destruction in reverse takes away the user before what it uses.
    std::unique_ptr<TestPlant> m_plant;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<Query> m_query;
    std::unique_ptr<DataGrid> m_grid;
    // Shared by the whole run, so grid.xlsx is written over again and again. Tests that compare a
    // folder's listing make a directory of their own.
    QTemporaryDir m_dir;
    // Filled by the handler set in initTestCase and checked by cleanup(): a test that expects an
    // error must take it out, or it fails there.
    QStringList m_errors;
};

// As a user does it: the folder chosen, then the name typed over the suggested one. The dialog
// is active by now, and selectFile() leaves a focused name field as it is.
static void typeFileName(QFileDialog &dialog, const QString &folder, const QString &name)
{
    dialog.setDirectory(folder);
    // This is the name field of Qt's own file dialog; a native dialog would have no such child.
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    // A failure here returns from this helper alone: the test is marked as failed, but the caller
    // goes on to accept the dialog.
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, name);
}

void GridExportTest::initTestCase()
{
    // The expected texts, such as 1.234,500, depend on this default, which stays in force for the
    // whole run.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_plant = std::make_unique<TestPlant>(TestPlant::EmptySchema);
    // Errors that escape from an event, such as a failed Ctrl+E, end up in the list instead of in
    // front of a user, so tests can read them.
    Application::instance().setExceptionHandler([this](QObject *, const std::exception &e) {
        m_errors << QString::fromUtf8(e.what());
    });
}

// As the screens show a day's rows: grouped by the date, whose own column is hidden; the day
// before collapsed.
void GridExportTest::init()
{
    m_errors.clear();
    m_database = std::make_unique<Database>();
    m_database->setAliasName(QStringLiteral("Data_Base"));
    m_database->setHandle(&m_plant->connection());
    m_query = std::make_unique<Query>();
    m_query->setSql(statement);
    // Assigned before open(), since the display format is to be put on the field when the query
    // opens.
    m_query->afterOpen = [](Query &q) {
        q.fieldByName(QStringLiteral("PESO")).setDisplayFormat(QStringLiteral("##,###,##0.000"));
    };
    m_query->open();
    m_grid = std::make_unique<DataGrid>();
    // The first band has no caption, the second is called Produção; the columns refer to them as 0
    // and 1.
    m_grid->setBands({{}, {QStringLiteral("Produção"), {}}});
    m_grid->setColumns(columns());
    m_grid->setQuery(m_query.get());
    // Footer sums name their columns by position in columns(): 4 is PESO, 5 is QUANTIDADE.
    m_grid->setFooterSums({{4, QStringLiteral("##,###,##0.000")}, {5, QStringLiteral("0")}});
    // This name comes back twice: as the sheet's title and, with .xlsx added, as the file name
    // suggested to the user.
    m_grid->setExportName(QStringLiteral("Producao_01-03-2026_02-03-2026"));
    m_grid->setColumnVisible(1, false);
    m_grid->setGroupColumn(1);
    // The order matters: expandAll() after the next line would open the collapsed day again. The
    // groups are 0 without a date, 1 for 01/03 and 2 for 02/03.
    m_grid->expandAll();
    m_grid->setGroupExpanded(1, false);
    m_grid->resize(600, 300);
}

void GridExportTest::cleanup()
{
    // The grid goes before the check, because a failed QVERIFY2 returns at once and would
    // otherwise leave it standing.
    m_grid.reset();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(QLatin1Char('\n'))));
}

// Writes the grid as a workbook and reads it back as JSON. An exception is turned into a test
// failure and an empty object, so the caller's comparisons run against nothing instead of an older
// grid.xlsx.
QJsonObject GridExportTest::exported()
{
    const QString path = m_dir.filePath(QStringLiteral("grid.xlsx"));
    try {
        GridExport::write(*m_grid, path, GridExport::Format::Xlsx);
    } catch (const std::exception &error) {
        QTest::qFail(error.what(), __FILE__, __LINE__);
        return {};
    }
    return XlsxDump::read(path);
}

// Figures by hand: groups in the date's order, no date first. Fraldinha alone makes 7 kg in 4
// boxes; Alcatra 10.25 kg in 3; Picanha and Maminha 1234.5 + 0.5 = 1235 kg in 2 + 1 = 3; all
// of them 1252.25 kg in 10 boxes.
void GridExportTest::xlsxHoldsWhatTheGridShows_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("formula");

    // The number format expected in the sheet is the short form of the grid's ##,###,##0.000; both
    // group by thousands and keep three decimals.
    const QString weight = QStringLiteral("#,##0.000");
    const QString general = QStringLiteral("General");
    const QString none;
    // The hidden date takes no letter: A is Sel, B Produto, C Descrição, D Peso and E Quantidade.
    // Row 1 holds the bands, row 2 the captions.
    QTest::newRow("band") << "D1" << QVariant(u"Produção"_qs) << general << none;
    QTest::newRow("check box caption") << "A2" << QVariant(u"Sel"_qs) << general << none;
    QTest::newRow("caption after the hidden date") << "B2" << QVariant(u"Produto"_qs) << general << none;
    QTest::newRow("caption under the band") << "E2" << QVariant(u"Quantidade"_qs) << general << none;
    QTest::newRow("group without a date") << "A3" << QVariant(u"Data: "_qs) << general << none;
    // Group rows stand above their details, so the formula in row 3 looks down at row 4. The value
    // stored beside it must agree, for programs that show the file without recalculating.
    QTest::newRow("its weight") << "D3" << QVariant(7) << weight << "=SUBTOTAL(9,D4:D4)";
    QTest::newRow("its boxes") << "E3" << QVariant(4) << "0" << "=SUBTOTAL(9,E4:E4)";
    // Compared as a string: a code turned into the number 1004 would fail.
    QTest::newRow("a code stays text") << "B4" << QVariant(u"1004"_qs) << general << none;
    QTest::newRow("unmarked") << "A4" << QVariant(0) << general << none;
    QTest::newRow("weight") << "D4" << QVariant(7) << weight << none;
    QTest::newRow("collapsed day") << "A5" << QVariant(u"Data: 01/03/2026"_qs) << general << none;
    // The collapsed day keeps its detail row in the sheet, merely hidden, and its subtotal still
    // covers that row.
    QTest::newRow("collapsed day's weight") << "D5" << QVariant(10.25) << weight << "=SUBTOTAL(9,D6:D6)";
    QTest::newRow("row under it") << "C6" << QVariant(u"Alcatra"_qs) << general << none;
    QTest::newRow("expanded day") << "A7" << QVariant(u"Data: 02/03/2026"_qs) << general << none;
    QTest::newRow("expanded day's weight") << "D7" << QVariant(1235) << weight << "=SUBTOTAL(9,D8:D9)";
    QTest::newRow("expanded day's boxes") << "E7" << QVariant(3) << "0" << "=SUBTOTAL(9,E8:E9)";
    QTest::newRow("marked") << "A8" << QVariant(1) << general << none;
    QTest::newRow("weight with thousands") << "D8" << QVariant(1234.5) << weight << none;
    QTest::newRow("text with quotes") << "C9" << QVariant(u"Maminha; \"extra\""_qs) << general << none;
    // The range runs over group rows and details alike, yet nothing counts twice: SUBTOTAL leaves
    // out cells that are themselves SUBTOTAL formulas. Left are 7 + 10.25 + 1234.5 + 0.5 =
    // 1252.25.
    QTest::newRow("footer weight") << "D10" << QVariant(1252.25) << weight << "=SUBTOTAL(9,D3:D9)";
    QTest::newRow("footer boxes") << "E10" << QVariant(10) << "0" << "=SUBTOTAL(9,E3:E9)";
}

void GridExportTest::xlsxHoldsWhatTheGridShows()
{
    QFETCH(QString, cell);
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, formula);
    // The workbook is written anew for the row, and one cell is picked out by its address. An
    // absent cell yields an empty object, which no row of the table matches because they all
    // expect a format.
    const QJsonObject got = exported().value(u"cells"_qs).toObject().value(cell).toObject();
    // QVariant compares numbers across numeric types, so an int 7 equals the number read from
    // JSON, while a text and a number stay different.
    QCOMPARE(got.value(u"value"_qs).toVariant(), value);
    QCOMPARE(got.value(u"format"_qs).toString(), format);
    QCOMPARE(got.value(u"formula"_qs).toString(), formula);
}

void GridExportTest::xlsxOutlineAndBands()
{
    const QJsonObject sheet = exported();
    QCOMPARE(sheet.value(u"title"_qs).toString(), u"Producao_01-03-2026_02-03-2026"_qs);
    // Six grid columns less the hidden date make 5; two heading rows, three groups, four details
    // and the footer make 10.
    QCOMPARE(sheet.value(u"maxColumn"_qs).toInt(), 5);
    QCOMPARE(sheet.value(u"maxRow"_qs).toInt(), 10);
    // A band spans its visible columns: three under the first, two under Produção.
    QCOMPARE(sheet.value(u"merged"_qs).toArray(), QJsonArray({u"A1:C1"_qs, u"D1:E1"_qs}));
    const QJsonObject rows = sheet.value(u"rows"_qs).toObject();
    // Packs a row's outline into a short text: the level, then h if hidden and c if collapsed, so
    // 1h is a hidden row at level one.
    const auto outline = [&rows](int row) {
        const QJsonObject got = rows.value(QString::number(row)).toObject();
        return QStringLiteral("%1%2%3")
            .arg(got.value(u"level"_qs).toInt())
            .arg(got.value(u"hidden"_qs).toBool() ? u"h"_qs : QString())
            .arg(got.value(u"collapsed"_qs).toBool() ? u"c"_qs : QString());
    };
    QStringList levels;
    for (int row = 3; row <= 10; ++row)
        levels << outline(row);
    // From row 3 on: group, Fraldinha, collapsed day, its hidden Alcatra, open day, Picanha,
    // Maminha, footer. The collapsed mark sits on the group row and the hidden mark on the detail
    // below it.
    QCOMPARE(levels, QStringList({"0", "1", "0c", "1h", "0", "1", "1", "0"}));
    // Widths follow the grid's, seven pixels to a character.
    const QJsonObject widths = sheet.value(u"widths"_qs).toObject();
    // Sheet column C is grid column 3, the description, as the hidden date is passed over. One
    // pixel of leeway allows for rounding.
    QVERIFY(qAbs(widths.value(u"C"_qs).toDouble() * 7 - m_grid->columnWidth(3)) <= 1);
}

void GridExportTest::csvHoldsTheGridsTexts()
{
    const QString path = m_dir.filePath(QStringLiteral("grid.csv"));
    QCOMPARE(GridExport::formatOf(path), GridExport::Format::Csv);
    GridExport::write(*m_grid, path, GridExport::formatOf(path));
    // Unlike the workbook, the CSV holds the displayed texts, separators included. Semicolons part
    // the fields, since the comma is the decimal sign here; the text that contains a semicolon and
    // quotes is wrapped in quotes with its own ones doubled. The collapsed day's Alcatra is
    // written too, as a CSV has no outline to hide it in.
    QCOMPARE(readAll(path),
             byteOrderMark
                 + QStringLiteral(";;;Produção;\r\n"
                     "Sel;Produto;Descrição;Peso;Quantidade\r\n"
                     "Data: ;;;7,000;4\r\n"
                     "0;1004;Fraldinha;7,000;4\r\n"
                     "Data: 01/03/2026;;;10,250;3\r\n"
                     "0;1002;Alcatra;10,250;3\r\n"
                     "Data: 02/03/2026;;;1.235,000;3\r\n"
                     "1;1001;Picanha;1.234,500;2\r\n"
                     "0;1003;\"Maminha; \"\"extra\"\"\";0,500;1\r\n"
                     ";;;1.252,250;10\r\n").toUtf8());
}

void GridExportTest::ungroupedGridHasNoGroupRows()
{
    // With -1 the grid has no group column; the date is then shown again so that its values can be
    // checked as a column.
    m_grid->setGroupColumn(-1);
    m_grid->setColumnVisible(1, true);
    const SheetTable table = GridExport::table(*m_grid);
    // Four details and the footer.
    QCOMPARE(table.rows.size(), 5);
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(table.rows.at(row).type, SheetTable::Row::Type::Detail);
        QVERIFY(!table.rows.at(row).hidden);
        // Without grouping the rows keep the query's order, and with no column hidden the table's
        // numbers match the grid's.
        QCOMPARE(table.rows.at(row).values.at(2), m_grid->value(row, u"CODIGO_PRODUTO"_qs));
    }
    // Fraldinha, the fourth row of the statement, has no date and must stay null instead of
    // becoming some text.
    QVERIFY(table.rows.at(3).values.at(1).isNull());
    QCOMPARE(table.rows.at(0).values.at(1).toDateTime().date(), QDate(2026, 3, 2));
    QCOMPARE(table.rows.last().type, SheetTable::Row::Type::Footer);
    for (const int column : {4, 5})
        QCOMPARE(table.rows.last().texts.at(column), m_grid->footerText(column));
}

void GridExportTest::offeredInMenuAndOnCtrlE_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<QString>("chosen");   // the name typed in the file dialog
    QTest::addColumn<QString>("written");
    // An empty name stands for keeping what the dialog suggests.
    QTest::newRow("Ctrl+E, the suggested name") << false << "" << "Producao_01-03-2026_02-03-2026.xlsx";
    QTest::newRow("menu, a CSV file") << true << "dia.csv" << "dia.csv";
    QTest::newRow("Ctrl+E, a name without extension") << false << "dia" << "dia.xlsx";
}

void GridExportTest::offeredInMenuAndOnCtrlE()
{
    QFETCH(bool, fromMenu);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    // A fresh folder, so that the listing further down can be compared with the one file expected.
    QTemporaryDir dir;
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowActive(m_grid.get()));
    m_grid->setFocus();
    QString suggested;
    ModalDriver driver;
    if (fromMenu) {
        // The context menu, then the dialog it opens.
        QTimer::singleShot(0, m_grid.get(), [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->actions(), QList<QAction *>{m_grid->exportAction()});
            QCOMPARE(menu->actions().first()->text(), u"Exportar para planilha…"_qs);
            // The popup is closed before the action is triggered by hand, so that the dialog
            // becomes the active window.
            menu->close();
            m_grid->exportAction()->trigger();
        });
    }
    // Set up before the key or menu event: the dialog is modal, and the answer has to come while
    // it is open.
    driver.answer([&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Read before the name is typed over, to be checked once the dialog has gone.
        suggested = dialog->selectedFiles().value(0);
        typeFileName(*dialog, dir.path(), chosen.isEmpty() ? QFileInfo(suggested).fileName() : chosen);
        // QFileDialog declares accept() as protected; through the base class the call is allowed
        // and still reaches the override.
        static_cast<QDialog *>(dialog)->accept();
    });
    if (fromMenu) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                m_grid->viewport()->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(m_grid->viewport(), &event);
    } else {
        QTest::keyClick(m_grid.get(), Qt::Key_E, Qt::ControlModifier);
    }
    // The writing may end after the event has returned, so the test waits for the file to appear.
    QTRY_VERIFY(QFileInfo::exists(dir.filePath(written)));
    QVERIFY(driver.answered());
    QCOMPARE(QFileInfo(suggested).fileName(), u"Producao_01-03-2026_02-03-2026.xlsx"_qs);
    // The export alone is in the folder: no scratch file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    // The notice is a child of the grid and not modal, so it stays open without blocking; the test
    // deletes it when done.
    auto *said = m_grid->findChild<QMessageBox *>(u"ExportWritten"_qs);
    QVERIFY(said);
    QVERIFY(!said->isModal());
    QVERIFY(said->text().endsWith(QDir::toNativeSeparators(dir.filePath(written))));
    delete said;
    if (written.endsWith(u".csv"_qs))
        QVERIFY(readAll(dir.filePath(written)).startsWith(byteOrderMark + ";;;Produção;"));
    else
        QCOMPARE(XlsxDump::read(dir.filePath(written)).value(u"maxRow"_qs).toInt(), 10);
}

void GridExportTest::failureReachesTheUserAndKeepsTheOlderFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dia.xlsx"));
    {
        QFile older(path);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older");
    }
    // Only the folder of the file is missing: the rename can't happen, the writing fails.
    const QString missing = dir.filePath(QStringLiteral("no such folder/dia.xlsx"));
    try {
        GridExport::write(*m_grid, missing, GridExport::Format::Xlsx);
        // Reached when no exception came; QFAIL marks the test as failed and returns.
        QFAIL("written");
    } catch (const std::exception &error) {
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(message.startsWith(u"Não foi possível gravar o arquivo "_qs), qPrintable(message));
        QVERIFY(message.contains(QDir::toNativeSeparators(missing)));
    }
    QCOMPARE(readAll(path), QByteArray("older"));
    // Hidden entries are listed as well, so a scratch file with a leading dot would show, and so
    // would a folder created on the way.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"dia.xlsx"_qs});
}

void GridExportTest::ctrlEFailureKeepsTheOlderFile_data()
{
    QTest::addColumn<QString>("name");  // chosen in the file dialog
    QTest::addColumn<bool>("fullDisk"); // or else a pipe stands under the name
    QTest::addColumn<QString>("reason");
    QTest::newRow("workbook, full disk") << "dia.xlsx" << true << "sem espaço em disco";
    QTest::newRow("CSV, full disk") << "dia.csv" << true << "sem espaço em disco";
    QTest::newRow("CSV, a pipe") << "dia.csv" << false << "não é um arquivo comum";
}

// What Ctrl+E could not write reaches the user with its reason; the older file, or the pipe,
// stays as it was.
void GridExportTest::ctrlEFailureKeepsTheOlderFile()
{
    QFETCH(QString, name);
    QFETCH(bool, fullDisk);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    SmallDisk disk;
    QString folder = dir.path();
    if (fullDisk) {
        // Where the small disk can't be mounted the row is skipped with the reason, not failed.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.reason()));
        folder = disk.filePath(QString());
        QFile older(disk.filePath(name));
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older");
        older.close();
        // The disk is filled after the older file is written and closed; the other way round there
        // would be no room for its content.
        QVERIFY(disk.fill());
    } else {
        // mkfifo returns 0 on success. The pipe takes the very name the export is told to write
        // to.
        QVERIFY(mkfifo(QFile::encodeName(QDir(folder).filePath(name)).constData(), 0644) == 0);
    }
    const QString path = QDir(folder).filePath(name);
    // QDir::System is needed for the pipe, which Qt lists neither as a file nor as a folder.
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden
                                                      | QDir::System | QDir::NoDotAndDotDot);
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowActive(m_grid.get()));
    m_grid->setFocus();
    ModalDriver driver;
    driver.answer([&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Without this option the dialog would ask whether to replace the existing file, a second
        // modal window that this answer doesn't deal with.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        typeFileName(*dialog, folder, name);
        static_cast<QDialog *>(dialog)->accept();
    });
    QTest::keyClick(m_grid.get(), Qt::Key_E, Qt::ControlModifier);
    QTRY_COMPARE(m_errors.size(), 1);
    QVERIFY(driver.answered());
    // Taken out of the list, which cleanup() requires to be empty.
    const QString message = m_errors.takeFirst();
    // Both places are filled by one arg() call, so a percent sign in the path can't be mistaken
    // for a placeholder.
    QVERIFY2(message.startsWith(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                    .arg(QDir::toNativeSeparators(path), reason)),
             qPrintable(message));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                    | QDir::NoDotAndDotDot),
             before);
    // The pipe is examined by its type and not read: opening a pipe for reading waits until
    // someone writes to it.
    if (fullDisk)
        QCOMPARE(readAll(path), QByteArray("older"));
    else
        QVERIFY(!QFileInfo(path).isFile());
}

void GridExportTest::stoppedExportKeepsTheOlderFile_data()
{
    // The enum travels as an int and is cast back where write() is called.
    QTest::addColumn<int>("format");
    QTest::newRow("workbook") << int(GridExport::Format::Xlsx);
    QTest::newRow("CSV") << int(GridExport::Format::Csv);
}

// Stopped half-way, the export leaves the older file as it was and no scratch file behind.
void GridExportTest::stoppedExportKeepsTheOlderFile()
{
    QFETCH(int, format);
    QTemporaryDir dir;
    // The name has no extension, which is possible because write() is given the format explicitly.
    const QString path = dir.filePath(QStringLiteral("dia"));
    {
        QFile older(path);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older");
    }
    int rowsSeen = 0;
    // The progress callback doubles as the way to stop: throwing from it unwinds the export, and
    // the exception reaches the caller.
    const auto stopAtRowThree = [&rowsSeen](int done, int) {
        rowsSeen = done;
        if (done == 3)
            throw Cancelled();
    };
    QVERIFY_THROWS_EXCEPTION(Cancelled, GridExport::write(*m_grid, path, GridExport::Format(format),
                                                          stopAtRowThree));
    // Still 3, so the callback was not called again after it threw.
    QCOMPARE(rowsSeen, 3);
    QCOMPARE(readAll(path), QByteArray("older"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"dia"_qs});
}

void GridExportTest::cancelWhileLaidOutStopsAtOnce_data()
{
    QTest::addColumn<bool>("whole"); // the whole export, else the laying out alone
    QTest::newRow("laying out") << false;
    QTest::newRow("export") << true;
}

// A long grid is laid out where it lives while the window's loop goes on turning, and
// "Cancela" stops it there: no file is written and the grid stays as it was.
void GridExportTest::cancelWhileLaidOutStopsAtOnce()
{
    QFETCH(bool, whole);
    Query query;
    DataGrid grid;
    fillBig(query, grid);
    // The grouping, the collapsed group and the focused row are set to known values, to be
    // compared again after the export is stopped.
    grid.setFooterSums({{2, QStringLiteral("#,##0.000")}});
    grid.setGroupColumn(0);
    grid.expandAll();
    grid.setGroupExpanded(1, false);
    grid.setFocusedRow(5);
    const int lines = grid.model()->rowCount();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dia.xlsx"));
    {
        QFile older(path);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older");
    }
    // "Cancela" at the first turn of the loop that shows rows counted.
    int doneAtCancel = -1;
    int countedAtCancel = -1;
    QString labelAtCancel;
    QTimer tick;
    // The timer fires from inside the export, whenever that lets the event loop turn. It finds the
    // progress window as a child of the grid and waits until the value is above 0, so that the
    // stop falls in the middle of the work.
    connect(&tick, &QTimer::timeout, this, [&] {
        auto *progress = grid.findChild<QProgressDialog *>(QStringLiteral("ProgressWindow"));
        if (doneAtCancel >= 0 || !progress || progress->value() <= 0)
            return;
        doneAtCancel = progress->value();
        countedAtCancel = progress->maximum();
        labelAtCancel = progress->labelText();
        auto *cancel = progress->findChild<QPushButton *>();
        QVERIFY(cancel);
        cancel->click();
    });
    tick.start(10);
    int laidOut = 0;
    // Two ways into the same work: the whole export with its own progress window, or the laying
    // out alone under a window made here, where the last row reported can be recorded as well.
    const auto work = [&] {
        if (whole) {
            GridExport::writeShowingProgress(grid, path);
            return;
        }
        ProgressWindow progress(&grid, QStringLiteral("Planilha"), QStringLiteral("Linha"));
        GridExport::table(grid, [&](int done, int total) {
            laidOut = done;
            progress.step(done, total);
        });
    };
    QVERIFY_THROWS_EXCEPTION(Cancelled, work());
    // Stopped part of the way through the grid's rows, before anything went to the file.
    QVERIFY2(doneAtCancel < countedAtCancel, qPrintable(QString::number(doneAtCancel)));
    // In the Brazilian locale the label ends in " de 100.000".
    const QString ofAll = QStringLiteral(" de ") + QLocale().toString(bigRows);
    QVERIFY2(labelAtCancel.startsWith(QStringLiteral("Linha ")) && labelAtCancel.endsWith(ofAll),
             qPrintable(labelAtCancel));
    // Cuts off the six characters of "Linha " and the ending, then reads what is left: "Linha
    // 12.345 de 100.000" gives 12345.
    QVERIFY2(QLocale().toInt(labelAtCancel.mid(6).chopped(ofAll.size())) < bigRows,
             qPrintable(labelAtCancel));
    // Laid out alone, the bar's maximum is the row count. The whole export has further stages on
    // the same bar, so nothing is claimed for it.
    if (!whole)
        QCOMPARE(countedAtCancel, bigRows);
    if (!whole)
        QVERIFY2(laidOut < bigRows, qPrintable(QString::number(laidOut)));
    QCOMPARE(readAll(path), QByteArray("older"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"dia.xlsx"_qs});
    // The export may not expand, collapse or move anything in the grid, even when stopped.
    QCOMPARE(grid.model()->rowCount(), lines);
    QVERIFY(!grid.isGroupExpanded(1));
    QCOMPARE(grid.focusedRow(), 5);
}

// Laying out, writing and packing a long grid fill one bar once, in that order, and it never
// stands full while the work goes on; the window is wide enough for its title.
void GridExportTest::progressRunsOnceUnderAWholeTitle()
{
    Query query;
    DataGrid grid;
    fillBig(query, grid);
    grid.setGroupColumn(0);
    grid.expandAll();
    QTemporaryDir dir;
    struct Sample
    {
        int value;
        int maximum;
        QString label;
    };
    QList<Sample> samples;
    bool titleWhole = true;
    QTimer tick;
    // Takes a sample of the bar every ten milliseconds while the window is visible; titleWhole
    // stays false once a sample has been too narrow.
    connect(&tick, &QTimer::timeout, this, [&] {
        auto *progress = grid.findChild<QProgressDialog *>(QStringLiteral("ProgressWindow"));
        if (!progress || !progress->isVisible())
            return;
        titleWhole = titleWhole && progress->width() >= MessageBoxTitle::width(*progress);
        samples.append({progress->value(), progress->maximum(), progress->labelText()});
    });
    tick.start(10);
    // Returns when the file is done; the samples are gathered meanwhile by the timer, as the
    // export lets the loop turn.
    GridExport::writeShowingProgress(grid, dir.filePath(QStringLiteral("ano.xlsx")));
    tick.stop();
    QVERIFY(titleWhole);
    // With a handful of samples the checks below would prove little.
    QVERIFY2(samples.size() > 10, qPrintable(QString::number(samples.size())));
    // The beginnings of the three labels, in the order the work must go through them.
    const QStringList stages{QStringLiteral("Linha "), QStringLiteral("Gravando a linha "),
                             QStringLiteral("Compactando a planilha")};
    int stage = 0;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        const Sample &sample = samples.at(i);
        // One maximum for the whole run: a stage that started a bar of its own would change it.
        QCOMPARE(sample.maximum, samples.first().maximum);
        // Strictly below the maximum, as a full bar would tell the user that the work is over.
        QVERIFY2(sample.value < sample.maximum, qPrintable(sample.label));
        if (i > 0)
            QVERIFY2(sample.value >= samples.at(i - 1).value, qPrintable(sample.label));
        // The index moves forward and not back. A label from an earlier stage therefore matches
        // nothing ahead, runs it off the end of the list and fails the next check.
        while (stage < stages.size() && !sample.label.startsWith(stages.at(stage)))
            ++stage;
        QVERIFY2(stage < stages.size(), qPrintable(sample.label));
    }
    QVERIFY(samples.last().label.startsWith(stages.last()));
}

QTEST_MAIN(GridExportTest)
#include "tst_gridexport.moc"
