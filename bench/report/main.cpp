// Lays out and writes the shared workload (10,000 rows, or as many as --rows asks) as a
// grouped report and prints the medians of several runs, the process's time from its start
// to the last PDF written, the peak memory and whether the PDF holds the grand totals.
#include "BenchmarkReport.h"
#include "NumberPattern.h"
#include "Report.h"
#include "ReportPainter.h"
#include "WorkloadPipeline.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace {
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle)
                             : (values.at(middle - 1) + values.at(middle)) / 2;
}

double peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Seconds since the process started, as the kernel counts it (to a clock tick).
double processSeconds()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis; the start time is the 20th of them.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9 - fields.at(19).toDouble() / sysconf(_SC_CLK_TCK);
}

QString grandTotalLine(const QVector<Row> &rows)
{
    Totals totals;
    for (const Row &row : rows)
        totals.add(row);
    const QLocale locale;
    return QStringList{
        NumberPattern(QString::fromLatin1(BenchmarkReport::countPattern))
            .format(double(totals.boxes), locale),
        NumberPattern(QString::fromLatin1(BenchmarkReport::countPattern))
            .format(double(totals.pieces), locale),
        NumberPattern(QString::fromLatin1(BenchmarkReport::weightPattern))
            .format(totals.weight, locale),
        NumberPattern(QString::fromLatin1(BenchmarkReport::moneyPattern))
            .format(totals.value, locale),
    }.join(QLatin1Char(' '));
}

QString pdfText(const QString &path)
{
    QProcess process;
    // Layout mode keeps a printed line on one text line, whatever its column gaps.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QStringList arguments = application.arguments();
    int rowCount = 10000;
    const qsizetype rowsOption = arguments.indexOf(QStringLiteral("--rows"));
    if (rowsOption > 0 && rowsOption + 1 < arguments.size()) {
        rowCount = std::max(1, arguments.at(rowsOption + 1).toInt());
        arguments.remove(rowsOption, 2);
    }
    const int runs = arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : 5;
    const QString path = arguments.size() > 2
        ? arguments.at(2)
        : QDir::temp().filePath(QStringLiteral("desossa-report-bench.pdf"));

    const QVector<Row> rows = makeRows(rowCount);
    WorkloadPipeline pipeline(rows);
    Report report(&pipeline);
    BenchmarkReport::build(report);

    QList<double> layoutSeconds;
    PageModel model;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        model = report.layout();
        layoutSeconds.append(timer.nsecsElapsed() / 1e9);
    }

    QList<double> pdfSeconds;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!ReportPainter::writePdf(model, path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 2;
        }
        pdfSeconds.append(timer.nsecsElapsed() / 1e9);
    }
    const double memory = peakMemoryMiB();
    const double process = processSeconds();

    const QString expected = grandTotalLine(rows);
    const QString text = pdfText(path);
    const bool found = text.contains(expected);

    std::printf("rows %lld, pages %d, runs %d\n", qlonglong(rows.size()), model.pageCount(),
                runs);
    // Laying out measures the pages; each page's elements are placed as the PDF is written.
    std::printf("layout (page count)  median %.3f s  (target < 1 s)\n", median(layoutSeconds));
    std::printf("PDF write (pages)    median %.3f s  (target < 3 s)\n", median(pdfSeconds));
    std::printf("peak memory          %.1f MiB  (target < 300 MiB; 100 MiB at 100,000 rows)\n",
                memory);
    std::printf("whole process        %.2f s  (start to the last PDF written; target < 8 s for "
                "one run of 100,000 rows)\n", process);
    std::printf("PDF %s, %lld bytes\n", qPrintable(path), qlonglong(QFileInfo(path).size()));
    std::printf("grand total line \"%s\": %s\n", qPrintable(expected),
                text.isEmpty() ? "pdftotext gave no text" : found ? "found" : "NOT found");
    return found ? 0 : 1;
}
