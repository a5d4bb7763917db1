/*
 * Builds an XLSX workbook from a SheetTable with libxlsxwriter. XlsxWriter::write() opens the
 * destination, lets a Book fill and pack a temporary file, then copies that file over in chunks
 * and commits it. Inside Book the titles come first and the rows after them, both moving the
 * shared row cursor m_row, while the first failing status is kept and reported at the end. Packing
 * runs on a pool thread, and the calling thread polls it so that the progress callback can still
 * stop the work by throwing.
 */
#include "XlsxWriter.h"

#include "NumberPattern.h"
#include "OutputFile.h"
#include "SheetNumberFormat.h"
#include "SheetTable.h"
#include "ValueKind.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryFile>
#include <QThreadPool>

#include <xlsxwriter.h>

#include <cerrno>
#include <memory>
#include <utility>
#include <system_error>

namespace {

// The most characters an XLSX cell holds; the library refuses a longer string, so text() cuts to
// this length first.
constexpr int MaximumText = 32767;

// Letters count in base 26 without a zero digit, hence the n - 1 in each step. Column 0 gives "A";
// column 27 starts at n = 28, gives "B", goes on with n = 1 and ends as "AB".
QString columnName(int column)
{
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// A spreadsheet date is a count of days with the time as a fraction: 1 January 2025 at 18:00 is
// 45658.75. Counting from 30 December 1899 agrees with Excel from 1 March 1900 on, because Excel
// counts a 29 February 1900 that did not exist.
double serial(const QDateTime &moment)
{
    static const QDate epoch(1899, 12, 30);
    return double(epoch.daysTo(moment.date())) + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

// A sheet's name has at most 31 characters and none of []:*?/\; a longer one loses its last
// parts ("Reprocesso_01-06-2025_30-06-2025" becomes "Reprocesso_01-06-2025").
QString sheetName(const QString &name)
{
    constexpr int Longest = 31;
    QString clean;
    for (const QChar c : name)
        clean += QStringLiteral("[]:*?/\\").contains(c) ? QLatin1Char('_') : c;
    // Forbidden characters have become underscores by now, so they are cutting points too. The
    // test for > 0 keeps a name whose one underscore comes first from being cut to nothing; such a
    // name falls to the plain cut below.
    while (clean.size() > Longest && clean.lastIndexOf(QLatin1Char('_')) > 0)
        clean.truncate(clean.lastIndexOf(QLatin1Char('_')));
    clean.truncate(Longest);
    return clean.isEmpty() ? QCoreApplication::translate("XlsxWriter", "Planilha") : clean;
}

// Packing a long sheet into its file takes about as long as writing its rows; it runs beside
// the writer, which goes on hearing whether to stop and need not wait for it when told to.
struct Packing
{
    // Guards `done` and `abandoned` together, so that the writer and the packing task agree on
    // which of them removes the file.
    QMutex lock;
    // Released once the results are stored; acquiring it lets the writer read `status` and
    // `systemError` without the lock.
    QSemaphore finished;
    bool done = false;
    bool abandoned = false;
    lxw_error status = LXW_NO_ERROR;
    int systemError = 0;
    // A copy of the name, since the QTemporaryFile may be gone by the time an abandoned packing
    // ends.
    QString path;
};

// Fills one workbook and hands it over for packing. It keeps references to the table and the
// progress callback, which must outlive it, and write() may run once per Book because it gives the
// workbook away.
class Book
{
public:
    Book(const SheetTable &table, const QString &path, const XlsxWriter::Progress &progress)
        : m_table(table)
        , m_progress(progress)
    {
        const QByteArray temporary = QDir::tempPath().toLocal8Bit();
        // Zeroed options leave the library's constant-memory mode off: cells stay in memory until
        // workbook_close(), which is where the file gets written.
        lxw_workbook_options options{};
        options.tmpdir = const_cast<char *>(temporary.constData());
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (m_book)
            m_sheet = workbook_add_worksheet(m_book, sheetName(table.name).toUtf8().constData());
    }
    // A book stopped half-way is dropped unwritten: writing it out would take as long as
    // finishing it.
    ~Book()
    {
        // Null once write() has handed the workbook to the packing task, which then frees it
        // through workbook_close().
        if (m_book)
            lxw_workbook_free(m_book);
    }

    // The status of the last step that failed, LXW_NO_ERROR when none did; `systemError`
    // takes the system's error number when the file could not be written.
    // `made` is the file the book is packed into; when the writer is stopped while it is packed
    // the packing goes on beside, and the file goes once it is packed.
    lxw_error write(int *systemError, QTemporaryFile &made)
    {
        // Covers both a workbook and a worksheet that could not be made; m_sheet is null in either
        // case.
        if (!m_sheet)
            return LXW_ERROR_MEMORY_MALLOC_FAILED;
        m_groupCaption = workbook_add_format(m_book);
        format_set_bold(m_groupCaption);
        writeTitles();
        writeRows();
        // Shared between this call and the task, because the task outlives the call when the
        // progress callback throws.
        auto packing = std::make_shared<Packing>();
        packing->path = made.fileName();
        // Ownership moves into the task here. m_book must be null from now on, or the destructor
        // would free a workbook that is being packed.
        QThreadPool::globalInstance()->start([book = std::exchange(m_book, nullptr), packing] {
            // Cleared so that an error number left by some earlier call is not taken for this
            // one's.
            errno = 0;
            const lxw_error status = workbook_close(book);
            // Read before anything else runs, as taking the lock could change errno.
            const int error = errno;
            const QMutexLocker locked(&packing->lock);
            packing->status = status;
            packing->systemError = error;
            packing->done = true;
            // The writer has left and turned off the temporary file's own removal, so the task
            // removes it.
            if (packing->abandoned)
                QFile::remove(packing->path);
            packing->finished.release();
        });
        const int rows = int(m_table.rows.size());
        // Waits in steps of 20 ms and reports all rows as done between them, which gives the
        // callback a chance to throw while the packing runs.
        while (!packing->finished.tryAcquire(1, 20)) {
            try {
                if (m_progress)
                    m_progress(rows, rows);
            } catch (...) {
                const QMutexLocker locked(&packing->lock);
                // If packing is still going, removing the file passes to the task; if it has just
                // ended, the QTemporaryFile removes it as usual. The lock rules out both sides
                // leaving it to the other.
                if (!packing->done) {
                    packing->abandoned = true;
                    made.setAutoRemove(false);
                }
                throw;
            }
        }
        const lxw_error status = packing->status;
        // errno has a meaning just for the file and zip errors, which stand together in the
        // library's enumeration, and it is passed on when no earlier step failed.
        const bool fileError =
            status >= LXW_ERROR_CREATING_XLSX_FILE && status <= LXW_ERROR_ZIP_CLOSE;
        *systemError = fileError && m_status == LXW_NO_ERROR ? packing->systemError : 0;
        // A failure while filling the sheet came first, so it goes before the result of packing.
        return m_status != LXW_NO_ERROR ? m_status : status;
    }

private:
    // Keeps the first failure and lets the writing go on; write() returns it at the end.
    void check(lxw_error status)
    {
        if (status != LXW_NO_ERROR && m_status == LXW_NO_ERROR)
            m_status = status;
    }

    // Formats are shared between cells, one for each pair of code and weight; the last letter of
    // the key tells bold from normal. No code and no bold gives a null format, the cell's default,
    // and that null is cached as well.
    lxw_format *format(const QString &code, bool bold)
    {
        const QString key = code + QLatin1Char(bold ? 'b' : 'n');
        auto it = m_formats.find(key);
        if (it == m_formats.end()) {
            lxw_format *made = nullptr;
            if (!code.isEmpty() || bold) {
                made = workbook_add_format(m_book);
                if (!code.isEmpty())
                    format_set_num_format(made, code.toUtf8().constData());
                if (bold)
                    format_set_bold(made);
            }
            it = m_formats.insert(key, made);
        }
        return *it;
    }

    // One bold, bordered, shaded format for each horizontal alignment. Anything but centred or
    // right gets no explicit alignment.
    lxw_format *titleFormat(Qt::Alignment alignment)
    {
        const int key = int(alignment & Qt::AlignHorizontal_Mask);
        auto it = m_titles.find(key);
        if (it == m_titles.end()) {
            lxw_format *made = workbook_add_format(m_book);
            format_set_bold(made);
            format_set_border(made, LXW_BORDER_THIN);
            format_set_bg_color(made, 0xE8E8E8);
            if (alignment & Qt::AlignHCenter)
                format_set_align(made, LXW_ALIGN_CENTER);
            else if (alignment & Qt::AlignRight)
                format_set_align(made, LXW_ALIGN_RIGHT);
            it = m_titles.insert(key, made);
        }
        return *it;
    }

    void text(lxw_row_t row, lxw_col_t column, const QString &value, lxw_format *format)
    {
        if (!value.isEmpty())
            check(worksheet_write_string(m_sheet, row, column,
                                         value.left(MaximumText).toUtf8().constData(), format));
    }

    // Sets the widths, then writes the bands, if there are any, in row 0 and the captions below
    // them. It leaves m_row at the first data row: 2 with bands, 1 without.
    void writeTitles()
    {
        const QList<SheetTable::Column> &columns = m_table.columns;
        for (int c = 0; c < columns.size(); ++c)
            check(worksheet_set_column_pixels(m_sheet, lxw_col_t(c), lxw_col_t(c),
                                              uint32_t(columns.at(c).width), nullptr));
        if (!m_table.bands.isEmpty()) {
            lxw_format *band = titleFormat(Qt::AlignHCenter);
            for (const SheetTable::Band &b : m_table.bands) {
                const QByteArray caption = b.caption.toUtf8();
                // The library refuses to merge a single cell, so a band over one column is written
                // as a plain string. A band from column 2 over 3 columns merges columns 2 to 4.
                if (b.columnCount > 1)
                    check(worksheet_merge_range(m_sheet, 0, lxw_col_t(b.firstColumn), 0,
                                                lxw_col_t(b.firstColumn + b.columnCount - 1),
                                                caption.constData(), band));
                else
                    check(worksheet_write_string(m_sheet, 0, lxw_col_t(b.firstColumn),
                                                 caption.constData(), band));
            }
            m_row = 1;
        }
        for (int c = 0; c < columns.size(); ++c) {
            const SheetTable::Column &column = columns.at(c);
            check(worksheet_write_string(m_sheet, m_row, lxw_col_t(c),
                                         column.caption.toUtf8().constData(),
                                         titleFormat(column.captionAlignment)));
        }
        ++m_row;
        // Freezes the rows above m_row, so the titles stay in view while the data scrolls.
        worksheet_freeze_panes(m_sheet, m_row, 0);
    }

    // Writes the rows in table order, with `i` and m_row advancing together. Summaries refer to
    // sheet rows, so this relies on each table row taking exactly one sheet row.
    void writeRows()
    {
        const lxw_row_t first = m_row;
        const QList<SheetTable::Row> &rows = m_table.rows;
        bool grouped = false;
        // The summaries of a group row cover the detail rows up to the next group or footer.
        const auto endOfGroup = [&rows](qsizetype at) {
            qsizetype end = at + 1;
            while (end < rows.size() && rows.at(end).type == SheetTable::Row::Type::Detail)
                ++end;
            return end;
        };
        for (qsizetype i = 0; i < rows.size(); ++i, ++m_row) {
            // Called before the row is written; if it throws, the Book is destroyed with its
            // workbook unwritten.
            if (m_progress)
                m_progress(int(i), int(rows.size()));
            const SheetTable::Row &row = rows.at(i);
            switch (row.type) {
            case SheetTable::Row::Type::Detail:
                writeDetail(row, grouped);
                break;
            case SheetTable::Row::Type::Group: {
                grouped = true;
                lxw_row_col_options options{};
                // This marks the group row as collapsed; the detail rows are hidden by their own
                // `hidden` flag in writeDetail().
                options.collapsed = row.collapsed;
                check(worksheet_set_row_opt(m_sheet, m_row, LXW_DEF_ROW_HEIGHT, nullptr, &options));
                // With the group in sheet row 5 and three details after it, the last is row 8. A
                // group without details gets last = m_row, below the first row m_row + 1, and so
                // no formula.
                const lxw_row_t last = lxw_row_t(m_row + (endOfGroup(i) - i - 1));
                writeSummaries(row, m_row + 1, last, true);
                text(m_row, 0, row.caption, m_groupCaption);
                break;
            }
            case SheetTable::Row::Type::Footer:
                // The range takes in the group rows too, but SUBTOTAL skips cells that hold a
                // SUBTOTAL themselves, so nothing is summed twice. m_row is at least 1 after the
                // titles, so m_row - 1 cannot wrap around.
                writeSummaries(row, first, m_row - 1, false);
                break;
            }
        }
        // The first LXW_FALSE puts the outline symbols above the details, where the group rows
        // stand.
        if (grouped)
            worksheet_outline_settings(m_sheet, LXW_TRUE, LXW_FALSE, LXW_TRUE, LXW_FALSE);
    }

    void writeDetail(const SheetTable::Row &row, bool grouped)
    {
        // Details get outline level 1 once a group has been met; rows before the first group stay
        // outside the outline.
        if (grouped) {
            lxw_row_col_options options{};
            options.level = 1;
            options.hidden = row.hidden;
            check(worksheet_set_row_opt(m_sheet, m_row, LXW_DEF_ROW_HEIGHT, nullptr, &options));
        }
        // Stops at the shorter of the two lists, as pattern() and numberCode() need a column that
        // exists.
        for (int c = 0; c < row.values.size() && c < m_table.columns.size(); ++c) {
            const QVariant &value = row.values.at(c);
            const lxw_col_t column = lxw_col_t(c);
            if (value.isNull())
                continue;
            if (ValueKind::isNumber(value)) {
                // The number is stored rounded as it is shown, so the spreadsheet's sums add up
                // the figures the reader sees: 23.6635 under three decimals is stored as 23.664.
                check(worksheet_write_number(m_sheet, m_row, column,
                                             pattern(c).shownValue(value.toDouble()),
                                             format(numberCode(c), false)));
            } else if (ValueKind::isDate(value)) {
                const QDateTime moment = value.typeId() == QMetaType::QDate
                    ? value.toDate().startOfDay()
                    : value.toDateTime();
                // A moment at midnight is shown as a date alone.
                const bool withTime = moment.time() != QTime(0, 0);
                check(worksheet_write_number(
                    m_sheet, m_row, column, serial(moment),
                    format(SheetNumberFormat::fromDateFormat(m_table.dateFormat, withTime), false)));
            } else {
                text(m_row, column, value.toString(), nullptr);
            }
        }
    }

    // Writes the summaries of one group or footer row into m_row. The values come from the row
    // itself, and the formulas cover the sheet rows `first` to `last`, counted from 0 and both
    // included.
    void writeSummaries(const SheetTable::Row &row, lxw_row_t first, lxw_row_t last, bool group)
    {
        for (const SheetTable::Summary &summary : m_table.summaries) {
            // A group's caption stands in its first column, whatever is summed there.
            if (group && summary.column == 0)
                continue;
            const QVariant result = row.values.value(summary.column);
            const double shown = NumberPattern(summary.pattern).shownValue(result.toDouble());
            lxw_format *cellFormat = format(SheetNumberFormat::fromPattern(summary.pattern), true);
            const lxw_col_t column = lxw_col_t(summary.column);
            const QByteArray formula = summaryFormula(summary, first, last).toUtf8();
            if (formula.isEmpty()) {
                // Nothing to sum: the result alone, as the grid shows it.
                if (!result.isNull())
                    check(worksheet_write_number(m_sheet, m_row, column, shown, cellFormat));
            } else if (result.isNull()) {
                // The empty string is the formula's stored result, so a missing value does not
                // show as 0 before a recalculation.
                check(worksheet_write_formula_str(m_sheet, m_row, column, formula.constData(),
                                                  cellFormat, ""));
            } else {
                check(worksheet_write_formula_num(m_sheet, m_row, column, formula.constData(),
                                                  cellFormat, shown));
            }
        }
    }

    // The formula of a summary over the rows from `first` to `last`, so that a filter in the
    // spreadsheet keeps it right; a ratio is empty where its denominator sums to zero, as in
    // the grid. No formula when there is no row, or a ratio's columns are not in the sheet.
    static QString summaryFormula(const SheetTable::Summary &summary, lxw_row_t first,
                                  lxw_row_t last)
    {
        if (last < first)
            return {};
        // Rows count from 0 here and from 1 in a formula: rows 5 to 8 of column 2 give
        // "SUBTOTAL(9,C6:C9)". Functions 9 (sum) and 3 (count of non-empty cells) leave out rows
        // hidden by a filter but keep those hidden by hand.
        const auto subtotal = [first, last](int function, int column) {
            return QStringLiteral("SUBTOTAL(%1,%2%3:%2%4)")
                .arg(function)
                .arg(columnName(column))
                .arg(first + 1)
                .arg(last + 1);
        };
        switch (summary.kind) {
        case SheetTable::Kind::Sum:
            return QLatin1Char('=') + subtotal(9, summary.column);
        case SheetTable::Kind::Count:
            return QLatin1Char('=') + subtotal(3, summary.column);
        case SheetTable::Kind::Ratio:
            break;
        }
        if (summary.numerator < 0 || summary.denominator < 0)
            return {};
        const QString over = subtotal(9, summary.denominator);
        QString ratio = subtotal(9, summary.numerator) + QLatin1Char('/') + over;
        // Formulas in the file take '.' as the decimal point whatever the user's language, hence
        // the C locale.
        if (summary.factor != 1)
            ratio += QLatin1Char('*') + NumberPattern().format(summary.factor, QLocale::c());
        // With numerator column 1, denominator column 2, factor 100 and rows 5 to 8 this gives
        // =IF(SUBTOTAL(9,C6:C9)=0,"",SUBTOTAL(9,B6:B9)/SUBTOTAL(9,C6:C9)*100).
        return QStringLiteral("=IF(%1=0,\"\",%2)").arg(over, ratio);
    }

    // Parses a column's pattern once for all its rows. The reference points into the hash, so use
    // it before another column is looked up.
    const NumberPattern &pattern(int column)
    {
        auto it = m_patterns.find(column);
        if (it == m_patterns.end())
            it = m_patterns.insert(column, NumberPattern(m_table.columns.at(column).numberPattern));
        return *it;
    }

    QString numberCode(int column)
    {
        auto it = m_numberCodes.find(column);
        if (it == m_numberCodes.end())
            it = m_numberCodes.insert(
                column, SheetNumberFormat::fromPattern(m_table.columns.at(column).numberPattern));
        return *it;
    }

    const SheetTable &m_table;
    const XlsxWriter::Progress &m_progress;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_groupCaption = nullptr;
    // The workbook owns the formats; these hashes just point to them, so they are of no use once
    // the workbook is handed over.
    QHash<QString, lxw_format *> m_formats;
    QHash<int, lxw_format *> m_titles;
    QHash<int, QString> m_numberCodes;
    QHash<int, NumberPattern> m_patterns;
    // The sheet row being written, counted from 0.
    lxw_row_t m_row = 0;
    lxw_error m_status = LXW_NO_ERROR;
};

} // namespace

bool XlsxWriter::write(const SheetTable &table, const QString &path, QString *error,
                       const Progress &progress)
{
    OutputFile file(path);
    // Returns false so that a failing step can report and return in one statement; `error` may be
    // null.
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Opened before the long work, so a destination that cannot be written fails at once.
    if (!file.open())
        return fail(file.errorString());
    // The workbook is made in the temporary folder, where the spreadsheet library keeps its
    // scratch files, then copied into place: a full disk where the file goes is met by our own
    // checked writes, never by the library's.
    QTemporaryFile made(QDir(QDir::tempPath()).filePath(QStringLiteral("desossa-XXXXXX.xlsx")));
    if (!made.open())
        return fail(OutputFile::reason(made.errorString()));
    // Opening gave the file its unique name; it is closed so that the library can write to it by
    // that name.
    made.close();
    lxw_error status = LXW_NO_ERROR;
    int systemError = 0;
    {
        Book book(table, made.fileName(), progress);
        status = book.write(&systemError, made);
    }
    // A system error number gives the more exact reason; without one the library's own message is
    // used.
    if (status != LXW_NO_ERROR)
        return fail(systemError != 0 ? OutputFile::reason(QString::fromStdString(
                        std::generic_category().message(systemError)))
                                     : QString::fromUtf8(lxw_strerror(status)));
    if (!made.open())
        return fail(OutputFile::reason(made.errorString()));
    // The last chance to stop before the file is replaced.
    if (progress)
        progress(int(table.rows.size()), int(table.rows.size()));
    while (!made.atEnd()) {
        const QByteArray chunk = made.read(1 << 20);
        // Nothing read before the end means that reading failed; without this test the loop would
        // not end.
        if (chunk.isEmpty())
            return fail(OutputFile::reason(made.errorString()));
        if (!file.write(chunk))
            return fail(file.errorString());
    }
    // Reached once the whole copy has been written; each failure above returns without committing.
    return file.commit() || fail(file.errorString());
}
