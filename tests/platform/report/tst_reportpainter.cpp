/*
 * Checks painting and PDF output of page models by looking at the results from outside: pixels of
 * an in-memory image, raw bytes of a written file, or what pdfinfo, qpdf and pdftotext say of it.
 * Tests build a PageModel by hand or through pages(), pass it to ReportPainter, then measure what
 * came out. Helpers turn failures into values that cannot match, such as an empty array for an
 * unreadable file, so the comparison in the test reports them. The long and described PDF tests
 * need those command line programs installed where QProcess can find them.
 */
#include "PageModel.h"
#include "ReportPainter.h"
#include "TextMeasure.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// Qt Test runs the private slots in the order declared, and a slot whose name ends in _data fills
// the table of rows for the slot of the same name without it.
class tst_ReportPainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shapesLandWhereTheModelSays();
    void textTakesItsMeasuredWidthOnAnyDevice_data();
    void textTakesItsMeasuredWidthOnAnyDevice();
    void pdfHoldsEveryPageAtPaperSize();
    void stoppedPdfKeepsTheOlderFile_data();
    void stoppedPdfKeepsTheOlderFile();
    void printerGetsTheChosenRange();
    void pdfSaysWhatItIs_data();
    void pdfSaysWhatItIs();
    void longPdfKeepsItsPagesInOrder();
    void stoppedLongPdfKeepsTheOlderFile();

private:
    // Shared by the tests that only read back their own file, so each needs a file name of its
    // own. Tests that list a folder make a separate one, since files left here by others would
    // show up in the listing.
    QTemporaryDir m_dir;
};

namespace {
// Scale for painting and for reading back: a point at 35 mm is pixel 350, and the 800 by 600 image
// of blank() covers 80 by 60 mm.
constexpr double pixelsPerMm = 10;

// Each page carries its own number, counted from 1, so text extracted from a PDF tells which page
// it came from.
PageModel pages(int count)
{
    PageModel model(QSizeF(210, 297));
    for (int page = 0; page < count; ++page) {
        PlacedElement text;
        text.text = QStringLiteral("Página %1").arg(page + 1);
        text.font = QFont(QStringLiteral("Arial"));
        text.font.setPointSizeF(8);
        text.rect = QRectF(10, 10, 50, 4);
        model.addPage().append(text);
    }
    return model;
}

// Returns standard output with the exit code appended, so one string serves both checks and shows
// in full when a test fails. A program that cannot start, crashes or runs past a minute gives a
// text without "exit", which no caller accepts.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("%1 did not finish").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput())
        + QStringLiteral("exit %1").arg(process.exitCode());
}

// "report.pdf" in the folder, holding "older".
QString olderFile(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QFile older(path);
    if (older.open(QIODevice::WriteOnly))
        older.write("older");
    return path;
}

