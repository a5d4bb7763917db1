// How long the driver takes to translate a statement of about a megabyte, for the shapes that
// make its rewriting insert tokens: divisions, date texts compared with dates, concatenations,
// bare function names, ORDER BY items, qualified names and DELETE without FROM.
#include "SqlTranslator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <ctime>

namespace {

struct Shape {
    const char *name;
    const char *head;
    const char *item; // repeated until the statement reaches the size asked for
    const char *tail;
};

const Shape shapes[] = {
    {"divisions", "SELECT 1", " / 2", " FROM dual"},
    {"compared date texts", "SELECT 1 FROM dual WHERE 1 = 1", " OR D = '15/12/2026'", ""},
    {"one long concatenation", "SELECT 'a'", " || B", " FROM dual"},
    {"many concatenations", "SELECT 'a' || B", ", 'a' || B", " FROM dual"},
    {"bare function names", "SELECT 1", ", SYSDATE", " FROM dual"},
    {"ORDER BY items", "SELECT A FROM T ORDER BY A", ", A DESC", ""},
    {"qualified names", "SELECT 1", ", korax.pkg_korax.get_empresa", " FROM dual"},
    {"blocks of DELETE without FROM", "BEGIN NULL", "; DELETE korax.T WHERE A = 1", "; END;"},
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    const qsizetype bytes = args.size() > 1 ? args.at(1).toLongLong() : 1 << 20;
    const int runs = args.size() > 2 ? args.at(2).toInt() : 3;
    out << "translation of statements of " << bytes << " bytes, best of " << runs << " runs\n";
    for (const Shape &shape : shapes) {
        QString sql = QString::fromLatin1(shape.head);
        const QString item = QString::fromLatin1(shape.item);
        while (sql.size() + item.size() < bytes)
            sql += item;
        sql += QString::fromLatin1(shape.tail);
        double best = 0;
        double bestCpu = 0;
        QString error;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            const std::clock_t cpuStart = std::clock();
            const hostdb::SqlTranslator::Translation t = hostdb::SqlTranslator::translate(sql);
            const double cpu = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
            const double ms = timer.nsecsElapsed() / 1e6;
            best = run == 0 ? ms : std::min(best, ms);
            bestCpu = run == 0 ? cpu : std::min(bestCpu, cpu);
            error = t.error;
        }
        // The processor time as well: on a busy machine the elapsed time tells of the others.
        out << qSetFieldWidth(32) << Qt::left << shape.name << qSetFieldWidth(0)
            << QString::number(best, 'f', 1) << " ms (processor "
            << QString::number(bestCpu, 'f', 1) << " ms)"
            << (error.isEmpty() ? QString() : QStringLiteral("  (error: %1)").arg(error)) << '\n';
    }
    return 0;
}
