// The yield window's own cost: from its creation to its grid and chart filled and painted,
// against one bare run of the three statements it reads through the query component, on a
// plant-year for one month. Window and statements alternate, so both see the same machine;
// the exit status is 1 when the window costs more than 1.2 times its statements. Then the
// yield report over the year that ends on the last day, written to a PDF file as the host's
// --yield writes it (target 2 s), with the year's yield and its implausible days.
#include "BenchTiming.h"
#include "DeboningScreenRequest.h"
#include "DeboningYield.h"
#include "PlantYearSession.h"
#include "PrintRequest.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"
#include "Query.h"
#include "TF_RendimentoDesossa.h"

#include <QApplication>
#include <QTemporaryDir>

#include <ctime>
#include <QTextStream>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    PlantYearSession session;
    if (!session.open(args,
                      QStringLiteral("bench_yield PLANT_YEAR_DB LAST_DAY(yyyy-mm-dd) [RUNS] [USER] [COMPANY]"),
                      7, out))
        return 2;
    TF_RendimentoDesossa::Subject subject;
    subject.filters.start = session.firstDay;
    subject.filters.end = session.lastDay;
    subject.filters.company = args.size() > 5 ? args.at(5).toDouble() : 0;
    subject.company = QStringLiteral("%1").arg(subject.filters.company);
    const int runs = session.runs;

    int days = 0;
    const auto window = [&] {
        TF_RendimentoDesossa window(subject);
        window.Fill();
        window.show();
        window.repaint();
        QCoreApplication::processEvents();
        days = window.Q_Rendimento->recordCount();
    };
    const auto bare = [&] {
        for (const QString &name : DeboningYield::statements) {
            Query query;
            query.setSql(DeboningYield::sql(name));
            DeboningYield::bind(query, subject.filters);
            query.open();
        }
    };
    // Once each first, so that neither pays for the fonts, the caches or the first page reads.
    window();
    bare();
    QList<double> windows, statements;
    for (int i = 0; i < runs; ++i) {
        windows.append(BenchTiming::milliseconds(window));
        statements.append(BenchTiming::milliseconds(bare));
    }
    const double a = BenchTiming::median(windows), b = BenchTiming::median(statements);
    out << "period " << subject.filters.start.toString(Qt::ISODate) << " to "
        << subject.filters.end.toString(Qt::ISODate) << ", company " << subject.company << ", "
        << days << " days, median of " << runs << " runs\n"
        << "window filled " << QString::number(a, 'f', 1) << " ms, its three statements "
        << QString::number(b, 'f', 1) << " ms, ratio " << QString::number(a / b, 'f', 3)
        << " (target <= 1.20)\n";

    QTemporaryDir folder;
    const QDate yearStart = subject.filters.end.addYears(-1).addDays(1);
    const PrintRequest request = PrintRequest::parse(
        QStringLiteral("yield=1\npdf=%1\nfrom=%2\nto=%3\ncompany=%4")
            .arg(folder.filePath(QStringLiteral("rendimento.pdf")),
                 yearStart.toString(QStringLiteral("dd/MM/yyyy")),
                 subject.filters.end.toString(QStringLiteral("dd/MM/yyyy")))
            .arg(subject.filters.company));
    // The processor's time beside the clock's: the machine is shared, and a busy neighbour
    // stretches the one but not the other.
    QList<double> reports, processor;
    for (int i = 0; i < std::min(runs, 3); ++i) {
        const std::clock_t start = std::clock();
        reports.append(BenchTiming::milliseconds([&] {
            TF_ConsultaEntradaProducaoDesossa screen;
            DeboningScreenRequest::print(screen, request);
        }));
        processor.append(double(std::clock() - start) * 1000 / CLOCKS_PER_SEC);
    }
    DeboningYield::Filters year = subject.filters;
    year.start = yearStart;
    DeboningYield figures;
    const double statementsOfYear = BenchTiming::milliseconds(
        [&] { figures = DeboningYield::compute(year); });
    int implausible = 0;
    for (const DeboningYield::Day &day : figures.days())
        implausible += day.figures.implausible() ? 1 : 0;
    const double report = BenchTiming::median(reports);
    out << "--yield over " << yearStart.toString(Qt::ISODate) << " to "
        << year.end.toString(Qt::ISODate) << ": report written in "
        << QString::number(report, 'f', 1) << " ms ("
        << QString::number(BenchTiming::median(processor), 'f', 1)
        << " ms of processor), median of " << reports.size()
        << " runs (target <= 2000), of which the year's three statements "
        << QString::number(statementsOfYear, 'f', 1) << " ms; the year's yield "
        << QString::number(figures.total().yield().value_or(0), 'f', 2) << "%, "
        << implausible << " of " << figures.days().size() << " days above 100% or below 40%\n";
    out << "peak memory " << QString::number(BenchTiming::peakMiB(), 'f', 1) << " MiB\n";
    return a / b <= 1.2 && report <= 2000 ? 0 : 1;
}
