// The cost of printing a month of a plant-year: from the click on "Imprime" to the preview
// showing its first page, and each report written whole to a PDF file, against the shared
// workload's layout and PDF in the same run, so the ratios hold on a noisy machine.
#include "BenchmarkReport.h"
#include "Database.h"
#include "DateEdit.h"
#include "HostDatabase.h"
#include "PageControl.h"
#include "Query.h"
#include "RadioGroup.h"
#include "Report.h"
#include "ReportPainter.h"
#include "ReportViewer.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"
#include "TF_Preview.h"
#include "WorkloadPipeline.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include <sys/resource.h>

#include <algorithm>
#include <functional>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// From the click until the preview has painted its first page; then it is closed.
double clickToFirstPage(TF_ConsultaEntradaProducaoDesossa &screen)
{
    QElapsedTimer timer;
    double elapsed = 0;
    QTimer::singleShot(0, &screen, [&] {
        auto *preview = qobject_cast<TF_Preview *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        QElapsedTimer patience;
        patience.start();
        while (preview->ppViewer1->pageCount() == 0 && patience.elapsed() < 60000)
            QApplication::processEvents();
        QApplication::processEvents(); // the first page is painted
        elapsed = timer.nsecsElapsed() / 1e9;
        preview->close();
    });
    timer.start();
    screen.b_imprime->click();
    return elapsed;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        out << "usage: bench_printing PLANT_YEAR_DB LAST_DAY(yyyy-mm-dd) [RUNS] [USER]\n"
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
    const QString pdf = QDir::temp().filePath(QStringLiteral("desossa-printing-bench.pdf"));

    const QVector<Row> workloadRows = makeRows();
    WorkloadPipeline workload(workloadRows);
    Report yardstick(&workload);
    BenchmarkReport::build(yardstick);
    const auto layoutAndPdf = [&pdf](Report &report) {
        return seconds([&] { ReportPainter::writePdf(report.layout(), pdf); });
    };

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
        Report &report = *screen.reportOfTab(c.tab);
        QList<double> click, whole, reference;
        int pages = 0;
        for (int run = 0; run < runs; ++run) {
            reference.append(layoutAndPdf(yardstick));
            click.append(clickToFirstPage(screen));
            whole.append(layoutAndPdf(report));
            pages = report.layout().pageCount();
        }
        const double ref = median(reference);
        out << QString::fromUtf8(c.name).leftJustified(20)
            << " rows " << QString::number(report.pipeline()->rowCount()).rightJustified(6)
            << " pages " << QString::number(pages).rightJustified(5)
            << "  click to first page " << QString::number(median(click), 'f', 3) << " s ("
            << QString::number(median(click) / ref, 'f', 2) << "x)"
            << "  to PDF " << QString::number(median(whole), 'f', 3) << " s ("
            << QString::number(median(whole) / ref, 'f', 2) << "x)"
            << "  yardstick " << QString::number(ref, 'f', 3) << " s\n";
        out.flush();
    }
    out << "peak memory " << QString::number(peakMiB(), 'f', 1) << " MiB\n"
        << "targets: click to first page <= 1.0 s, production and entry to PDF <= 2.0 s, "
           "peak <= 150 MiB\n";
    return 0;
}
