#pragma once

#include <QDate>
#include <QString>

#include <functional>

class DataGrid;
struct SheetTable;

// A grid written to a spreadsheet file as it shows: its visible columns in their order under
// their titles and bands, its lines with their groups, its footer's sums.
class GridExport final
{
public:
    enum class Format { Xlsx, Csv };

    // `progress` hears of each of the grid's rows laid out and may throw to stop.
    static SheetTable table(const DataGrid &grid,
                            const std::function<void(int done, int total)> &progress = {});
    // The name a grid over a period suggests: "Producao_01-06-2025_30-06-2025".
    static QString periodName(const QString &subject, const QDate &start, const QDate &end);
    // CSV for a ".csv" file, XLSX otherwise.
    static Format formatOf(const QString &path);
    // Throws Error with a message for the user when the file can't be written; an older file
    // is then left as it was, as it is when `progress` (told of each row) throws to stop.
    static void write(const DataGrid &grid, const QString &path, Format format,
                      const std::function<void(int done, int total)> &progress = {});
    // Writes a table made from a grid; it touches no widget, so it may run on another thread.
    static void write(const SheetTable &sheet, const QString &path, Format format,
                      const std::function<void(int done, int total)> &progress = {});
    // Writes the grid showing its progress: the file is written beside the window, which goes
    // on painting; Esc or "Cancela" stops it and leaves the file as it was (throws Cancelled).
    static void writeShowingProgress(DataGrid &grid, const QString &path);
    // Asks where, suggesting the grid's export name, writes there showing its progress, and
    // says where the file went.
    static void ask(DataGrid &grid);
};
