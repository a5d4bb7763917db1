#include "GridExport.h"

#include "CsvWriter.h"
#include "DataGrid.h"
#include "Error.h"
#include "GridSheet.h"
#include "OutputFile.h"
#include "ProgressWindow.h"
#include "SheetTable.h"
#include "XlsxWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStandardPaths>

#include <cmath>
#include <functional>

namespace {

QString xlsxFilter()
{
    return QCoreApplication::translate("GridExport", "Pasta de trabalho XLSX (*.xlsx)");
}

QString csvFilter()
{
    return QCoreApplication::translate("GridExport", "Texto separado (*.csv)");
}

// The export's stages on the progress bar, in proportion to their times on a year's weighings
// (66,000 rows: 2.8 s laid out, 1.6 s written, 2.9 s packed).
constexpr int layoutShare = 38;
constexpr int writingShare = 22;
constexpr int packingShare = 40;

} // namespace

SheetTable GridExport::table(const DataGrid &grid,
                             const std::function<void(int done, int total)> &progress)
{
    GridSheet sheet(grid);
    while (sheet.addRow()) {
        if (progress)
            progress(sheet.done(), sheet.total());
    }
    return sheet.take();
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
    ProgressWindow progress(&grid, QCoreApplication::translate("GridExport", "Exportar para planilha"),
                            QCoreApplication::translate("GridExport", "Linha"));
    const Format format = formatOf(path);
    // One bar from the first row laid out to the file in place.
    QList<ProgressWindow::Stage> stages{
        {QCoreApplication::translate("GridExport", "Linha %1 de %2"), layoutShare},
        {QCoreApplication::translate("GridExport", "Gravando a linha %1 de %2"), writingShare}};
    if (format == Format::Xlsx)
        stages.append({QCoreApplication::translate("GridExport", "Compactando a planilha"), packingShare});
    progress.setStages(stages);
    // Laid out here, where the grid lives, a row at a time so the window goes on painting.
    SheetTable sheet = table(grid, progress.callback());
    const auto release = qScopeGuard([&sheet] { GridSheet::letGo(std::move(sheet)); });
    progress.enterStage(1);
    progress.runAside([&](const ProgressWindow::Progress &step) {
        QElapsedTimer writing;
        writing.start();
        QElapsedTimer packing;
        double expected = 1;
        write(sheet, path, format, [&](int done, int total) {
            if (done < total) {
                step(done, total);
                return;
            }
            // The packing counts nothing of its own: it is judged by the writing's time, and
            // draws near its end without reaching it until the file is in place.
            if (!packing.isValid()) {
                progress.enterStage(2);
                packing.start();
                expected = qMax(1.0, double(writing.elapsed()) * packingShare / writingShare);
            }
            const double part = 1 - std::exp(-double(packing.elapsed()) / expected);
            step(int(part * 1000), 1000);
        });
    });
}

void GridExport::ask(DataGrid &grid)
{
    // The folder of the last export, for the rest of the session.
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = grid.exportName().isEmpty() ? QCoreApplication::translate("GridExport", "Planilha") : grid.exportName();
    QString filter = xlsxFilter();
    QString path = QFileDialog::getSaveFileName(&grid, QCoreApplication::translate("GridExport", "Exportar para planilha"),
                                                QDir(folder).filePath(name + QStringLiteral(".xlsx")),
                                                xlsxFilter() + QStringLiteral(";;") + csvFilter(),
                                                &filter);
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("xlsx") && suffix != QLatin1String("csv"))
        path += filter == csvFilter() ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    folder = QFileInfo(path).absolutePath();
    writeShowingProgress(grid, path);
    // Said without waiting for an answer: the file is there, nothing is asked.
    auto *written = new QMessageBox(QMessageBox::Information,
                                    QCoreApplication::translate("GridExport", "Exportar para planilha"),
                                    QCoreApplication::translate("GridExport", "Planilha gravada no arquivo:\n%1")
                                        .arg(QDir::toNativeSeparators(path)),
                                    QMessageBox::Ok, grid.window());
    written->setObjectName(QStringLiteral("ExportWritten"));
    written->setAttribute(Qt::WA_DeleteOnClose);
    written->setModal(false);
    written->show();
}
