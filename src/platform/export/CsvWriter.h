#pragma once

#include <QLocale>
#include <QString>

#include <functional>

struct SheetTable;

// Writes a sheet table as CSV text the way spreadsheet programs of the locale open it: UTF-8
// with a byte-order mark, ';' between fields where the decimal separator is a comma and ','
// elsewhere, fields quoted when they hold the separator, a quote or a line break. Every row
// is written, those of collapsed groups too; cells hold the texts the grid shows.
class CsvWriter final
{
public:
    static QChar separator(const QLocale &locale);
    // `progress` hears of each row done (done, of total) and may throw to stop.
    using Progress = std::function<void(int done, int total)>;

    static QByteArray text(const SheetTable &table, const QLocale &locale = QLocale(),
                           const Progress &progress = {});
    // Written whole or not at all; on failure or a stop an older file is left as it was.
    static bool write(const SheetTable &table, const QString &path, QString *error,
                      const QLocale &locale = QLocale(), const Progress &progress = {});
};
