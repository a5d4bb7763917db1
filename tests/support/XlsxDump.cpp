/*
 * Runs a Python script on the workbook, within 60 seconds, and parses the JSON it prints.
 */
#include "XlsxDump.h"

#include <QJsonDocument>
#include <QProcess>
#include <QTest>

QJsonObject XlsxDump::read(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral(DEBIAN_PYTHON), {QStringLiteral(XLSX_DUMP_SCRIPT), path});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        // qFail() records the failure and returns, so the caller goes on with an empty object.
        QTest::qFail(qPrintable(QStringLiteral("xlsx_dump.py failed: ")
                                    + QString::fromUtf8(reader.readAllStandardError())),
                     __FILE__, __LINE__);
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}
