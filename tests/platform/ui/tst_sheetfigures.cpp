// A grid exported to a workbook, opened in a real spreadsheet program that works its formulas
// out again: every figure it shows is the grid's. The rows hold figures on a rounding half
// (94,654 kg in 4 boxes is 23,6635 a box), one just under a half, negative differences, and
// ratio footers (the mean box and a yield in percent).
#include "Application.h"
#include "DataGrid.h"
#include "Database.h"
#include "GridExport.h"
#include "Query.h"
#include "SheetTable.h"
#include "TestPlant.h"
#include "XlsxDump.h"

#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QStringList statement{
    QStringLiteral("SELECT 'Acém' PRODUTO, 94.654 PESO, 4 CAIXAS, 94.654 / 4 MEDIA,"),
    QStringLiteral("       21.075 PRECO, 70.5 PRODUCAO FROM dual"),
    QStringLiteral("UNION ALL SELECT 'Paleta', 1.1894999999999998, 1, 1.1894999999999998,"),
    QStringLiteral("       2.675, 0.8 FROM dual"),
    QStringLiteral("UNION ALL SELECT 'Músculo', 10, 3, 10 / 3, 1.005, 7.25 FROM dual"),
    QStringLiteral("UNION ALL SELECT 'Cupim', 2.0005, 2, 2.0005 / 2, 14.2, 2.001 FROM dual"),
};

const QString weight = QStringLiteral("#,0.000;-#,0.000");
const QString money = QStringLiteral("#,0.00;-#,0.00");

// The order here fixes the zero-based indexes in setFooterSums() and in the model checks, and the
// column letters in the workbook's formulas: MEDIA is index 3 and column D, RENDIMENTO index 7 and
// column H.
QList<GridColumn> columns()
{
    const auto column = [](const char *field, const char *caption) {
        return GridColumn{.fieldName = QString::fromLatin1(field),
                          .caption = QString::fromUtf8(caption), .width = 80};
    };
    return {column("PRODUTO", "Produto"), column("PESO", "Peso"),
            column("CAIXAS", "Caixas"),   column("MEDIA", "Média"),
            column("PRECO", "R$"),        column("PRODUCAO", "Produção"),
            column("DIFERENCA", "Diferença"), column("RENDIMENTO", "Rendimento (%)")};
}

// Semicolon-separated lines, the quotes around a field taken off.
QList<QStringList> fieldsOf(const QByteArray &csv)
{
    QList<QStringList> lines;
    // Skipping empty parts drops the piece after the last line break, which would make the line
    // count compared later one too high.
    for (const QString &line : QString::fromUtf8(csv).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // trimmed() also takes off a carriage return left before the line break. The split knows
        // nothing of quotes, so a field with a semicolon in it would come apart in two.
        QStringList fields = line.trimmed().split(QLatin1Char(';'));
        for (QString &field : fields) {
            if (field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
                field = field.mid(1, field.size() - 2);
        }
        lines.append(fields);
    }
    return lines;
}

} // namespace

// initTestCase() runs first and fills one grid, which both tests then share: one looks at the
// formulas and values in the written workbook, the other at what the spreadsheet program makes of
// them. A failed check in initTestCase() keeps both tests from running.
class SheetFiguresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void ratioFooterIsAFormulaOverItsColumns();
    void spreadsheetShowsTheGridsFigures();

private:
    // Members are destroyed from the bottom up, so the grid goes before the query it was given,
    // and the database before the plant whose connection it was handed.
    std::unique_ptr<TestPlant> m_plant;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<Query> m_query;
    std::unique_ptr<DataGrid> m_grid;
    QTemporaryDir m_dir;
};

