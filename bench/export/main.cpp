// The cost of exporting a month of a plant-year: each tab's grid, after the screen's own
// search, written to an XLSX workbook and to a CSV file, with the peak memory the export takes
// beyond what the process held before it (Linux's peak resident size, reset before each).
#include "AnalyticSearches.h"
#include "BenchTiming.h"
#include "DataGrid.h"
#include "GridExport.h"
#include "PlantYearSession.h"
#include "SheetTable.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// A line of /proc/self/status, in MiB.
double statusMiB(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Starts the peak resident size again from the present size.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    PlantYearSession session;
    if (!session.open(args,
                      QStringLiteral("bench_export PLANT_YEAR_DB LAST_DAY(yyyy-mm-dd) [RUNS] [USER]"),
                      5, out))
        return 2;
    const int runs = session.runs;
    QTemporaryDir dir;

    TF_ConsultaEntradaProducaoDesossa screen;
    AnalyticSearches::prepare(screen, session, out);
    for (const AnalyticSearches::Search &c : AnalyticSearches::all()) {
        AnalyticSearches::run(screen, c);
        const DataGrid &grid = *screen.dateGrids().at(c.tab);
        for (const GridExport::Format format : {GridExport::Format::Xlsx, GridExport::Format::Csv}) {
            const bool xlsx = format == GridExport::Format::Xlsx;
            const QString path = dir.filePath(xlsx ? QStringLiteral("tab.xlsx") : QStringLiteral("tab.csv"));
            resetPeak();
            const double before = statusMiB("VmRSS");
            QList<double> times;
            for (int run = 0; run < runs; ++run) {
                QElapsedTimer timer;
                timer.start();
                GridExport::write(grid, path, format);
                times.append(timer.nsecsElapsed() / 1e9);
            }
            out << QString::fromUtf8(c.name).leftJustified(20) << (xlsx ? " XLSX" : " CSV ")
                << " rows " << QString::number(grid.model()->rowCount()).rightJustified(6)
                << " columns " << QString::number(GridExport::table(grid).columns.size()).rightJustified(3)
                << "  " << QString::number(BenchTiming::median(times), 'f', 3) << " s"
                << "  file " << QString::number(QFileInfo(path).size() / 1048576.0, 'f', 1) << " MiB"
                << "  memory " << QString::number(statusMiB("VmHWM") - before, 'f', 1)
                << " MiB over the screen's " << QString::number(before, 'f', 1) << " MiB\n";
            out.flush();
        }
    }
    out << "process peak " << QString::number(BenchTiming::peakMiB(), 'f', 1) << " MiB\n";
    return 0;
}