QStringList entries(const QTemporaryDir &dir)
{
    // Hidden entries are listed too, so a leftover temporary file is noticed even when its name
    // starts with a dot.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QImage blank(int dotsPerInch)
{
    QImage image(800, 600, QImage::Format_RGB32);
    // An inch is 0.0254 m, so 96 dots per inch become 3780 per metre and 600 become 23622. The
    // size in pixels stays the same: only the density changes, which is what Qt uses to turn a
    // font's point size into pixels.
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    image.fill(Qt::white);
    return image;
}

// Left and right ends of the ink, in millimetres.
QPair<double, double> inkSpan(const QImage &image)
{
    // Starting values are crossed on purpose: an image without ink gives 80 and 0 mm, which fails
    // the span checks instead of passing as an empty match.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Pixels lighter than mid-grey are not counted, so the faint edge of antialiased
            // glyphs does not widen the span.
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // A pixel covers the range from x to x + 1, so ink whose last column is 699 ends at 70.0 mm,
    // not 69.9.
    return {left / pixelsPerMm, (right + 1) / pixelsPerMm};
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

void tst_ReportPainter::shapesLandWhereTheModelSays()
{
    PageModel model;
    PlacedElement box;
    box.kind = PlacedElement::Kind::Box;
    box.rect = QRectF(10, 10, 50, 5);
    box.fill = QColor(192, 192, 192);
    PlacedElement line;
    line.kind = PlacedElement::Kind::Line;
    line.rect = QRectF(10, 30, 60, 0.2646);
    // A red picture stretched over 20 by 10 mm.
    PlacedElement picture;
    picture.kind = PlacedElement::Kind::Picture;
    picture.rect = QRectF(10, 40, 20, 10);
    picture.image = QImage(4, 2, QImage::Format_RGB32);
    picture.image.fill(Qt::red);
    // Taken by reference, so what is appended below goes into the model's page and not into a
    // copy.
    QList<PlacedElement> &page = model.addPage();
    page << box << line << picture;

    QImage image = blank(96);
    QPainter painter(&image);
    ReportPainter::paintPage(painter, model, 0, QPointF(0, 0), pixelsPerMm);
    painter.end();

    // At 10 pixels per mm the box covers x 100 to 600 and y 100 to 150: the first sample is its
    // middle, the second lies 5 pixels below it.
    QCOMPARE(QColor(image.pixel(350, 125)), QColor(192, 192, 192));
    QCOMPARE(QColor(image.pixel(350, 155)), QColor(Qt::white));
    // A 0.75 point rule is 2.6 pixels here, centred 30.13 mm down.
    QVERIFY(qGray(image.pixel(350, 301)) < 100);
    // The rule runs from y 300 to 302.6 and x 100 to 700, so these samples lie just above it, just
    // below it and just past its right end.
    QCOMPARE(QColor(image.pixel(350, 297)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(350, 305)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(705, 301)), QColor(Qt::white));
    // The picture covers x 100 to 300 and y 400 to 500. Samples just inside two opposite corners
    // show that the 4 by 2 image was stretched to the whole rectangle, and those after them that
    // it stops there.
    QCOMPARE(QColor(image.pixel(102, 402)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(297, 497)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(305, 450)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(200, 505)), QColor(Qt::white));
}

void tst_ReportPainter::textTakesItsMeasuredWidthOnAnyDevice_data()
{
    QTest::addColumn<int>("dotsPerInch");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<QString>("text");

    const QString plain = QStringLiteral("Total Família 1.234.567,89");
    // A combining accent is set by Qt's shaping rather than a character at a time.
    const QString shaped = QStringLiteral("Total Fami\u0301lia 1.234.567,89");
    // The explicit Qt::Alignment is needed: a table cell must have exactly the type of its column,
    // and a bare Qt::AlignLeft is a different one.
    QTest::newRow("screen, left") << 96 << Qt::Alignment(Qt::AlignLeft) << plain;
    QTest::newRow("printer, left") << 600 << Qt::Alignment(Qt::AlignLeft) << plain;
    QTest::newRow("screen, right") << 96 << Qt::Alignment(Qt::AlignRight) << plain;
    QTest::newRow("printer, right") << 600 << Qt::Alignment(Qt::AlignRight) << plain;
    QTest::newRow("shaped, printer, left") << 600 << Qt::Alignment(Qt::AlignLeft) << shaped;
    QTest::newRow("shaped, printer, right") << 600 << Qt::Alignment(Qt::AlignRight) << shaped;
}

void tst_ReportPainter::textTakesItsMeasuredWidthOnAnyDevice()
{
    QFETCH(int, dotsPerInch);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(QString, text);

    PlacedElement element;
    element.text = text;
    element.font = QFont(QStringLiteral("Arial"));
    element.font.setPointSizeF(9);
    element.font.setBold(true);
    // Runs from 10 to 70 mm, inside the 80 mm of the image, so left-aligned text should start at
    // 10 and right-aligned text end at 70.
    element.rect = QRectF(10, 20, 60, 5);
    element.alignment = alignment;
    PageModel model;
    model.addPage().append(element);

    QImage image = blank(dotsPerInch);
    QPainter painter(&image);
    ReportPainter::paintPage(painter, model, 0, QPointF(0, 0), pixelsPerMm);
    painter.end();

    // Measured without regard to the image's density, so rows at 96 and 600 dots per inch are held
    // to the same width in millimetres.
    const double width = TextMeasure().width(element.font, text);
    const auto [left, right] = inkSpan(image);
    // Ink stops a little short of the advance: side bearings.
    if (alignment == Qt::AlignLeft) {
        QVERIFY2(qAbs(left - 10) < 0.3, qPrintable(QString::number(left)));
        QVERIFY2(qAbs(right - (10 + width)) < 0.4, qPrintable(QString::number(right)));
    } else {
        QVERIFY2(qAbs(right - 70) < 0.4, qPrintable(QString::number(right)));
        QVERIFY2(qAbs(left - (70 - width)) < 0.3, qPrintable(QString::number(left)));
    }
}

void tst_ReportPainter::pdfHoldsEveryPageAtPaperSize()
{
    const QString path = m_dir.filePath(QStringLiteral("three.pdf"));
    QVERIFY(ReportPainter::writePdf(pages(3), path));

    const QByteArray pdf = contents(path);
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY(pdf.contains("/Count 3"));
    // A4 in points: 595.3 by 841.9.
    const QRegularExpression mediaBox(
        QStringLiteral(R"(/MediaBox \[0 0 (59[56]\S*) (84[12]\S*)\])"));
    // Latin-1 maps every byte to one character, so binary streams in the file cannot upset the
    // decoding. The pattern allows rounding either way, 595 or 596 by 841 or 842.
    QVERIFY2(mediaBox.match(QString::fromLatin1(pdf)).hasMatch(), "A4 media box");
}

void tst_ReportPainter::stoppedPdfKeepsTheOlderFile_data()
{
    QTest::addColumn<int>("stopAt"); // the call of the progress that stops the run
    QTest::addColumn<QList<int>>("told");

    // Pairs of pages done and total, flattened: two calls give 1, 5, 2, 5.
    QTest::newRow("after its second page") << 2 << QList<int>{1, 5, 2, 5};
    // Five pages drawn, then the last heard again as the file's first part is written.
    QTest::newRow("while the file is written")
        << 6 << QList<int>{1, 5, 2, 5, 3, 5, 4, 5, 5, 5, 5, 5};
}

// Stopped, the PDF leaves the older file as it was and nothing beside it.
void tst_ReportPainter::stoppedPdfKeepsTheOlderFile()
{
    QFETCH(int, stopAt);
    QFETCH(QList<int>, told);
    QTemporaryDir dir;
    const QString path = olderFile(dir);
    struct Stop {};
    QList<int> heard;
    // Two numbers are kept per call, so stopAt 6 throws at 12 entries. They are stored before the
    // throw, which puts the stopping call in the list, and any call after it would make the list
    // differ.
    const auto stop = [&heard, stopAt](int done, int total) {
        heard << done << total;
        if (heard.size() == 2 * stopAt)
            throw Stop();
    };
    // Stop is a type local to this test, so catching it shows that the callback's own exception
    // comes out of writePdf.
    QVERIFY_THROWS_EXCEPTION(Stop, ReportPainter::writePdf(pages(5), path, nullptr, stop));
    QCOMPARE(heard, told);
    QCOMPARE(contents(path), QByteArray("older"));
    QCOMPARE(entries(dir), QStringList{u"report.pdf"_qs});
}

void tst_ReportPainter::printerGetsTheChosenRange()
{
    const QString path = m_dir.filePath(QStringLiteral("range.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPrintRange(QPrinter::PageRange);
    // Pages count from 1 and both ends belong to the range, so 2 to 3 of four pages leaves two.
    printer.setFromTo(2, 3);
    QVERIFY(ReportPainter::print(pages(4), &printer));

    QVERIFY(contents(path).contains("/Count 2"));
}

void tst_ReportPainter::pdfSaysWhatItIs_data()
{
    QTest::addColumn<bool>("throughPrinter");
    QTest::newRow("written as a file") << false;
    QTest::newRow("a printer writing a file") << true;
}

// Title, subject and creator as a reader shows them, accents and all, on either way out.
void tst_ReportPainter::pdfSaysWhatItIs()
{
    QFETCH(bool, throughPrinter);
    PageModel model = pages(2);
    model.setDescription(
        QStringLiteral("Produção da Desossa"),
        QStringLiteral("Empresa: 01 - Frigorífico; Período: 01/06/2025 à 30/06/2025"));
    const QString path = m_dir.filePath(QStringLiteral("described.pdf"));
    if (throughPrinter) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QVERIFY(ReportPainter::print(model, &printer));
    } else {
        QVERIFY(ReportPainter::writePdf(model, path));
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    QVERIFY(info.waitForFinished(60000));
    QCOMPARE(info.exitCode(), 0);
    const QString fields = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpression title(QStringLiteral("Title: +Produção da Desossa\n"));
    QVERIFY2(fields.contains(title), qPrintable(fields));
    // The " +" takes up the padding pdfinfo puts after a field name, and the closing newline makes
    // the value end there, so extra text after it fails.
    QVERIFY2(fields.contains(QRegularExpression(QStringLiteral(
                 "Subject: +Empresa: 01 - Frigorífico; Período: 01/06/2025 à 30/06/2025\n"))),
             qPrintable(fields));
    QVERIFY2(fields.contains(QRegularExpression(
                 QStringLiteral("Creator: +Consulta de Produção da Desossa\n"))),
             qPrintable(fields));
    // Only the start is matched, so the test does not depend on the Qt version.
    const QRegularExpression producer(QStringLiteral("Producer: +Qt"));
    QVERIFY2(fields.contains(producer), qPrintable(fields));
    const QRegularExpression pageCount(QStringLiteral("Pages: +2\n"));
    QVERIFY2(fields.contains(pageCount), qPrintable(fields));
}

// A long report is written in parts side by side and joined: every page in its place, the
// file sound and described.
void tst_ReportPainter::longPdfKeepsItsPagesInOrder()
{
    PageModel model = pages(300);
    model.setDescription(QStringLiteral("Produção da Desossa"), QStringLiteral("Empresa: 01"));
    const QString path = m_dir.filePath(QStringLiteral("long.pdf"));
    QList<int> heard;
    // A failing QCOMPARE returns from the lambda alone: the failure is recorded, but writing goes
    // on and that call is missing from heard.
    QVERIFY(ReportPainter::writePdf(model, path, nullptr, [&heard](int done, int total) {
        QCOMPARE(total, 300);
        heard << done;
    }));
    QVERIFY(!heard.isEmpty());
    // Equal neighbours count as sorted, so hearing the same number of pages twice is fine; only a
    // step back fails.
    QVERIFY(std::is_sorted(heard.cbegin(), heard.cend()));
    QCOMPARE(heard.last(), 300);

    const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    // Both are asked for because qpdf ends with a code other than 0 when it has warnings.
    QVERIFY2(check.contains(QStringLiteral("No syntax or stream encoding errors"))
                 && check.endsWith(QStringLiteral("exit 0")),
             qPrintable(check));
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +300\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title: +Produção da Desossa\n"))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Subject: +Empresa: 01\n"))),
             qPrintable(info));
    // The first and last pages, and the two on either side of the middle, where pages out of order
    // would show.
    for (int page : {1, 150, 151, 300}) {
        const QString text = run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                  QString::number(page), path, QStringLiteral("-")});
        // The newline after the number keeps page 1 from matching "Página 150" or "Página 151".
        QVERIFY2(text.startsWith(QStringLiteral("Página %1\n").arg(page)), qPrintable(text));
    }
}

void tst_ReportPainter::stoppedLongPdfKeepsTheOlderFile()
{
    QTemporaryDir dir;
    const QString path = olderFile(dir);
    struct Stop {};
    QVERIFY_THROWS_EXCEPTION(Stop, ReportPainter::writePdf(pages(300), path, nullptr,
                                                           [](int done, int) {
                                                               // At least 100 rather than exactly 100, so the run
                                                               // stops even if the progress skips that number.
                                                               if (done >= 100)
                                                                   throw Stop();
                                                           }));
    QCOMPARE(contents(path), QByteArray("older"));
    QCOMPARE(entries(dir), QStringList{u"report.pdf"_qs});
}

// Sets up the application object that fonts need before any test runs. The moc file is included
// below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(tst_ReportPainter)
#include "tst_reportpainter.moc"
