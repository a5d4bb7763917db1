// The deboning screen's grids exported from the command line's path (the screen built without
// showing, its filters set, its own search run) on the demo plant, each read back and compared
// cell by cell with the grid it came from.
#include "Application.h"
#include "BandedHeaderView.h"
#include "DataGrid.h"
#include "DeboningScreenRequest.h"
#include "Field.h"
#include "GridModel.h"
#include "NumberPattern.h"
#include "PlantSession.h"
#include "PrintRequest.h"
#include "Query.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"
#include "XlsxDump.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Turns a column counted from 0 and a row counted from 1 into a spreadsheet address: (0, 1) is A1
// and (5, 1) is F1. There is a single letter, so columns must stay within 0 to 25.
QString cellName(int column, int row)
{
    return QString(QChar(u'A' + column)) + QString::number(row);
}

// Lists the visible columns in the order they stand on screen, as logical indexes. An entry's
// place in the list is its column in the sheet, and its value is the index to use on the grid's
// model and columns. Walking by visual position keeps this right when columns have been moved.
QList<int> shownColumns(const DataGrid &grid)
{
    QList<int> shown;
    for (int visual = 0; visual < grid.titles()->count(); ++visual) {
        const int logical = grid.titles()->logicalIndex(visual);
        if (!grid.titles()->isSectionHidden(logical))
            shown.append(logical);
    }
    return shown;
}

} // namespace

// Each test fills a PrintRequest, lets DeboningScreenRequest::exportGrid() run an unshown screen
// with it, and then compares the written file with that same screen's grid. The grid is the
// reference, so no figures of the demo plant are written down here. One PlantSession serves the
// whole run and gathers errors, which cleanup() turns into a failure of the test that caused them.
class ExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void tabMatchesItsGrid_data();
    void tabMatchesItsGrid();
    void csvOfATab();

private:
    std::unique_ptr<PlantSession> m_session;
};

void ExportTest::initTestCase()
{
    m_session = std::make_unique<PlantSession>();
}

// What reached the exception handler would have shown as an error dialog.
void ExportTest::cleanup()
{
    QVERIFY2(m_session->errors.isEmpty(), qPrintable(m_session->errors.join(QLatin1Char('\n'))));
    m_session->errors.clear();
}

void ExportTest::tabMatchesItsGrid_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("detail");
    QTest::newRow("entrada, analytic") << 0 << "A" << false;
    // The same tab and format as the row before, with detail on, so only the lines of the grid
    // differ.
    QTest::newRow("entrada, weighing by weighing") << 0 << "A" << true;
    QTest::newRow("entrada, synthetic") << 0 << "S" << false;
    QTest::newRow("producao, analytic") << 1 << "A" << false;
    QTest::newRow("reprocesso, analytic") << 2 << "A" << false;
    QTest::newRow("reimpressao, analytic") << 3 << "A" << false;
}

