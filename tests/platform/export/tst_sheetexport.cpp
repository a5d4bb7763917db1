/*
 * Exports one small table as a workbook and as CSV, then compares what was written with figures
 * and texts worked out by hand. The workbook is written once, before the tests, and read back as
 * JSON into a member that the cell and layout tests share and leave unchanged. The CSV tests
 * compare whole files byte for byte under several locales, while number formats and sheet names
 * run through tables of input and expected output. The last tests make writing fail, by a bad
 * target, too many columns or a full disk, and check the reported error and what is left in the
 * folder.
 */
#include "CsvWriter.h"
#include "OutputFile.h"
#include "SheetNumberFormat.h"
#include "SheetTable.h"
#include "SmallDisk.h"
#include "XlsxDump.h"
#include "XlsxWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// Qt Test finds the tests by their being private slots and runs initTestCase first. A slot ending
// in _data fills the rows for the slot of the same name without the ending, so the two must be
// renamed together.
class tst_SheetExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void numberFormat_data();
    void numberFormat();
    void xlsxCells_data();
    void xlsxCells();
    void xlsxLayout();
    void sheetName_data();
    void sheetName();
    void csv_data();
    void csv();
    void failureKeepsOlderFile_data();
    void failureKeepsOlderFile();
    void fullDiskSaysSo_data();
    void fullDiskSaysSo();

private:
    // Holds fixture.xlsx and named.xlsx and is deleted with the test object. Tests that list a
    // folder or need an empty one make their own.
    QTemporaryDir m_dir;
    // The fixture as a spreadsheet program reads it back.
    QJsonObject m_sheet;
};

namespace {

using Row = SheetTable::Row;

// Two days of production under a band, the second day collapsed. Group and footer figures
// worked out by hand: day one 10.25 + 5.25 = 15.5 kg in 2 + 1 = 3 boxes, day two 7 kg in 4
// boxes, in all 22.5 kg in 7 boxes.
SheetTable fixture()
{
    // Returned by value, so a test can widen or lengthen its table without touching another's. A
    // changed figure, text or row here must be carried into xlsxCells_data, xlsxLayout and
    // csv_data, which spell out the results.
    SheetTable table;
    table.name = QStringLiteral("Producao");
    // Caption, first column counted from 0, and number of columns: {2, 2} covers C and D, hence
    // the merged range C1:D1 in xlsxLayout. The band without a caption is merged too, as A1:B1.
    table.bands = {{QString(), 0, 2}, {QStringLiteral("Produção"), 2, 2}};
    // The second figure is the width in pixels that xlsxLayout checks. The pattern goes through
    // the rules tested in numberFormat, so "##,###,##0.000" reaches the cells as "#,##0.000".
    table.columns = {{QStringLiteral("Produto"), 120, QString(), Qt::AlignLeft},
                     {QStringLiteral("Data"), 80, QString(), Qt::AlignHCenter},
                     {QStringLiteral("Peso"), 110, QStringLiteral("##,###,##0.000"), Qt::AlignRight},
                     {QStringLiteral("Caixas"), 61, QStringLiteral("0"), Qt::AlignRight}};
    // The column index counts from 0, so 2 and 3 are the sheet's C and D. In the workbook these
    // sums become SUBTOTAL formulas in group and footer rows.
    table.summaries = {{2, QStringLiteral("##,###,##0.000"), SheetTable::Kind::Sum},
                       {3, QStringLiteral("0"), SheetTable::Kind::Sum}};
    // Midnight matters: a value with no time of day is expected as dd/mm/yyyy, while the 08:30 one
    // below must get the format with hours.
    const QDateTime day1(QDate(2025, 6, 1), QTime(0, 0));
    const QDateTime day2(QDate(2025, 6, 2), QTime(0, 0));
    const QVariant none;
    // The two flags are hidden and collapsed: the second group is collapsed and its one detail
    // hidden. Typed values feed the workbook's cells and the texts beside them feed the CSV, so
    // both must state the same figure. With the band and caption rows above, these six rows land
    // on sheet rows 3 to 8.
    table.rows = {
        {Row::Type::Group, false, false, QStringLiteral("Data: 01/06/2025"),
         {none, none, 15.5, 3.0}, {{}, {}, QStringLiteral("15,500"), QStringLiteral("3")}},
        {Row::Type::Detail, false, false, {}, {QStringLiteral("Alcatra"), day1, 10.25, 2},
         {QStringLiteral("Alcatra"), QStringLiteral("01/06/2025"), QStringLiteral("10,250"),
          QStringLiteral("2")}},
        {Row::Type::Detail, false, false, {},
         {QStringLiteral("Picanha"), day1.addSecs(8 * 3600 + 30 * 60), 5.25, 1},
         {QStringLiteral("Picanha"), QStringLiteral("01/06/2025 08:30:00"),
          QStringLiteral("5,250"), QStringLiteral("1")}},
        {Row::Type::Group, false, true, QStringLiteral("Data: 02/06/2025"),
         {none, none, 7.0, 4.0}, {{}, {}, QStringLiteral("7,000"), QStringLiteral("4")}},
        {Row::Type::Detail, true, false, {},
         {QStringLiteral("Maminha; \"extra\""), day2, 7.0, 4},
         {QStringLiteral("Maminha; \"extra\""), QStringLiteral("02/06/2025"),
          QStringLiteral("7,000"), QStringLiteral("4")}},
        {Row::Type::Footer, false, false, {}, {none, none, 22.5, 7.0},
         {{}, {}, QStringLiteral("22,500"), QStringLiteral("7")}},
    };
    return table;
}

} // namespace

