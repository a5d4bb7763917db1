#include "PrintRequest.h"

#include "Error.h"

#include <QStringList>

namespace {

[[noreturn]] void refuse(const QString &message)
{
    throw Error(message);
}

QDate date(const QString &option, const QString &text)
{
    const QDate value = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!value.isValid())
        refuse(QStringLiteral("Data inválida em --%1: \"%2\" (use dd/mm/aaaa).").arg(option, text));
    return value;
}

double code(const QString &option, const QString &text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < 0 || value > 999999999)
        refuse(QStringLiteral("Código inválido em --%1: \"%2\" (use um número inteiro, 0 para todos).")
                   .arg(option, text));
    return double(value);
}

} // namespace

const QStringList PrintRequest::tabs{QStringLiteral("entrada"), QStringLiteral("producao"),
                                     QStringLiteral("reprocesso"), QStringLiteral("reimpressao")};

PrintRequest PrintRequest::parse(const QString &text)
{
    PrintRequest request;
    bool tabGiven = false;
    for (const QString &entry : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        const QString name = entry.left(equals);
        const QString value = equals < 0 ? QString() : entry.mid(equals + 1);
        if (name == QLatin1String("tab")) {
            request.tab = int(tabs.indexOf(value));
            if (request.tab < 0)
                refuse(QStringLiteral("Aba inválida em --print: \"%1\" (use %2).")
                           .arg(value, tabs.join(QStringLiteral(", "))));
            tabGiven = true;
        } else if (name == QLatin1String("yield")) {
            request.yield = true;
        } else if (name == QLatin1String("pdf")) {
            request.pdf = value;
        } else if (name == QLatin1String("from")) {
            request.from = date(name, value);
        } else if (name == QLatin1String("to")) {
            request.to = date(name, value);
        } else if (name == QLatin1String("format")) {
            request.format = value.toUpper();
            if (request.format != QLatin1String("A") && request.format != QLatin1String("S"))
                refuse(QStringLiteral("Formato inválido em --format: \"%1\" (use A ou S).").arg(value));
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
            refuse(QStringLiteral("Opção de impressão desconhecida: \"%1\".").arg(name));
        }
    }
    if (tabGiven && request.yield)
        refuse(QStringLiteral("Use --print ou --yield, não os dois."));
    if (!tabGiven && !request.yield)
        refuse(QStringLiteral("Informe a aba a imprimir com --print (%1).")
                   .arg(tabs.join(QStringLiteral(", "))));
    if (request.pdf.isEmpty())
        refuse(QStringLiteral("Informe o arquivo PDF com --pdf."));
    if (request.detail && (request.yield || request.tab != 0 || request.format != QLatin1String("A")))
        refuse(QStringLiteral("--detail só vale para a aba entrada no formato A (--format A)."));
    return request;
}
