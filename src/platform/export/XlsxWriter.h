#pragma once

#include <QString>

#include <functional>

struct SheetTable;

// Writes a sheet table to an XLSX workbook of one worksheet: titles merged over their bands,
// numbers and dates with their display formats, group rows as outline levels, and summaries
// as SUBTOTAL formulas over the rows they sum, carrying the table's results as their values.
class XlsxWriter final
{
public:
    // Hears of each row written (done, of total); it may throw to stop, and the file is then
    // left as it was.
    using Progress = std::function<void(int done, int total)>;

    // Written whole or not at all: on failure an older file at `path` is left as it was and
    // `error` says why.
    static bool write(const SheetTable &table, const QString &path, QString *error,
                      const Progress &progress = {});
};
