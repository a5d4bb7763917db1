#pragma once

#include <QString>

// Spreadsheet number format codes for the library's display patterns. The codes use the
// spreadsheet's own notation ("#,##0.000", "dd/mm/yyyy"), which every spreadsheet program
// shows with the reader's own separators.
class SheetNumberFormat final
{
public:
    // Empty for the spreadsheet's general format.
    static QString fromPattern(const QString &pattern);
    // A date format in Qt's notation ("dd/MM/yyyy"), with the time of day when asked.
    static QString fromDateFormat(const QString &format, bool withTime);
};
