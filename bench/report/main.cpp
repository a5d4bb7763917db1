// Lays out and writes the shared 10,000-row workload as a grouped report and prints the
// medians of several runs, the peak memory and whether the PDF holds the grand totals.
#include "BenchmarkReport.h"
#include "NumberPattern.h"
#include "Report.h"
#include "ReportPainter.h"
#include "WorkloadPipeline.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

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
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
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
    const QStringList arguments = application.arguments();
    const int runs = arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : 5;
    const QString path = arguments.size() > 2
        ? arguments.at(2)
        : QDir::temp().filePath(QStringLiteral("desossa-report-bench.pdf"));

    const QVector<Row> rows = makeRows();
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

    const QString expected = grandTotalLine(rows);
    const QString text = pdfText(path);
    const bool found = text.contains(expected);

    std::printf("rows %lld, pages %d, runs %d\n", qlonglong(rows.size()), model.pageCount(),
                runs);
    std::printf("layout (two passes)  median %.3f s  (target < 1 s)\n", median(layoutSeconds));
    std::printf("PDF write            median %.3f s  (target < 3 s)\n", median(pdfSeconds));
    std::printf("peak memory          %.1f MiB  (target < 300 MiB)\n", memory);
    std::printf("PDF %s, %lld bytes\n", qPrintable(path), qlonglong(QFileInfo(path).size()));
    std::printf("grand total line \"%s\": %s\n", qPrintable(expected),
                text.isEmpty() ? "pdftotext gave no text" : found ? "found" : "NOT found");
    return found ? 0 : 1;
}
