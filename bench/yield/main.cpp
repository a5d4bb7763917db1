// The yield window's own cost: from its creation to its grid and chart filled and painted,
// against one bare run of the three statements it reads through the query component, on a
// plant-year for one month. Window and statements alternate, so both see the same machine;
// the exit status is 1 when the window costs more than 1.2 times its statements.
#include "Database.h"
#include "DeboningYield.h"
#include "HostDatabase.h"
#include "Query.h"
#include "Statements.h"
#include "TF_RendimentoDesossa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <functional>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        out << "usage: bench_yield PLANT_YEAR_DB LAST_DAY(yyyy-mm-dd) [RUNS] [USER] [COMPANY]\n"
               "make the database with: bench_plantyear --keep PLANT_YEAR_DB\n";
        return 2;
    }
    TF_RendimentoDesossa::Subject subject;
    subject.filters.end = QDate::fromString(args.at(2), Qt::ISODate);
    subject.filters.start = subject.filters.end.addMonths(-1).addDays(1);
    subject.filters.company = args.size() > 5 ? args.at(5).toDouble() : 0;
    subject.company = QStringLiteral("%1").arg(subject.filters.company);
    const int runs = args.size() > 3 ? args.at(3).toInt() : 7;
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
        windows.append(timed(window));
        statements.append(timed(bare));
    }
    const double a = median(windows), b = median(statements);
    out << "period " << subject.filters.start.toString(Qt::ISODate) << " to "
        << subject.filters.end.toString(Qt::ISODate) << ", company " << subject.company << ", "
        << days << " days, median of " << runs << " runs\n"
        << "window filled " << QString::number(a, 'f', 1) << " ms, its three statements "
        << QString::number(b, 'f', 1) << " ms, ratio " << QString::number(a / b, 'f', 3)
        << " (target <= 1.20)\n";
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out << "peak memory " << usage.ru_maxrss / 1024 << " MiB\n";
    return a / b <= 1.2 ? 0 : 1;
}