void tst_SheetExport::initTestCase()
{
    const QString path = m_dir.filePath(QStringLiteral("fixture.xlsx"));
    QString error;
    // A failure here makes Qt Test skip the remaining tests, so none of them compares against an
    // empty m_sheet.
    QVERIFY2(XlsxWriter::write(fixture(), path, &error), qPrintable(error));
    m_sheet = XlsxDump::read(path);
}

void tst_SheetExport::numberFormat_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("code");

    QTest::newRow("general") << "" << "";
    QTest::newRow("plain integer") << "0" << "0";
    QTest::newRow("weight") << "##,###,##0.000" << "#,##0.000";
    // With no required digit a zero shows nothing, so the grouped form must be "#,###" and not
    // "#,##0".
    QTest::newRow("grouped, no required digit") << "#,#" << "#,###";
    // The comma asks for grouping wherever it stands among the integer digits. The five zeros are
    // kept and the separator moves to its place, three digits from the point.
    QTest::newRow("grouped, five required digits") << "00000,.0" << "00,000.0";
    QTest::newRow("optional decimals") << "#,##0.0#" << "#,##0.0#";
    QTest::newRow("no integer digit") << "#.##" << "#.##";
    QTest::newRow("literal prefix, quoted") << "Total:,0" << "\"Total:\"#,##0";
    QTest::newRow("quoted suffix") << "#,0.0' kg'" << "#,##0.0\" kg\"";
    // A double quote can't stand inside a quoted literal, so it is escaped by a backslash on its
    // own and the rest is quoted: 0\""x".
    QTest::newRow("quote inside a literal") << "0'\"x'" << "0\\\"\"x\"";
    // Once a negative section is given, the zero section is written out as well, repeating the
    // positive one.
    QTest::newRow("negative section given") << "#,0;(#,0)"
                                            << "#,##0;\"(\"#,##0\")\";#,##0";
    // The empty middle section becomes the positive one with a minus sign. The # after the literal
    // shows nothing for a zero, so the cell reads just "nada".
    QTest::newRow("zero section given") << "0.00;;nada" << "0.00;-0.00;\"nada\"#";
}

void tst_SheetExport::numberFormat()
{
    QFETCH(QString, pattern);
    QFETCH(QString, code);
    QCOMPARE(SheetNumberFormat::fromPattern(pattern), code);
}

