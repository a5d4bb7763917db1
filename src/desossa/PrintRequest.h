#pragma once

#include <QDate>
#include <QString>

#include <optional>

// A report or a grid's export asked for from the command line: the tab's report or the yield's,
// or the tab's grid, the screen's filters and the one file to write, a PDF report or the grid as
// XLSX or CSV. What is not given keeps the screen's default.
class PrintRequest final
{
public:
    static const QStringList tabs;

    // "name=value" lines, names as the host's options: tab or yield, pdf, xlsx, csv, from, to,
    // format, company, line, family, site, detail. Each value is percent-encoded (as in a URL),
    // so that any value, a line break or an '=' too, arrives as given and never as another
    // option. Throws Error with a one-line message on a bad value.
    static PrintRequest parse(const QString &text);

    bool isExport() const { return !xlsx.isEmpty() || !csv.isEmpty(); }

    int tab = 0;
    // The yield window's report instead of a tab's.
    bool yield = false;
    QString pdf;
    QString xlsx;
    QString csv;
    std::optional<QDate> from;
    std::optional<QDate> to;
    // "A" or "S".
    QString format;
    std::optional<double> company;
    std::optional<double> line;
    std::optional<double> family;
    std::optional<int> site;
    bool detail = false;
};
