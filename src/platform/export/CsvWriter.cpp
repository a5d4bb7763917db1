/*
 * Builds the whole table as CSV text in memory and stores it through OutputFile. text() writes a
 * band line if there are bands, then the captions and the rows, each cut or padded to the number
 * of columns. write() commits the file only after that text is complete.
 */
#include "CsvWriter.h"

#include "OutputFile.h"
#include "SheetTable.h"

namespace {

QString field(const QString &text, QChar separator)
{
    const bool quoted = text.contains(separator) || text.contains(QLatin1Char('"'))
        || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quoted)
        return text;
    QString escaped = text;
    // Inner quotes are doubled before the outer pair is added: 5" tube becomes "5"" tube".
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

QChar CsvWriter::separator(const QLocale &locale)
{
    return locale.decimalPoint() == QLatin1String(",") ? QLatin1Char(';') : QLatin1Char(',');
}

QByteArray CsvWriter::text(const SheetTable &table, const QLocale &locale, const Progress &progress)
{
    const QChar comma = separator(locale);
    const qsizetype width = table.columns.size();
    QString out;
    const auto line = [&](const QStringList &cells) {
        for (qsizetype c = 0; c < width; ++c) {
            if (c > 0)
                out += comma;
            out += field(cells.value(c), comma);
        }
        out += QStringLiteral("\r\n");
    };
    if (!table.bands.isEmpty()) {
        QStringList bands(width);
        // A band over columns 2 to 4 puts its caption at column 2 and leaves the other two cells
        // empty.
        for (const SheetTable::Band &band : table.bands)
            bands[band.firstColumn] = band.caption;
        line(bands);
    }
    QStringList captions;
    for (const SheetTable::Column &column : table.columns)
        captions.append(column.caption);
    line(captions);
    for (qsizetype i = 0; i < table.rows.size(); ++i) {
        if (progress)
            progress(int(i), int(table.rows.size()));
        const SheetTable::Row &row = table.rows.at(i);
        QStringList cells = row.texts;
        if (row.type == SheetTable::Row::Type::Group) {
            // The caption replaces the first cell of a group row; summaries under the other
            // columns stay.
            cells.resize(width);
            cells[0] = row.caption;
        }
        line(cells);
    }
    return "\xEF\xBB\xBF" + out.toUtf8();
}

bool CsvWriter::write(const SheetTable &table, const QString &path, QString *error,
                      const QLocale &locale, const Progress &progress)
{
    OutputFile file(path);
    // The chain stops at the first failure, so errorString() tells of that step.
    if (!file.open() || !file.write(text(table, locale, progress)) || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
