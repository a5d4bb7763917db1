/*
 * Builds the order search's SQL by replacing the `&NAME` marks of a stored template with literals.
 * Dates go in through `quoted` and codes through `number`.
 */
#include "OrderSearch.h"

#include "Error.h"
#include "Statements.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

namespace {

QString number(double value)
{
    // Fifteen significant digits keep large codes whole; the default of six would write 1234567 as
    // 1.23457e+06.
    return QString::number(value, 'g', 15);
}

} // namespace

QString OrderSearch::quoted(const QString &text)
{
    // Works on a copy because `replace` changes the string in place. The text D'Oeste becomes
    // 'D''Oeste'.
    QString inner = text;
    return QLatin1Char('\'') + inner.replace(QLatin1Char('\''), QLatin1String("''"))
        + QLatin1Char('\'');
}

QString OrderSearch::statement(const Filter &filter)
{
    const QHash<QString, QString> values{
        {QStringLiteral("DATA_INICIAL"), quoted(filter.startDate)},
        {QStringLiteral("DATA_FINAL"), quoted(filter.endDate)},
        {QStringLiteral("CODIGO_EMPRESA"), number(filter.company)},
        {QStringLiteral("ID_LINHA_PRODUCAO"), number(filter.line)},
        {QStringLiteral("CODIGO_FAMILIA"), number(filter.family)},
    };
    // One pass over the template, so that a value is never read as a mark itself.
    static const QRegularExpression mark(QStringLiteral("&([A-Z_]+)"));
    const QString pattern = Statements::text(QStringLiteral("PesquisaOrdemProducao"));
    QString sql;
    // Position in the template up to which text has been copied. Each match adds the text since
    // then, then the value, and moves this past the mark.
    qsizetype done = 0;
    for (const QRegularExpressionMatch &m : mark.globalMatch(pattern)) {
        const auto value = values.constFind(m.captured(1));
        if (value == values.constEnd())
            throw Error(QCoreApplication::translate("OrderSearch", "Marca desconhecida na pesquisa de ordens: %1")
                            .arg(m.captured(0)));
        sql += QStringView(pattern).mid(done, m.capturedStart() - done);
        sql += *value;
        done = m.capturedEnd();
    }
    // The text after the last mark, or the whole template if it has none.
    sql += QStringView(pattern).mid(done);
    return sql;
}
