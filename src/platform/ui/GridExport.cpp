#include "GridExport.h"

#include "BandedHeaderView.h"
#include "CsvWriter.h"
#include "DataGrid.h"
#include "DateFormat.h"
#include "Error.h"
#include "Field.h"
#include "GridModel.h"
#include "GroupedRowsModel.h"
#include "OutputFile.h"
#include "ProgressWindow.h"
#include "Query.h"
#include "SheetTable.h"
#include "XlsxWriter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include <functional>
#include <numeric>

namespace {

const QString xlsxFilter = QStringLiteral("Pasta de trabalho XLSX (*.xlsx)");
const QString csvFilter = QStringLiteral("Texto separado (*.csv)");

QList<int> shownColumns(const DataGrid &grid)
{
    QList<int> shown;
    const BandedHeaderView *titles = grid.titles();
    for (int visual = 0; visual < titles->count(); ++visual) {
        const int logical = titles->logicalIndex(visual);
        if (!titles->isSectionHidden(logical))
            shown.append(logical);
    }
    return shown;
}

// A group or footer row: each summary's result and text under its column.
SheetTable::Row summaryRow(SheetTable::Row::Type type, const QList<FooterSummary> &sums,
                           const QList<int> &shown, const std::function<QVariantList(int)> &values)
{
    SheetTable::Row row;
    row.type = type;
    row.values = QVariantList(shown.size());
    row.texts = QStringList(shown.size());
    for (const FooterSummary &sum : sums) {
        const qsizetype at = shown.indexOf(sum.column());
        if (at < 0)
            continue;
        if (sum.kind() == FooterSummary::Kind::Ratio) {
            const QVariantList numerators = values(sum.numerator());
            const QVariantList denominators = values(sum.denominator());
            row.values[at] = sum.ratioValue(numerators, denominators);
            row.texts[at] = sum.ratioText(numerators, denominators);
            continue;
        }
        const QVariantList column = values(sum.column());
        row.values[at] = sum.kind() == FooterSummary::Kind::Count
            ? QVariant(double(FooterSummary::count(column)))
            : FooterSummary::sum(column);
        row.texts[at] = sum.text(column);
    }
    return row;
}

} // namespace

SheetTable GridExport::table(const DataGrid &grid)
{
    SheetTable table;
    table.name = grid.exportName();
    table.dateFormat = DateFormat::shortDate();
    const QList<int> shown = shownColumns(grid);
    const QList<GridColumn> &columns = grid.columns();
    const QList<GridBand> &bands = grid.titles()->bands();
    Query *query = grid.query();
    for (qsizetype at = 0; at < shown.size(); ++at) {
        const GridColumn &column = columns.at(shown.at(at));
        const Field *field = query ? query->findField(column.fieldName) : nullptr;
        table.columns.append({column.caption, grid.columnWidth(shown.at(at)),
                              field ? field->displayFormat() : QString(),
                              column.headerAlignment});
        // Bands span the runs of shown columns that name them, as the header draws them.
        const int band = bands.isEmpty() ? -1 : column.band;
        if (band < 0 || band >= bands.size())
            continue;
        if (at > 0 && columns.at(shown.at(at - 1)).band == band && !table.bands.isEmpty()
            && table.bands.last().firstColumn + table.bands.last().columnCount == at)
            ++table.bands.last().columnCount;
        else
            table.bands.append({bands.at(band).caption, int(at), 1});
    }
    for (const FooterSummary &sum : grid.footerSums()) {
        if (!shown.contains(sum.column()))
            continue;
        SheetTable::Summary summary{int(shown.indexOf(sum.column())), sum.pattern()};
        switch (sum.kind()) {
        case FooterSummary::Kind::Sum:
            break;
        case FooterSummary::Kind::Count:
            summary.kind = SheetTable::Kind::Count;
            break;
        case FooterSummary::Kind::Ratio:
            summary.kind = SheetTable::Kind::Ratio;
            summary.numerator = int(shown.indexOf(sum.numerator()));
            summary.denominator = int(shown.indexOf(sum.denominator()));
            summary.factor = sum.factor();
            break;
        }
        table.summaries.append(summary);
    }

    const auto *lines = qobject_cast<const GroupedRowsModel *>(grid.model());
    const QAbstractItemModel *rows = lines->sourceModel();
    const auto detail = [&](int row, bool hidden) {
        SheetTable::Row line;
        line.hidden = hidden;
        for (const int column : shown) {
            const QModelIndex cell = rows->index(row, column);
            QVariant value = cell.data(GridModel::ValueRole);
            if (columns.at(column).checkBox)
                value = QVariant(value.toInt() == 1 ? 1 : 0);
            line.values.append(value);
            line.texts.append(columns.at(column).checkBox ? value.toString()
                                                          : cell.data().toString());
        }
        table.rows.append(line);
    };
    const auto columnValues = [rows](const QList<int> &which) {
        return [rows, which](int column) {
            QVariantList values;
            values.reserve(which.size());
            for (const int row : which)
                values.append(rows->index(row, column).data(GridModel::ValueRole));
            return values;
        };
    };
    QList<int> every(rows->rowCount());
    std::iota(every.begin(), every.end(), 0);
    if (lines->groupCount() == 0) {
        for (const int row : every)
            detail(row, false);
    } else {
        QList<QList<int>> groups(lines->groupCount());
        for (const int row : every)
            groups[lines->groupOfRow(row)].append(row);
        for (int group = 0; group < groups.size(); ++group) {
            const bool expanded = lines->isGroupExpanded(group);
            SheetTable::Row line = summaryRow(SheetTable::Row::Type::Group, grid.footerSums(),
                                              shown, columnValues(groups.at(group)));
            line.collapsed = !expanded;
            line.caption = lines->index(lines->lineOfGroup(group), 0).data().toString();
            table.rows.append(line);
            for (const int row : groups.at(group))
                detail(row, !expanded);
        }
    }
    if (!table.summaries.isEmpty())
        table.rows.append(summaryRow(SheetTable::Row::Type::Footer, grid.footerSums(), shown,
                                     columnValues(every)));
    return table;
}

