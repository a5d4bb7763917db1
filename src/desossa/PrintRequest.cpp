/*
 * Turns the lines of options from the command line into a checked request, or throws at the first
 * thing it cannot accept. `parse` reads the entries one by one, `date` and `code` converting the
 * typed values, and only then checks how the options combine, so their order does not matter. The
 * output file is tested last, once the combination is known to name just one.
 */
#include "PrintRequest.h"

#include "Error.h"
#include "OutputFile.h"
#include "VisibleText.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace {

[[noreturn]] void refuse(const QString &message)
{
    throw Error(message);
}

QDate date(const QString &option, const QString &text)
{
    // A date the calendar lacks, such as 31/02/2024, comes back invalid and is refused too.
    const QDate value = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!value.isValid())
        refuse(QCoreApplication::translate("PrintRequest", "Data inválida em --%1: \"%2\" (use dd/mm/aaaa).")
                   .arg(option, VisibleText::of(text)));
    return value;
}

double code(const QString &option, const QString &text)
{
    // Empty text fails the conversion and is refused as well. The upper limit fits a 32-bit int,
    // so narrowing the result for `site` loses nothing.
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < 0 || value > 999999999)
        refuse(QCoreApplication::translate("PrintRequest", "Código inválido em --%1: \"%2\" (use um número inteiro, 0 para todos).")
                   .arg(option, VisibleText::of(text)));
    return double(value);
}

} // namespace

// The position in this list becomes `request.tab`; the check on `detail` counts on "entrada" being
// 0.
const QStringList PrintRequest::tabs{QStringLiteral("entrada"), QStringLiteral("producao"),
                                     QStringLiteral("reprocesso"), QStringLiteral("reimpressao")};

PrintRequest PrintRequest::parse(const QString &text)
{
    PrintRequest request;
    bool tabGiven = false;
    // Lines are split before values are decoded, so a line break encoded as %0A stays inside its
    // value.
    const QStringList entries = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Looked for ahead of the loop because messages inside it name the command, and the file
    // option may come after the faulty one.
    const bool exporting = std::any_of(entries.cbegin(), entries.cend(), [](const QString &entry) {
        return entry.startsWith(QLatin1String("xlsx=")) || entry.startsWith(QLatin1String("csv="));
    });
    const QString command = exporting ? QStringLiteral("--export") : QStringLiteral("--print");
    for (const QString &entry : entries) {
        // Only the first '=' separates. Without one, `left(-1)` returns the whole entry, so a bare
        // "yield" or "detail" is a valid name with an empty value.
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        const QString name = entry.left(equals);
        const QString value =
            equals < 0 ? QString() : QUrl::fromPercentEncoding(entry.mid(equals + 1).toUtf8());
        if (name == QLatin1String("tab")) {
            // `indexOf` gives -1 for an unknown name, also for an empty one.
            request.tab = int(tabs.indexOf(value));
            if (request.tab < 0)
                refuse(QCoreApplication::translate("PrintRequest", "Aba inválida em %1: \"%2\" (use %3).")
                           .arg(command, VisibleText::of(value), tabs.join(QStringLiteral(", "))));
            tabGiven = true;
        } else if (name == QLatin1String("yield")) {
            request.yield = true;
        } else if (name == QLatin1String("pdf")) {
            request.pdf = value;
        } else if (name == QLatin1String("xlsx")) {
            request.xlsx = value;
        } else if (name == QLatin1String("csv")) {
            request.csv = value;
        } else if (name == QLatin1String("from")) {
            request.from = date(name, value);
        } else if (name == QLatin1String("to")) {
            request.to = date(name, value);
        } else if (name == QLatin1String("format")) {
            request.format = value.toUpper();
            if (request.format != QLatin1String("A") && request.format != QLatin1String("S"))
                refuse(QCoreApplication::translate("PrintRequest", "Formato inválido em --format: \"%1\" (use A ou S).")
                           .arg(VisibleText::of(value)));
        } else if (name == QLatin1String("company")) {
            request.company = code(name, value);
        } else if (name == QLatin1String("line")) {
            request.line = code(name, value);
        } else if (name == QLatin1String("family")) {
            request.family = code(name, value);
        } else if (name == QLatin1String("site")) {
            request.site = int(code(name, value));
        } else if (name == QLatin1String("detail")) {
            request.detail = true;
        } else {
            refuse(QCoreApplication::translate("PrintRequest", "Opção de impressão desconhecida: \"%1\".")
                       .arg(VisibleText::of(name)));
        }
    }
    // From here on the checks concern combinations and need all entries read. After the next
    // three, exactly one of a tab and the yield has been asked for, and the yield never goes with
    // an export.
    if (exporting && request.yield)
        refuse(QCoreApplication::translate("PrintRequest", "O rendimento só se grava em PDF: use --yield com --pdf."));
    if (tabGiven && request.yield)
        refuse(QCoreApplication::translate("PrintRequest", "Use %1 ou --yield, não os dois.").arg(command));
    if (!tabGiven && !request.yield)
        refuse(QCoreApplication::translate("PrintRequest", "Informe a aba a %1 com %2 (%3).")
                   .arg(exporting ? QStringLiteral("exportar") : QStringLiteral("imprimir"), command,
                        tabs.join(QStringLiteral(", "))));
    // Adds 1 for each file named: a PDF and a CSV together make 2 and are refused.
    if (int(!request.pdf.isEmpty()) + int(!request.xlsx.isEmpty()) + int(!request.csv.isEmpty()) > 1)
        refuse(QCoreApplication::translate("PrintRequest", "Informe um só arquivo: --pdf, --xlsx ou --csv."));
    if (!exporting && request.pdf.isEmpty())
        refuse(QCoreApplication::translate("PrintRequest", "Informe o arquivo PDF com --pdf."));
    // Catches "xlsx=" or "csv=" with nothing after it, which marks the request as an export but
    // names no file.
    if (exporting && !request.isExport())
        refuse(QCoreApplication::translate("PrintRequest", "Informe o arquivo com --xlsx ou --csv."));
    // The format has to be given as A here: left out, it is empty and `detail` is refused.
    if (request.detail && (request.yield || request.tab != 0 || request.format != QLatin1String("A")))
        refuse(QCoreApplication::translate("PrintRequest", "--detail só vale para a aba entrada no formato A (--format A)."));
    // A device or a pipe is refused before the search, not after it.
    const QString file = request.pdf + request.xlsx + request.csv;
    // The checks above leave exactly one of the three names filled, so the joined text is that
    // name. An empty answer from `unfit` means there is no objection.
    if (const QString unfit = OutputFile::unfit(file); !unfit.isEmpty())
        refuse(OutputFile::notWritten(file, unfit));
    return request;
}
