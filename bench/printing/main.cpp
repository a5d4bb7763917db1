// The cost of printing a month of a plant-year: from the click on "Imprime" to the preview
// showing its first page, and each report written whole to a PDF file, against the shared
// workload's layout and PDF in the same run, so the ratios hold on a noisy machine. Then
// finding a text in the preview of the workload grown past a thousand pages.
#include "BenchmarkReport.h"
#include "AnalyticSearches.h"
#include "BenchTiming.h"
#include "ModalAnswer.h"
#include "PlantYearSession.h"
#include "Query.h"
#include "Report.h"
#include "ReportFindBar.h"
#include "ReportPainter.h"
#include "ReportViewer.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"
#include "TF_Preview.h"
#include "WorkloadPipeline.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTextStream>
#include <QToolButton>

namespace {

// Its wait cursor gone after its first showing.
bool pagesCounted(QWidget *modal)
{
    auto *preview = qobject_cast<TF_Preview *>(modal);
    return preview && preview->Executed;
}

// From the click until the preview has painted its first page; then it is closed.
double clickToFirstPage(TF_ConsultaEntradaProducaoDesossa &screen)
{
    QElapsedTimer timer;
    double elapsed = 0;
    const ModalAnswer answer(pagesCounted, [&](QWidget *preview) {
        QApplication::processEvents(); // the first page is painted
        elapsed = timer.nsecsElapsed() / 1e9;
        preview->close();
    });
    timer.start();
    screen.b_imprime->click();
    return elapsed;
}

struct FindTimes {
    double opened = 0;   // from showing the preview until its first page and thumbnails show
    double firstHit = 0; // from Enter until the hit is on the screen
    double whole = 0;    // until every page is read and the count is whole
    int page = 0;
    QString count;
};

void processEventsFor(double seconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.nsecsElapsed() < seconds * 1e9)
        QApplication::processEvents();
}

// Ctrl+F in a preview just opened, the text typed over `typing` seconds, then Enter.
FindTimes find(Report &report, const QString &text, double typing)
{
    TF_Preview preview;
    FindTimes times;
    QElapsedTimer opening;
    const ModalAnswer answer(pagesCounted, [&](QWidget *) {
        QApplication::processEvents();
        times.opened = opening.nsecsElapsed() / 1e9;
        ReportFindBar *bar = preview.FindBar;
        bar->open();
        processEventsFor(typing);
        bar->E_Localizar->setText(text);
        const ReportSearch &search = bar->search();
        QElapsedTimer timer;
        timer.start();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(bar->E_Localizar, &enter);
        while (search.currentIndex() < 0 && !search.isFinished())
            QApplication::processEvents();
        QApplication::processEvents(); // the page turned to is painted
        times.firstHit = timer.nsecsElapsed() / 1e9;
        times.page = preview.ppViewer1->currentPage();
        while (!search.isFinished())
            QApplication::processEvents();
        times.whole = timer.nsecsElapsed() / 1e9;
        times.count = bar->L_Ocorrencias->text();
        preview.close();
    });
    opening.start();
    preview.Execute(&report);
    return times;
}

// The workload's report, grown to a thousand pages and more, in the preview; each text is
// found from the first page, typed at once and typed over a second.
void findInAThousandPages(QTextStream &out, int runs)
{
    QVector<Row> rows = makeRows();
    int pages = 0;
    while (pages < 1000) {
        WorkloadPipeline sample(rows);
        Report sized(&sample);
        BenchmarkReport::build(sized);
        pages = sized.layout().pageCount();
        if (pages < 1000)
            rows = makeRows(int(rows.size() * (1000.0 / pages) * 1.02));
    }
    WorkloadPipeline workload(rows);
    Report report(&workload);
    BenchmarkReport::build(report);
    out << "find in the preview: " << pages << " pages (" << rows.size()
        << " rows of the workload), from page 1; median of " << runs << " runs\n";

    const QStringList texts{
        QStringLiteral("F07-P0"),       // a product code, on the first pages
        QStringLiteral("Family 12"),    // a group heading, a few pages in
        QStringLiteral("Page 990 of"),  // a footer near the end
        QStringLiteral("não impresso"), // nowhere: every page is read
    };
    QList<double> opened;
    for (const QString &text : texts) {
        for (const double typing : {0.0, 1.0}) {
            QList<double> first, whole;
            FindTimes times;
            for (int run = 0; run < runs; ++run) {
                times = find(report, text, typing);
                opened.append(times.opened);
                first.append(times.firstHit);
                whole.append(times.whole);
            }
            out << "  " << ('"' + text + '"').leftJustified(15)
                << (typing > 0 ? " typed over 1 s" : " typed at once ")
                << "  first hit on screen " << QString::number(BenchTiming::median(first), 'f', 3)
                << " s (page " << times.page << ")  every page read "
                << QString::number(BenchTiming::median(whole), 'f', 3) << " s  \""
                << times.count << "\"\n";
            out.flush();
        }
    }
    out << "  preview shown with its first page and thumbnails "
        << QString::number(BenchTiming::median(opened), 'f', 3) << " s\n"
        << "target: first hit on screen <= 0.5 s\n";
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
    out.flush();
    findInAThousandPages(out, runs);
    out << "peak memory with the find " << QString::number(BenchTiming::peakMiB(), 'f', 1)
        << " MiB\n";
    return 0;
}