void SheetFiguresTest::initTestCase()
{
    // The spreadsheet program below writes figures as en-US does, which the C locale shares.
    QLocale::setDefault(QLocale::c());
    m_plant = std::make_unique<TestPlant>(TestPlant::EmptySchema);
    m_database = std::make_unique<Database>();
    m_database->setAliasName(QStringLiteral("Data_Base"));
    m_database->setHandle(&m_plant->connection());
    m_query = std::make_unique<Query>();
    // An alias cannot be used beside its own definition in the same SELECT, hence the query around
    // the rows. The first row gives 70.5 - 94.654 = -24.154 and 70.5 / 94.654 * 100, about 74.48.
    QStringList sql{QStringLiteral("SELECT T.*, PRODUCAO - PESO DIFERENCA,"),
                    QStringLiteral("       PRODUCAO / PESO * 100 RENDIMENTO FROM (")};
    sql << statement << QStringLiteral(") T");
    m_query->setSql(sql);
    m_query->afterOpen = [](Query &q) {
        for (const char *field : {"PESO", "MEDIA", "PRODUCAO", "DIFERENCA"})
            q.fieldByName(QLatin1String(field)).setDisplayFormat(weight);
        q.fieldByName(QStringLiteral("PRECO")).setDisplayFormat(money);
        q.fieldByName(QStringLiteral("RENDIMENTO")).setDisplayFormat(money);
        q.fieldByName(QStringLiteral("CAIXAS")).setDisplayFormat(QStringLiteral("#,0"));
    };
    m_query->open();
    m_grid = std::make_unique<DataGrid>();
    m_grid->setColumns(columns());
    m_grid->setQuery(m_query.get());
    // ratio(3, 1, 2, 1) shows under column 3 the sum of column 1 over the sum of column 2, times
    // 1: 107.844 kg in 10 boxes is 10.784 a box, which is not the mean of the four row means.
    // ratio(7, 5, 1, 100) gives 80.551 / 107.844 * 100, about 74.69.
    m_grid->setFooterSums({{1, weight},
                           {2, QStringLiteral("#,0")},
                           FooterSummary::ratio(3, 1, 2, 1, weight),
                           {5, weight},
                           {6, weight},
                           FooterSummary::ratio(7, 5, 1, 100, money)});
    m_grid->setExportName(QStringLiteral("Rendimento"));
    m_grid->resize(800, 300);
    // The figures on a half, as the grid shows them.
    QCOMPARE(m_grid->model()->index(0, 3).data().toString(), u"23.664"_qs);
    QCOMPARE(m_grid->model()->index(0, 4).data().toString(), u"21.08"_qs);
    // A figure just under the half must go down: a rounding that first nudged it up to 1.1895
    // would give 1.190.
    QCOMPARE(m_grid->model()->index(1, 1).data().toString(), u"1.189"_qs);
}

void SheetFiguresTest::ratioFooterIsAFormulaOverItsColumns()
{
    const QString path = m_dir.filePath(QStringLiteral("formulas.xlsx"));
    GridExport::write(*m_grid, path, GridExport::Format::Xlsx);
    const QJsonObject cells = XlsxDump::read(path).value(u"cells"_qs).toObject();
    const auto cell = [&cells](const char *name) {
        return cells.value(QLatin1String(name)).toObject();
    };
    // Row 1 holds the titles, rows 2 to 5 the data and row 6 the footers. SUBTOTAL with 9 adds up
    // and leaves out rows that a filter hides, so the ratio follows the rows on view. The IF
    // leaves the cell blank when the divisor adds up to 0.
    QCOMPARE(cell("H6").value(u"formula"_qs).toString(),
             u"=IF(SUBTOTAL(9,B2:B5)=0,\"\",SUBTOTAL(9,F2:F5)/SUBTOTAL(9,B2:B5)*100)"_qs);
    QCOMPARE(cell("D6").value(u"formula"_qs).toString(),
             u"=IF(SUBTOTAL(9,C2:C5)=0,\"\",SUBTOTAL(9,B2:B5)/SUBTOTAL(9,C2:C5))"_qs);
    // The cells hold the figures as the grid rounds them.
    QCOMPARE(cell("D2").value(u"value"_qs).toDouble(), 23.664);
    QCOMPARE(cell("E2").value(u"value"_qs).toDouble(), 21.08);
    QCOMPARE(cell("B3").value(u"value"_qs).toDouble(), 1.189);

    // The CSV file holds the ratio footers' texts as the grid shows them.
    const SheetTable table = GridExport::table(*m_grid);
    // Columns 3 and 7 are the two ratio footers, and the table's last row is the footer row.
    // Asking for a text that is not empty keeps two blanks from passing as equal.
    for (const int column : {3, 7}) {
        QVERIFY(!m_grid->footerText(column).isEmpty());
        QCOMPARE(table.rows.last().texts.at(column), m_grid->footerText(column));
    }
}