void tst_SheetExport::xlsxCells_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("formula");

    const QString weight = QStringLiteral("#,##0.000");
    const QString none;
    QTest::newRow("band over two columns") << "C1" << QVariant(u"Produção"_qs) << "s" << "General" << none;
    QTest::newRow("caption") << "A2" << QVariant(u"Produto"_qs) << "s" << "General" << none;
    QTest::newRow("caption under the band") << "D2" << QVariant(u"Caixas"_qs) << "s" << "General" << none;
    QTest::newRow("group caption") << "A3" << QVariant(u"Data: 01/06/2025"_qs) << "s" << "General" << none;
    // Function 9 is the sum. The range covers the group's own details, rows 4 and 5: 10.25 + 5.25
    // = 15.5.
    QTest::newRow("group weight") << "C3" << QVariant(15.5) << "n" << weight << "=SUBTOTAL(9,C4:C5)";
    QTest::newRow("group boxes") << "D3" << QVariant(3) << "n" << "0" << "=SUBTOTAL(9,D4:D5)";
    QTest::newRow("text") << "A4" << QVariant(u"Alcatra"_qs) << "s" << "General" << none;
    QTest::newRow("date") << "B4" << QVariant(u"2025-06-01T00:00:00"_qs) << "date" << "dd/mm/yyyy" << none;
    QTest::newRow("date and time") << "B5" << QVariant(u"2025-06-01T08:30:00"_qs) << "date"
                                   << "dd/mm/yyyy hh:mm:ss" << none;
    QTest::newRow("weight") << "C4" << QVariant(10.25) << "n" << weight << none;
    QTest::newRow("integer") << "D5" << QVariant(1) << "n" << "0" << none;
    // SUBTOTAL with 9 still counts rows hidden by hand or by an outline, so the collapsed group
    // keeps its 7 although row 7 is out of sight.
    QTest::newRow("collapsed group weight") << "C6" << QVariant(7) << "n" << weight << "=SUBTOTAL(9,C7:C7)";
    QTest::newRow("hidden row's text") << "A7" << QVariant(u"Maminha; \"extra\""_qs) << "s" << "General" << none;
    // The range takes in the group rows 3 and 6, but SUBTOTAL passes over cells that are
    // themselves SUBTOTALs. So the sum is 10.25 + 5.25 + 7 = 22.5 and not the doubled 45 a plain
    // SUM would give.
    QTest::newRow("footer weight") << "C8" << QVariant(22.5) << "n" << weight << "=SUBTOTAL(9,C3:C7)";
    QTest::newRow("footer boxes") << "D8" << QVariant(7) << "n" << "0" << "=SUBTOTAL(9,D3:D7)";
}

void tst_SheetExport::xlsxCells()
{
    QFETCH(QString, cell);
    QFETCH(QVariant, value);
    QFETCH(QString, type);
    QFETCH(QString, format);
    QFETCH(QString, formula);

    const QJsonObject got = m_sheet.value(u"cells"_qs).toObject().value(cell).toObject();
    // QVariant compares numbers across types, so the int 3 of a data row equals the number from
    // JSON. A cell missing from the dump gives an invalid variant and fails here.
    QCOMPARE(got.value(u"value"_qs).toVariant(), value);
    QCOMPARE(got.value(u"type"_qs).toString(), type);
    QCOMPARE(got.value(u"format"_qs).toString(), format);
    // A cell without a formula reads as an empty string, whether the dump leaves the key out or
    // gives it empty.
    QCOMPARE(got.value(u"formula"_qs).toString(), formula);
}

void tst_SheetExport::xlsxLayout()
{
    const QJsonObject &sheet = m_sheet;
    QCOMPARE(sheet.value(u"title"_qs).toString(), u"Producao"_qs);
    QCOMPARE(sheet.value(u"merged"_qs).toArray(), QJsonArray({u"A1:B1"_qs, u"C1:D1"_qs}));
    // Freezing at A3 keeps the band and caption rows in view while the rest scrolls.
    QCOMPARE(sheet.value(u"freeze"_qs).toString(), u"A3"_qs);
    QCOMPARE(sheet.value(u"maxRow"_qs).toInt(), 8);
    // Nothing beyond the table: the footer is the last row, the first column of group and
    // footer rows holds no sum.
    const QJsonObject cells = sheet.value(u"cells"_qs).toObject();
    for (const QString &empty : {u"A8"_qs, u"B3"_qs, u"E4"_qs, u"A9"_qs})
        QVERIFY2(!cells.contains(empty), qPrintable(empty));
    QVERIFY(cells.value(u"C8"_qs).toObject().value(u"bold"_qs).toBool());

    struct Outline
    {
        int row;
        int level;
        bool hidden;
        bool collapsed;
    };
    const QJsonObject rows = sheet.value(u"rows"_qs).toObject();
    // Details sit one outline level below their group, whose row stands above them. The collapsed
    // mark therefore belongs on row 6 and the hidden one on row 7.
    for (const Outline expected : {Outline{3, 0, false, false}, Outline{4, 1, false, false},
                                   Outline{5, 1, false, false}, Outline{6, 0, false, true},
                                   Outline{7, 1, true, false}, Outline{8, 0, false, false}}) {
        // An absent row or key reads as 0 and false, so plain rows such as 3 and 8 pass without
        // attributes of their own.
        const QJsonObject got = rows.value(QString::number(expected.row)).toObject();
        QCOMPARE(got.value(u"level"_qs).toInt(), expected.level);
        QCOMPARE(got.value(u"hidden"_qs).toBool(), expected.hidden);
        QCOMPARE(got.value(u"collapsed"_qs).toBool(), expected.collapsed);
    }
    // Column widths in characters of the default font, seven pixels each.
    const QJsonObject widths = sheet.value(u"widths"_qs).toObject();
    const int pixels[] = {120, 80, 110, 61};
    for (int c = 0; c < 4; ++c) {
        const double width = widths.value(QString(QChar(u'A' + c))).toDouble();
        // One pixel of tolerance takes up the rounding of widths such as 120 / 7 = 17.14. A
        // missing column reads as 0 and fails.
        QVERIFY2(qAbs(width * 7 - pixels[c]) <= 1, qPrintable(QString::number(width)));
    }
}

