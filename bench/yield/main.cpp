// The yield window's own cost: from its creation to its grid and chart filled and painted,
// against one bare run of the three statements it reads through the query component, on a
// plant-year for one month. Window and statements alternate, so both see the same machine;
// the exit status is 1 when the window costs more than 1.2 times its statements.
#include "BenchTiming.h"
#include "DeboningYield.h"
#include "PlantYearSession.h"
#include "Query.h"
#include "Statements.h"
#include "TF_RendimentoDesossa.h"

#include <QApplication>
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
            query.setSql(Statements::lines(name));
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
    out << "peak memory " << QString::number(BenchTiming::peakMiB(), 'f', 1) << " MiB\n";
    return a / b <= 1.2 ? 0 : 1;
}
