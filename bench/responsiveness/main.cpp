// How the window behaves through a plant-year's long actions: a year's searches, a tab change,
// the yield window, the entry report to PDF and its export to XLSX. Each action runs bare
// (nobody watching: statements on the window's thread, no progress window) and as the user meets
// it, in turn, RUNS times each, and once more with Esc pressed half-way. Per action: the longest
// gap between two turns of the window's event loop, the time until it showed it was busy, the
// time from Esc to idle, the peak memory so far, and the median total against the median bare.
#include "Application.h"
#include "BenchTiming.h"
#include "Cancelled.h"
#include "DataGrid.h"
#include "DateEdit.h"
#include "GridExport.h"
#include "LayoutProgress.h"
#include "LoopWatch.h"
#include "PageControl.h"
#include "PlantYearSession.h"
#include "ProgressWindow.h"
#include "Query.h"
#include "RadioGroup.h"
#include "Report.h"
#include "ReportPainter.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"
#include "TF_RendimentoDesossa.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>

namespace {

constexpr double stallTarget = 100;
constexpr double busyTarget = 300;
constexpr double escTarget = 250;
constexpr double ratioTarget = 1.10;

struct Action {
    const char *name;
    std::function<void()> prepare; // puts the screen where the action starts, untimed
    std::function<void()> work;    // as the user meets it
    std::function<void()> bare;    // the same work with nobody watching
};

// Nobody watching: statements run on the calling thread, as on the command line.
void unattended(const std::function<void()> &work)
{
    Application::instance().setUnattended(true);
    work();
    Application::instance().setUnattended(false);
}

// A cancelled action ends as the window's dispatch would end it: quietly.
void quietly(const std::function<void()> &work)
{
    try {
        work();
    } catch (const Cancelled &) {
    }
}

QString ms(double value)
{
    return value < 0 ? QStringLiteral("-") : QString::number(value, 'f', 0);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    PlantYearSession session;
    if (!session.open(app.arguments(),
                      QStringLiteral("bench_responsiveness PLANT_YEAR_DB LAST_DAY(yyyy-mm-dd) [RUNS]"),
                      3, out))
        return 2;
    const QDate lastDay = session.lastDay;
    const QDate firstDay = lastDay.addYears(-1).addDays(1);
    QStringList errors;
    Application::instance().setExceptionHandler(
        [&errors](QObject *, const std::exception &error) { errors << QString::fromUtf8(error.what()); });
    QTemporaryDir scratch;
    const QString pdf = scratch.filePath(QStringLiteral("entrada.pdf"));
    const QString xlsx = scratch.filePath(QStringLiteral("entrada.xlsx"));

    TF_ConsultaEntradaProducaoDesossa screen;
    screen.show();
    QApplication::processEvents();
    screen.dtDataInicial->setDate(firstDay);
    screen.dtDataFinal->setDate(lastDay);
    screen.cxRadioGroup1->setItemIndex(0);
    const auto onTab = [&screen](int tab, bool weighings) {
        const QSignalBlocker quiet(screen.pgCtrl);
        screen.pgCtrl->setCurrentIndex(tab);
        screen.cbEntradaAnaliticaPeso->setChecked(weighings);
    };
    const auto search = [&screen] { screen.B_Localiza->click(); };
    const auto yield = [&screen] { quietly([&screen] { screen.yieldWindow(); }); };
    const auto entryReady = [&] {
        onTab(0, false);
        unattended(search);
    };
    const QList<Action> actions{
        {"busca do ano, Entrada", [&] { onTab(0, false); }, search, [&] { unattended(search); }},
        {"busca do ano, peso a peso", [&] { onTab(0, true); }, search,
         [&] { unattended(search); }},
        {"troca de aba, Produção", [&] { onTab(0, false); },
         [&] { screen.pgCtrl->setCurrentIndex(1); },
         [&] { unattended([&] { screen.pgCtrl->setCurrentIndex(1); }); }},
        {"Rendimento do ano", [] {}, yield, [&] { unattended(yield); }},
        {"Entrada do ano em PDF", entryReady,
         [&] {
             quietly([&] {
                 // As the preview counts the pages, then as it prints them.
                 const PageModel pages = [&] {
                     LayoutProgress counting(&screen, screen.windowTitle());
                     return screen.ReportEntrada->layout(counting.callback());
                 }();
                 ProgressWindow progress(&screen, screen.windowTitle(), QStringLiteral("Página"));
                 ReportPainter::writePdf(pages, pdf, nullptr, progress.callback());
             });
         },
         [&] { ReportPainter::writePdf(screen.ReportEntrada->layout(), pdf); }},
        {"Entrada do ano em XLSX", entryReady,
         [&] {
             quietly([&] {
                 GridExport::writeShowingProgress(*screen.cxGrid1DBBandedTableView1, xlsx);
             });
         },
         [&] {
             GridExport::write(*screen.cxGrid1DBBandedTableView1, xlsx, GridExport::Format::Xlsx);
         }},
    };

    out << "period " << firstDay.toString(Qt::ISODate) << " to " << lastDay.toString(Qt::ISODate)
        << ", analytic, every company, site and line; totals the median of " << session.runs
        << " runs a side, taken in turn; stall and busy the longest of them\n";
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QStringLiteral("action"), -28)
               .arg(QStringLiteral("total ms"), 9)
               .arg(QStringLiteral("bare ms"), 8)
               .arg(QStringLiteral("ratio"), 6)
               .arg(QStringLiteral("stall ms"), 9)
               .arg(QStringLiteral("busy ms"), 8)
               .arg(QStringLiteral("Esc→idle ms"), 12)
               .arg(QStringLiteral("peak MiB"), 9);
    bool met = true;
    LoopWatch watch;
    for (const Action &action : actions) {
        // One run a side is at the mercy of whatever else the machine did meanwhile: the sides
        // take turns, and each total is their median.
        QList<double> bares, totals;
        LoopWatch::Figures shown;
        bool busyMet = true;
        for (int run = 0; run < session.runs; ++run) {
            action.prepare();
            bares.append(BenchTiming::milliseconds(action.bare));
            action.prepare();
            const LoopWatch::Figures figures = watch.run(action.work);
            totals.append(figures.totalMs);
            shown.stallMs = std::max(shown.stallMs, figures.stallMs);
            shown.busyMs = std::max(shown.busyMs, figures.busyMs);
            // A run over before the busy indication was due needs none.
            busyMet = busyMet && (figures.totalMs <= busyTarget
                                  || (figures.busyMs >= 0 && figures.busyMs <= busyTarget));
        }
        const double bare = BenchTiming::median(bares);
        shown.totalMs = BenchTiming::median(totals);
        action.prepare();
        const LoopWatch::Figures stopped = watch.run(action.work, shown.totalMs / 2);
        const double ratio = shown.totalMs / std::max(bare, 1.0);
        const double stall = std::max(shown.stallMs, stopped.stallMs);
        const bool escMet = stopped.escToIdleMs < 0 || stopped.escToIdleMs <= escTarget;
        met = met && busyMet && escMet && stall <= stallTarget && ratio <= ratioTarget;
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                   .arg(QString::fromUtf8(action.name), -28)
                   .arg(ms(shown.totalMs), 9)
                   .arg(ms(bare), 8)
                   .arg(QString::number(ratio, 'f', 2), 6)
                   .arg(ms(stall), 9)
                   .arg(ms(shown.busyMs), 8)
                   .arg(ms(stopped.escToIdleMs), 12)
                   .arg(QString::number(BenchTiming::peakMiB(), 'f', 0), 9);
        out.flush();
    }
    for (const QString &error : std::as_const(errors))
        out << "error: " << error << '\n';
    out << "against: stall <= " << stallTarget << " ms, busy <= " << busyTarget
        << " ms, Esc to idle <= " << escTarget << " ms, total <= " << ratioTarget << " x bare\n";
    out << "targets: " << (met && errors.isEmpty() ? "met" : "MISSED") << '\n';
    return 0;
}
