#pragma once

#include <QString>

class QPrinter;
class QWidget;
class Report;

// Getting a report on paper, or into a PDF file where no printer is installed, and saying so
// when that fails: a print that did not happen is never taken for one that did.
class ReportPrinting final
{
public:
    static bool hasPrinter();
    // The file a report goes to when no printer is installed; its folder is made if missing.
    static QString pdfPath();
    // Prints to the default printer with no dialog. With no printer installed the report is
    // written to pdfPath() and a message tells the user the file's path.
    static void printToDefault(Report &report, QWidget *parent);
    // Lays the report out and writes it to `path` whole or not at all: a file left
    // half-written would pass for a report. Throws Error with a one-line message.
    static void writePdf(Report &report, const QString &path);
    // Throws the error that names the printer or the file that `printer` could not write.
    static void check(bool printed, const QPrinter &printer);
};
