// The cost of exporting a month of a plant-year: each tab's grid, after the screen's own
// search, written to an XLSX workbook and to a CSV file, with the peak memory the export takes
// beyond what the process held before it (Linux's peak resident size, reset before each).
#include "DataGrid.h"
#include "Database.h"
#include "DateEdit.h"
#include "GridExport.h"
#include "HostDatabase.h"
#include "PageControl.h"
#include "RadioGroup.h"
#include "SheetTable.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>

#include <sys/resource.h>

#include <algorithm>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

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
    if (args.size() < 3) {
        out << "usage: bench_export PLANT_YEAR_DB LAST_DAY(yyyy-mm-dd) [RUNS] [USER]\n"
               "make the database with: bench_plantyear --keep PLANT_YEAR_DB\n";
        return 2;
    }
    const QDate lastDay = QDate::fromString(args.at(2), Qt::ISODate);
    const QDate firstDay = lastDay.addMonths(-1).addDays(1);
    const int runs = args.size() > 3 ? std::max(1, args.at(3).toInt()) : 5;
    hostdb::HostDatabase::registerDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(hostdb::HostDatabase::driverName());
    db.setDatabaseName(args.at(1));
    db.setUserName(args.size() > 4 ? args.at(4) : QStringLiteral("DESOSSA"));
    if (!db.open()) {
        out << db.lastError().text() << '\n';
        return 1;
    }
    Database database;
    database.setAliasName(QStringLiteral("Data_Base"));
    database.setHandle(&db);
    QTemporaryDir dir;

    TF_ConsultaEntradaProducaoDesossa screen;
    screen.show();
    screen.dtDataInicial->setDate(firstDay);
    screen.dtDataFinal->setDate(lastDay);
    screen.cxRadioGroup1->setItemIndex(0);
    out << "period " << firstDay.toString(Qt::ISODate) << " to " << lastDay.toString(Qt::ISODate)
        << ", analytic, every company, site and line; median of " << runs << " runs\n";

    struct Case {
        const char *name;
        int tab;
        bool weighings;
    };
    const Case cases[] = {{"Entrada", 0, false}, {"Entrada peso a peso", 0, true},
                          {"Produção", 1, false}, {"Reprocesso", 2, false},
                          {"Reimpressão", 3, false}};
    for (const Case &c : cases) {
        screen.pgCtrl->setCurrentIndex(c.tab);
        screen.cbEntradaAnaliticaPeso->setChecked(c.weighings);
        screen.B_Localiza->click();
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
                << "  " << QString::number(median(times), 'f', 3) << " s"
                << "  file " << QString::number(QFileInfo(path).size() / 1048576.0, 'f', 1) << " MiB"
                << "  memory " << QString::number(statusMiB("VmHWM") - before, 'f', 1)
                << " MiB over the screen's " << QString::number(before, 'f', 1) << " MiB\n";
            out.flush();
        }
    }
    out << "process peak " << QString::number(peakMiB(), 'f', 1) << " MiB\n";
    return 0;
}
