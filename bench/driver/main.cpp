// Our driver against the stock SQLite driver on the same translated statement: one month of
// lot weights summed per product and day, over a plant-year database.
#include "DateValue.h"
#include "HostDatabase.h"
#include "SqlTranslator.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <functional>

namespace {

const char *const statement =
    "SELECT L.SEQUENCIAL_PRODUTO, L.DATA_PRODUCAO, SUM(L.PESO) PESO\n"
    "  FROM korax_pcp.LOTE_ENTRADA L\n"
    " WHERE L.DATA_PRODUCAO BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
    " GROUP BY L.SEQUENCIAL_PRODUTO, L.DATA_PRODUCAO";

// The list comes in by value, so sorting it leaves the caller's order alone. It must hold at least
// one value. With 15 runs index 7 is the true middle; with an even count, say 4, index 2 is the
// upper of the two middle values, not their mean.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Linux gives ru_maxrss in KiB. It is the highest point of the whole process, so it covers both
// drivers together and can't be split between them.
long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// Exit status: 2 for missing arguments, 1 when a database won't open or the row counts differ, 0
// otherwise.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        out << "usage: bench_driver PLANT_YEAR_DB LAST_DAY(yyyy-mm-dd) [RUNS]\n"
               "make the database with: bench_plantyear --keep PLANT_YEAR_DB\n";
        return 2;
    }
    const QString path = args.at(1);
    const QDate lastDay = QDate::fromString(args.at(2), Qt::ISODate);
    const int runs = args.size() > 3 ? args.at(3).toInt() : 15;
    // Both ends of BETWEEN count, hence the extra day: 2025-12-31 less a month is clipped to
    // 2025-11-30, and a day later is 2025-12-01.
    const QDate from = lastDay.addMonths(-1).addDays(1);

    hostdb::HostDatabase::registerDriver();
    QSqlDatabase ours = QSqlDatabase::addDatabase(hostdb::HostDatabase::driverName(), QStringLiteral("ours"));
    ours.setDatabaseName(path);
    ours.setUserName(QStringLiteral("DEMO"));
    QSqlDatabase stock = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stock"));
    stock.setDatabaseName(path);
    // If ours fails to open, stock is not tried, and only ours has an error text to print.
    if (!ours.open() || !stock.open()) {
        out << "cannot open " << path << ": " << ours.lastError().text() << stock.lastError().text() << '\n';
        return 1;
    }
    // Translated once, outside the timed runs: stock gets ready SQL, while ours is handed the
    // original statement on each run.
    const hostdb::SqlTranslator::Translation translation =
        hostdb::SqlTranslator::translate(QString::fromLatin1(statement));
    const QString translated = translation.steps.first().sql;

    int rowsOurs = 0, rowsStock = 0;
    double sumOurs = 0, sumStock = 0;
    const std::function<void()> runOurs = [&] {
        QSqlQuery q(ours);
        q.prepare(QString::fromLatin1(statement));
        // Bound in lower case although the statement writes the names in upper case, so this run
        // relies on our driver matching them regardless of case.
        q.bindValue(QStringLiteral(":data_inicial"), from);
        q.bindValue(QStringLiteral(":data_final"), lastDay);
        if (!q.exec())
            qFatal("%s", qPrintable(q.lastError().text()));
        // Reset on each run, so the printed figures describe the last run, not a sum over all of
        // them.
        rowsOurs = 0;
        sumOurs = 0;
        while (q.next()) {
            ++rowsOurs;
            sumOurs += q.value(2).toDouble();
        }
    };
    const std::function<void()> runStock = [&] {
        QSqlQuery q(stock);
        q.setForwardOnly(false);
        q.prepare(translated);
        // Stock needs the dates converted to the database's stored form beforehand; ours takes the
        // plain QDate.
        q.bindValue(QStringLiteral(":DATA_INICIAL"), hostdb::DateValue::fromDate(from));
        q.bindValue(QStringLiteral(":DATA_FINAL"), hostdb::DateValue::fromDate(lastDay));
        if (!q.exec())
            qFatal("%s", qPrintable(q.lastError().text()));
        rowsStock = 0;
        sumStock = 0;
        while (q.next()) {
            ++rowsStock;
            sumStock += q.value(2).toDouble();
        }
    };
    QList<double> timesOurs, timesStock;
    QElapsedTimer timer;
    runOurs(); // warm the page cache for both
    runStock();
    // Alternate which driver goes first, so neither always finds the other's pages warm.
    for (int i = 0; i < runs; ++i) {
        const bool oursFirst = i % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            // Run 0 has oursFirst true, so turn 0 is ours and turn 1 stock; in run 1 the
            // comparison flips and stock goes first.
            const bool mine = (turn == 0) == oursFirst;
            // The time spans preparing, binding, executing and fetching every row, since SQLite
            // produces rows as they are stepped through.
            timer.start();
            (mine ? runOurs : runStock)();
            (mine ? timesOurs : timesStock).append(timer.nsecsElapsed() / 1e6);
        }
    }
    const double a = median(timesOurs), b = median(timesStock);
    out << "statement (translated): " << translated << '\n'
        << "period " << from.toString(Qt::ISODate) << " to " << lastDay.toString(Qt::ISODate)
        << ", " << runs << " runs each\n"
        << "rows: ours " << rowsOurs << ", stock " << rowsStock << "; weight sum: ours "
        << QString::number(sumOurs, 'f', 3) << ", stock " << QString::number(sumStock, 'f', 3) << '\n'
        << "median ms: ours " << QString::number(a, 'f', 2) << ", stock " << QString::number(b, 'f', 2)
        << ", overhead " << QString::number((a / b - 1) * 100, 'f', 1) << "%\n"
        << "peak memory: " << peakKiB() / 1024 << " MiB\n";
    // Only the row counts decide the status; the sums are printed for the reader to compare.
    return rowsOurs == rowsStock ? 0 : 1;
}