void tst_SheetExport::sheetName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sheet");
    // A sheet's name holds at most 31 characters. This one has 8 + 1 + 10 + 1 + 10 = 30 and stays
    // whole.
    QTest::newRow("fits") << "Producao_01-06-2025_30-06-2025" << "Producao_01-06-2025_30-06-2025";
    // 11 + 22 = 33 characters are too many, so the name is cut back at an underscore to 22,
    // leaving a whole date instead of a broken one.
    QTest::newRow("too long: the period's end goes")
        << "Reimpressao_01-06-2025_30-06-2025" << "Reimpressao_01-06-2025";
    QTest::newRow("too long, in one piece") << QString(40, u'x') << QString(31, u'x');
    // Signs are replaced one for one, so "]:" gives two underscores and the length stays the same.
    QTest::newRow("signs a sheet's name can't hold") << "a[b]:c*d?e/f\\g" << "a_b__c_d_e_f_g";
    QTest::newRow("none") << "" << "Planilha";
}

void tst_SheetExport::sheetName()
{
    QFETCH(QString, name);
    QFETCH(QString, sheet);
    SheetTable table;
    table.name = name;
    table.columns = {{QStringLiteral("Produto")}};
    // The rows of this test share the path, so from the second row on the writer also has to
    // replace an existing workbook.
    const QString path = m_dir.filePath(QStringLiteral("named.xlsx"));
    QString error;
    QVERIFY2(XlsxWriter::write(table, path, &error), qPrintable(error));
    QCOMPARE(XlsxDump::read(path).value(u"title"_qs).toString(), sheet);
}

void tst_SheetExport::csv_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("expected");

    // The first three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise
    // the accents. A band's caption stands in its first column with the others left empty, and the
    // row hidden in the workbook is written all the same. "Maminha" is quoted in both forms, since
    // its own quotes demand it even where the semicolon doesn't separate.
    const QByteArray semicolons("\xEF\xBB\xBF"
                                ";;Produção;\r\n"
                                "Produto;Data;Peso;Caixas\r\n"
                                "Data: 01/06/2025;;15,500;3\r\n"
                                "Alcatra;01/06/2025;10,250;2\r\n"
                                "Picanha;01/06/2025 08:30:00;5,250;1\r\n"
                                "Data: 02/06/2025;;7,000;4\r\n"
                                "\"Maminha; \"\"extra\"\"\";02/06/2025;7,000;4\r\n"
                                ";;22,500;7\r\n");
    // The same texts read with a point for decimals: the commas in them force quotes.
    const QByteArray commas("\xEF\xBB\xBF"
                            ",,Produção,\r\n"
                            "Produto,Data,Peso,Caixas\r\n"
                            "Data: 01/06/2025,,\"15,500\",3\r\n"
                            "Alcatra,01/06/2025,\"10,250\",2\r\n"
                            "Picanha,01/06/2025 08:30:00,\"5,250\",1\r\n"
                            "Data: 02/06/2025,,\"7,000\",4\r\n"
                            "\"Maminha; \"\"extra\"\"\",02/06/2025,\"7,000\",4\r\n"
                            ",,\"22,500\",7\r\n");
    // The separator follows the locale's decimal separator, not its language or country:
    // Portuguese of Portugal and Brazil both write a comma, German of Germany a comma and of
    // Switzerland a point, and English is not the only language with a point.
    QTest::newRow("pt_BR, comma decimals: semicolons")
        << QLocale(QLocale::Portuguese, QLocale::Brazil) << semicolons;
    QTest::newRow("pt_PT, comma decimals: semicolons")
        << QLocale(QLocale::Portuguese, QLocale::Portugal) << semicolons;
    QTest::newRow("de_DE, comma decimals: semicolons")
        << QLocale(QLocale::German, QLocale::Germany) << semicolons;
    QTest::newRow("fr_FR, comma decimals: semicolons")
        << QLocale(QLocale::French, QLocale::France) << semicolons;
    QTest::newRow("es_ES, comma decimals: semicolons")
        << QLocale(QLocale::Spanish, QLocale::Spain) << semicolons;
    QTest::newRow("en_US, point decimals: commas")
        << QLocale(QLocale::English, QLocale::UnitedStates) << commas;
    QTest::newRow("de_CH, point decimals: commas")
        << QLocale(QLocale::German, QLocale::Switzerland) << commas;
    QTest::newRow("ja_JP, point decimals: commas")
        << QLocale(QLocale::Japanese, QLocale::Japan) << commas;
}