void ExportTest::tabMatchesItsGrid()
{
    QFETCH(int, tab);
    QFETCH(QString, format);
    QFETCH(bool, detail);
    QTemporaryDir dir;
    PrintRequest request;
    request.tab = tab;
    request.format = format;
    request.detail = detail;
    request.xlsx = dir.filePath(QStringLiteral("tab.xlsx"));
    TF_ConsultaEntradaProducaoDesossa screen;
    DeboningScreenRequest::exportGrid(screen, request);
    // The export must work from the command line, so the screen may not have been shown on the
    // way.
    QVERIFY(!screen.isVisible());
    const DataGrid &grid = *screen.dateGrids().at(tab);
    const QJsonObject sheet = XlsxDump::read(request.xlsx);
    const QJsonObject cells = sheet.value(u"cells"_qs).toObject();
    // A cell the sheet does not have gives an empty object, which the check for null values below
    // relies on.
    const auto cell = [&cells](int column, int row) {
        return cells.value(cellName(column, row)).toObject();
    };

    const QString today = QDate::currentDate().toString(u"dd-MM-yyyy"_qs);
    const QString tabName = PrintRequest::tabs.at(tab);
    // The export's name, without the period's end where it is too long for a sheet's name.
    const QString name = tabName.left(1).toUpper() + tabName.mid(1) + u'_' + today;
    // A sheet name holds at most 31 characters, and the second date adds 11 with its underscore.
    // "Entrada_" with a date has 18, so 29 fits and both dates stay; an eleven-letter tab name
    // reaches 33 and keeps only the first.
    QCOMPARE(sheet.value(u"title"_qs).toString(), name.size() + 11 > 31 ? name : name + u'_' + today);
    const QList<int> shown = shownColumns(grid);
    QCOMPARE(sheet.value(u"maxColumn"_qs).toInt(), shown.size());
    const bool banded = !grid.titles()->bands().isEmpty();
    // A banded grid uses row 1 for the bands and puts the captions in row 2; otherwise the
    // captions are in row 1.
    int row = banded ? 2 : 1;
    if (banded) {
        // The entry's taras stand under their bands.
        const QJsonArray merged = sheet.value(u"merged"_qs).toArray();
        QVERIFY2(merged.size() >= 2, qPrintable(QJsonDocument(merged).toJson()));
        QCOMPARE(cell(5, 1).value(u"value"_qs).toString(), u"Tara Pesagem"_qs);
    }
    for (qsizetype k = 0; k < shown.size(); ++k)
        QCOMPARE(cell(int(k), row).value(u"value"_qs).toString(), grid.columns().at(shown.at(k)).caption);
    ++row;

    const QAbstractItemModel &lines = *grid.model();
    QVERIFY(lines.rowCount() > 0);
    // Kept because `row` moves on in the loop, while the footer formulas must start at the first
    // line under the captions.
    const int firstLine = row;
    const QJsonObject outline = sheet.value(u"rows"_qs).toObject();
    for (int line = 0; line < lines.rowCount(); ++line, ++row) {
        // A value of 0 or more marks a group line; the others are data lines.
        const int group = lines.index(line, 0).data(GridModel::GroupRole).toInt();
        const int level = outline.value(QString::number(row)).toObject().value(u"level"_qs).toInt();
        // A group line is checked by the text in its first cell and must lie at the outer outline
        // level. The continue still advances `row`, so sheet and grid stay in step.
        if (group >= 0) {
            QCOMPARE(cell(0, row).value(u"value"_qs).toString(), lines.index(line, 0).data().toString());
            QCOMPARE(level, 0);
            continue;
        }
        // Analytic data lines are nested one level under their group line, which is what lets a
        // spreadsheet fold them. The synthetic format has no nesting.
        QCOMPARE(level, format == u"A"_qs ? 1 : 0);
        for (qsizetype k = 0; k < shown.size(); ++k) {
            const QVariant value = lines.index(line, shown.at(k)).data(GridModel::ValueRole);
            const QJsonObject got = cell(int(k), row);
            const QString where = cellName(int(k), row);
            // A null must leave no cell at all: a written 0 or empty text would read as a value.
            if (value.isNull()) {
                QVERIFY2(got.isEmpty(), qPrintable(where));
            } else if (value.typeId() == QMetaType::QDateTime) {
                // The cell's type is checked besides its value, since a date written as plain text
                // could still read the same.
                QCOMPARE(got.value(u"type"_qs).toString(), u"date"_qs);
                QCOMPARE(got.value(u"value"_qs).toString(), value.toDateTime().toString(Qt::ISODate));
            } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int
                       || value.typeId() == QMetaType::LongLong) {
                // The cell holds the figure as the grid rounds it, so that a spreadsheet shows it.
                const Field *field =
                    grid.query()->findField(grid.columns().at(shown.at(k)).fieldName);
                const QString pattern = field ? field->displayFormat() : QString();
                // qFuzzyCompare is relative and does not work against 0, so 1 is added to both
                // sides. A field that is not found gives an empty pattern.
                QVERIFY2(qFuzzyCompare(got.value(u"value"_qs).toDouble() + 1,
                                       NumberPattern(pattern).shownValue(value.toDouble()) + 1),
                         qPrintable(where));
            } else {
                QCOMPARE(got.value(u"value"_qs).toString(), value.toString());
            }
        }
    }
    // The footer: each sum a SUBTOTAL over the rows, its result the grid's footer.
    QVERIFY(!grid.footerSums().isEmpty());
    for (const FooterSummary &sum : grid.footerSums()) {
        // After the loop `row` is the line just below the last grid line, where the footer stands.
        const QJsonObject got = cell(int(shown.indexOf(sum.column())), row);
        // Function 9 of SUBTOTAL is the sum. For a second column with lines in rows 2 to 9 the
        // formula in row 10 has to be =SUBTOTAL(9,B2:B9).
        QCOMPARE(got.value(u"formula"_qs).toString(),
                 QStringLiteral("=SUBTOTAL(9,%1:%2)")
                     .arg(cellName(int(shown.indexOf(sum.column())), firstLine),
                          cellName(int(shown.indexOf(sum.column())), row - 1)));
        // The stored result is compared as formatted text, so it has to agree with the grid's
        // footer to the digits shown there, not to the last bit.
        QCOMPARE(NumberPattern(sum.pattern()).format(got.value(u"value"_qs).toDouble(), QLocale()),
                 grid.footerText(sum.column()));
    }
    // The footer is the last row of the sheet; anything written below it would raise maxRow.
    QCOMPARE(sheet.value(u"maxRow"_qs).toInt(), row);
}

void ExportTest::csvOfATab()
{
    QTemporaryDir dir;
    PrintRequest request;
    request.tab = 1;
    request.format = QStringLiteral("A");
    request.csv = dir.filePath(QStringLiteral("producao.csv"));
    TF_ConsultaEntradaProducaoDesossa screen;
    DeboningScreenRequest::exportGrid(screen, request);
    // The view of tab 1, the tab requested above; the two must be changed together.
    const DataGrid &grid = *screen.cxGrid2DBTableView1;
    QFile file(request.csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file opens with the three bytes of the UTF-8 byte order mark. They are skipped before
    // decoding, or the first title would not compare equal.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_qs);
    // Titles, the grid's lines, the footer and the empty rest after the last line break.
    QCOMPARE(lines.size(), grid.model()->rowCount() + 3);
    QCOMPARE(lines.first(), u"Produto;Descrição;Caixas;Peças;Peso;Média;Tara"_qs);
    QVERIFY(lines.at(1).startsWith(u"Data: "_qs));
    // The last piece is the empty rest after the final line break, so the footer is the one before
    // it.
    const QString footer = lines.at(lines.size() - 2);
    // The footer carries the weight as the grid shows it, formatted, not as a raw number.
    QVERIFY2(footer.contains(grid.footerText(grid.columnOf(u"PESO"_qs))), qPrintable(footer));
}

QTEST_MAIN(ExportTest)
#include "tst_export.moc"
