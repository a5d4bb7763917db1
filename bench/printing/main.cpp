// The cost of printing a month of a plant-year: from the click on "Imprime" to the preview
// showing its first page, and each report written whole to a PDF file, against the shared
// workload's layout and PDF in the same run, so the ratios hold on a noisy machine.
#include "BenchmarkReport.h"
#include "AnalyticSearches.h"
#include "BenchTiming.h"
#include "PlantYearSession.h"
#include "Query.h"
#include "Report.h"
#include "ReportPainter.h"
#include "ReportViewer.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"
#include "TF_Preview.h"
#include "WorkloadPipeline.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

namespace {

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
    PlantYearSession session;
    if (!session.open(args,
                      QStringLiteral("bench_printing PLANT_YEAR_DB LAST_DAY(yyyy-mm-dd) [RUNS] [USER]"),
                      5, out))
        return 2;
    const int runs = session.runs;
    const QString pdf = QDir::temp().filePath(QStringLiteral("desossa-printing-bench.pdf"));

    const QVector<Row> workloadRows = makeRows();
    WorkloadPipeline workload(workloadRows);
    Report yardstick(&workload);
    BenchmarkReport::build(yardstick);
    const auto layoutAndPdf = [&pdf](Report &report) {
        return BenchTiming::seconds([&] { ReportPainter::writePdf(report.layout(), pdf); });
    };

    TF_ConsultaEntradaProducaoDesossa screen;
    AnalyticSearches::prepare(screen, session, out);
    for (const AnalyticSearches::Search &c : AnalyticSearches::all()) {
        AnalyticSearches::run(screen, c);
        Report &report = *screen.reportOfTab(c.tab);
        QList<double> click, whole, reference;
        int pages = 0;
        for (int run = 0; run < runs; ++run) {
            reference.append(layoutAndPdf(yardstick));
            click.append(clickToFirstPage(screen));
            whole.append(layoutAndPdf(report));
            pages = report.layout().pageCount();
        }
        const double ref = BenchTiming::median(reference);
        out << QString::fromUtf8(c.name).leftJustified(20)
            << " rows " << QString::number(report.pipeline()->rowCount()).rightJustified(6)
            << " pages " << QString::number(pages).rightJustified(5)
            << "  click to first page " << QString::number(BenchTiming::median(click), 'f', 3) << " s ("
            << QString::number(BenchTiming::median(click) / ref, 'f', 2) << "x)"
            << "  to PDF " << QString::number(BenchTiming::median(whole), 'f', 3) << " s ("
            << QString::number(BenchTiming::median(whole) / ref, 'f', 2) << "x)"
            << "  yardstick " << QString::number(ref, 'f', 3) << " s\n";
        out.flush();
    }
    out << "peak memory " << QString::number(BenchTiming::peakMiB(), 'f', 1) << " MiB\n"
        << "targets: click to first page <= 1.0 s, production and entry to PDF <= 2.0 s, "
           "peak <= 150 MiB\n";
    return 0;
}