QString GridExport::periodName(const QString &subject, const QDate &start, const QDate &end)
{
    const QString day = QStringLiteral("dd-MM-yyyy");
    return subject + QLatin1Char('_') + start.toString(day) + QLatin1Char('_') + end.toString(day);
}

GridExport::Format GridExport::formatOf(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0
        ? Format::Csv
        : Format::Xlsx;
}

void GridExport::write(const DataGrid &grid, const QString &path, Format format,
                       const std::function<void(int done, int total)> &progress)
{
    write(table(grid), path, format, progress);
}

void GridExport::write(const SheetTable &sheet, const QString &path, Format format,
                       const std::function<void(int done, int total)> &progress)
{
    QString error;
    const bool written = format == Format::Csv
        ? CsvWriter::write(sheet, path, &error, QLocale(), progress)
        : XlsxWriter::write(sheet, path, &error, progress);
    if (!written)
        throw Error(OutputFile::notWritten(path, error));
}

void GridExport::writeShowingProgress(DataGrid &grid, const QString &path)
{
    ProgressWindow progress(&grid, QStringLiteral("Exportar para planilha"),
                            QStringLiteral("Linha"));
    const SheetTable sheet = table(grid);
    const Format format = formatOf(path);
    progress.runAside(
        [&](const ProgressWindow::Progress &step) { write(sheet, path, format, step); });
}

void GridExport::ask(DataGrid &grid)
{
    // The folder of the last export, for the rest of the session.
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = grid.exportName().isEmpty() ? QStringLiteral("Planilha") : grid.exportName();
    QString filter = xlsxFilter;
    QString path = QFileDialog::getSaveFileName(&grid, QStringLiteral("Exportar para planilha"),
                                                QDir(folder).filePath(name + QStringLiteral(".xlsx")),
                                                xlsxFilter + QStringLiteral(";;") + csvFilter,
                                                &filter);
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("xlsx") && suffix != QLatin1String("csv"))
        path += filter == csvFilter ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    folder = QFileInfo(path).absolutePath();
    writeShowingProgress(grid, path);
    // Said without waiting for an answer: the file is there, nothing is asked.
    auto *written = new QMessageBox(QMessageBox::Information,
                                    QStringLiteral("Exportar para planilha"),
                                    QStringLiteral("Planilha gravada no arquivo:\n%1")
                                        .arg(QDir::toNativeSeparators(path)),
                                    QMessageBox::Ok, grid.window());
    written->setObjectName(QStringLiteral("ExportWritten"));
    written->setAttribute(Qt::WA_DeleteOnClose);
    written->setModal(false);
    written->show();
}
