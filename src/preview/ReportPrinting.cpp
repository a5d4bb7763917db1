/*
 * Sends a report to the default printer or, where none is installed, to a PDF in the documents
 * folder, and turns failures into an Error whose text names the printer or the file.
 * printToDefault() picks the route. Printing reports its outcome as a bool, which check() turns
 * into an exception, while writePdf() throws by itself with the reason the painter gave. No state
 * is kept between calls.
 */
#include "ReportPrinting.h"

#include "Error.h"
#include "OutputFile.h"
#include "Report.h"
#include "ReportPainter.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>

namespace {

Error fileNotWritten(const QString &path)
{
    return Error(QCoreApplication::translate("ReportPrinting", "Não foi possível gravar o relatório no arquivo %1.")
                     .arg(QDir::toNativeSeparators(path)));
}

} // namespace

bool ReportPrinting::hasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QString ReportPrinting::pdfPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QCoreApplication::translate("ReportPrinting", "Relatorio.pdf"));
}

void ReportPrinting::printToDefault(Report &report, QWidget *parent)
{
    if (hasPrinter()) {
        QPrinter printer(QPrinter::HighResolution);
        check(report.print(&printer), printer);
        return;
    }
    const QString path = pdfPath();
    writePdf(report, path);
    // writePdf() throws on failure, so the message that the report was written is reached only
    // when it was.
    QMessageBox box(QMessageBox::Information, parent ? parent->windowTitle() : QString(),
                    QCoreApplication::translate("ReportPrinting", "Nenhuma impressora está instalada. O relatório foi gravado no "
                                   "arquivo:\n%1")
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("PdfWritten"));
    box.exec();
}

void ReportPrinting::writePdf(Report &report, const QString &path)
{
    QString error;
    if (!ReportPainter::writePdf(report.layout(), path, &error))
        throw Error(OutputFile::notWritten(path, error));
}

void ReportPrinting::check(bool printed, const QPrinter &printer)
{
    if (printed)
        return;
    // A file name set on the printer means the output went to a file, so it is tested first; the
    // printer's name is used only without one.
    if (!printer.outputFileName().isEmpty())
        throw fileNotWritten(printer.outputFileName());
    throw Error(QCoreApplication::translate("ReportPrinting", "Não foi possível imprimir o relatório na impressora %1.")
                    .arg(printer.printerName()));
}