void tst_SheetExport::csv()
{
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture.csv"));
    QString error;
    // The locale is passed in so that the result doesn't hang on the settings of the machine
    // running the test.
    QVERIFY2(CsvWriter::write(fixture(), path, &error, locale), qPrintable(error));
    QFile file(path);
    // Opened without the Text flag, which would turn \r\n into \n and hide a wrong line ending.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);
}

void tst_SheetExport::failureKeepsOlderFile_data()
{
    QTest::addColumn<bool>("xlsx");
    QTest::addColumn<bool>("targetIsFolder");

    // There is no CSV row for this case, because the column limit that provokes the failure
    // belongs to the workbook format.
    QTest::newRow("xlsx, workbook refused") << true << false;
    QTest::newRow("xlsx, target is a folder") << true << true;
    QTest::newRow("csv, target is a folder") << false << true;
}

void tst_SheetExport::failureKeepsOlderFile()
{
    QFETCH(bool, xlsx);
    QFETCH(bool, targetIsFolder);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("older"));
    const QByteArray older("an older export");
    if (targetIsFolder) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("older")));
    } else {
        // The block closes the file, and so flushes its bytes, before a writer takes on the same
        // path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(older);
    }
    SheetTable table = fixture();
    if (!targetIsFolder) {
        // Wider than any spreadsheet: the workbook fails after its rows are written.
        table.columns.resize(16385);
        table.rows.last().values.resize(16385);
        table.rows.last().values.last() = 1.0;
    }
    QString error;
    const bool written = xlsx ? XlsxWriter::write(table, path, &error)
                              : CsvWriter::write(table, path, &error);
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    if (!targetIsFolder) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), older);
    }
    // No temporary file left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("older")});
}

void tst_SheetExport::fullDiskSaysSo_data()
{
    QTest::addColumn<bool>("csv");
    QTest::addColumn<int>("kibibytes"); // written, on a disk of 1 MiB
    QTest::newRow("small CSV") << true << 2;
    QTest::newRow("CSV larger than the disk") << true << 4096;
    QTest::newRow("a report's file in parts larger than the disk") << false << 4096;
}

// A disk fills up under a file written in one piece, a large piece taken in part: the reason
// is the disk, whatever the file's size.
void tst_SheetExport::fullDiskSaysSo()
{
    QFETCH(bool, csv);
    QFETCH(int, kibibytes);
    SmallDisk disk;
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.reason()));
    // 2 KiB would fit on the empty disk, so it is filled beforehand. The 4 MiB cases overrun it by
    // themselves.
    if (kibibytes < 1024)
        QVERIFY(disk.fill());
    const QString path = disk.filePath(QStringLiteral("dia.csv"));
    QString error;
    if (csv) {
        SheetTable table = fixture();
        const Row detail = table.rows.at(1);
        // About 40 bytes a line.
        table.rows.insert(1, kibibytes * 1024 / 40, detail);
        QVERIFY(!CsvWriter::write(table, path, &error));
    } else {
        OutputFile file(path);
        QVERIFY(file.open());
        // 2 MiB, twice the disk, so even the first part can't be taken whole.
        const QByteArray part(2 << 20, 'x');
        bool written = true;
        for (int at = 0; written && at < kibibytes * 1024; at += part.size())
            written = file.write(part);
        // The shortage may show while writing or not until commit, when the remaining data reaches
        // the disk. Either counts, but one of them must fail.
        QVERIFY(!written || !file.commit());
        error = file.errorString();
    }
    QCOMPARE(error, QStringLiteral("sem espaço em disco"));
    // Not even a shortened file may appear under the target's name, where it could pass for a
    // complete export.
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(tst_SheetExport)
#include "tst_sheetexport.moc"