void SheetFiguresTest::spreadsheetShowsTheGridsFigures()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice, Debian's libreoffice-calc-nogui) is not installed: "
              "scripts/setup.sh installs it");
    const QString path = m_dir.filePath(QStringLiteral("figures.xlsx"));
    GridExport::write(*m_grid, path, GridExport::Format::Xlsx);

    // A profile of its own that works every formula out again on loading, in en-US.
    QTemporaryDir profile;
    QVERIFY(QDir().mkpath(profile.filePath(QStringLiteral("user"))));
    QFile settings(profile.filePath(QStringLiteral("user/registrymodifications.xcu")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // Without the forced recalculation the program could show the values stored in the workbook,
    // and the comparison would say nothing about the formulas.
    settings.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry"
 xmlns:xs="http://www.w3.org/2001/XMLSchema"
 xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode"
 oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale"
 oor:op="fuse"><value>en-US</value></prop></item>
</oor:items>
)");
    settings.close();
    const QString out = m_dir.filePath(QStringLiteral("shown"));
    QProcess office;
    // The filter options match fieldsOf(): 59 and 34 are the character codes of the semicolon and
    // the double quote, 76 is UTF-8, and 1 starts at the first line. A separate UserInstallation
    // also keeps a LibreOffice that is already running from taking over the conversion.
    office.start(soffice, {QStringLiteral("-env:UserInstallation=")
                               + QUrl::fromLocalFile(profile.path()).toString(),
                           QStringLiteral("--headless"), QStringLiteral("--norestore"),
                           QStringLiteral("--convert-to"),
                           QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1"),
                           QStringLiteral("--outdir"), out, path});
    // Three minutes, where Qt's default is 30 seconds. Finishing does not mean success: if no CSV
    // file was written, the open below fails and reports the program's error output.
    QVERIFY(office.waitForFinished(180000));
    QFile csv(QDir(out).filePath(QStringLiteral("figures.csv")));
    QVERIFY2(csv.open(QIODevice::ReadOnly), office.readAllStandardError().constData());
    const QList<QStringList> shown = fieldsOf(csv.readAll());

    const SheetTable table = GridExport::table(*m_grid);
    // The CSV has a title line that table.rows lacks: four data rows and the footer make 5,
    // against 6 lines.
    QCOMPARE(shown.size(), table.rows.size() + 1);
    for (qsizetype row = 0; row < table.rows.size(); ++row) {
        const QStringList &grid = table.rows.at(row).texts;
        for (qsizetype column = 0; column < grid.size(); ++column) {
            // value() gives an empty string where a line has too few fields, so a short line fails
            // with a message and not with an access out of range. The message counts from 1 and
            // includes the title line, so index 0 is row 2.
            QVERIFY2(shown.at(row + 1).value(column) == grid.at(column),
                     qPrintable(QStringLiteral("row %1, column %2: the spreadsheet shows "
                                               "\"%3\", the grid \"%4\"")
                                    .arg(row + 2)
                                    .arg(column + 1)
                                    .arg(shown.at(row + 1).value(column), grid.at(column))));
        }
    }
}

QTEST_MAIN(SheetFiguresTest)
#include "tst_sheetfigures.moc"
