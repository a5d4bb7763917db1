/*
 * Turns a column, an operator and a typed text into one WHERE line with a bound parameter.
 * SearchFilter::apply converts the text's case, gets condition and value from Predicado, wraps the
 * column to match, and puts the line between the statement's markers. It leaves running the query
 * to the caller.
 */
#include "SearchFilter.h"

#include "ClauseMarkers.h"
#include "Query.h"

#include <QCoreApplication>

#include <algorithm>

// The order matters to callers that choose an operator by position. QT_TRANSLATE_NOOP only marks
// the words for translation, so the list holds the same untranslated words that Predicado compares
// with.
QStringList SearchFilter::operators()
{
    return {QStringLiteral(QT_TRANSLATE_NOOP("SearchFilter", "Iniciado")),
            QStringLiteral(QT_TRANSLATE_NOOP("SearchFilter", "Finalizado")),
            QStringLiteral(QT_TRANSLATE_NOOP("SearchFilter", "Contendo")),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

// For " ana ", "Contendo" gives LIKE with the value "%ana%" and "=" gives the plain "ana". An
// empty text with a LIKE item leaves only wildcards, which match any value but null.
SearchFilter::Comparison SearchFilter::Predicado(const QString &operador, const QString &valor)
{
    const QString value = valor.trimmed();
    const QString percent = QStringLiteral("%");
    const QString like = QStringLiteral("LIKE :") + parameterName();
    if (operador == QLatin1String("Iniciado"))
        return {like, value + percent};
    if (operador == QLatin1String("Finalizado"))
        return {like, percent + value};
    if (operador == QLatin1String("Contendo"))
        return {like, percent + value + percent};
    return {operador + QStringLiteral(" :") + parameterName(), value};
}

QString SearchFilter::columnExpression(const QString &fieldName, CaseMode mode)
{
    // Inner quotes are doubled, so a"b becomes "a""b" and stays one identifier.
    const QString quoted = QLatin1Char('"')
        + QString(fieldName).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    switch (mode) {
    case CaseMode::Upper:
        return QStringLiteral("Upper(%1)").arg(quoted);
    case CaseMode::Lower:
        return QStringLiteral("Lower(%1)").arg(quoted);
    case CaseMode::Identical:
        break;
    }
    return quoted;
}

QString SearchFilter::caseConverted(const QString &text, CaseMode mode)
{
    if (mode == CaseMode::Identical)
        return text;
    const bool upper = mode == CaseMode::Upper;
    // Upper turns "ação" into "AçãO": a and o lie within the 25 places after 'a' and move by the
    // shift, while ç and ã lie outside.
    const QChar from = upper ? u'a' : u'A';
    const int shift = upper ? 'A' - 'a' : 'a' - 'A';
    QString converted = text;
    for (QChar &c : converted) {
        if (c >= from && c.unicode() <= from.unicode() + 25)
            c = QChar(c.unicode() + shift);
    }
    return converted;
}

QStringList SearchFilter::withFilter(QStringList lines, const QString &filterLine)
{
    // A marker that is not there counts as the first line.
    const auto line = [&lines](const QString &marker) {
        return std::max<qsizetype>(ClauseMarkers::lastLine(lines, marker), 0);
    };
    const qsizetype where = line(ClauseMarkers::where());
    const qsizetype orderBy = line(ClauseMarkers::orderBy());
    if (orderBy > where)
        lines.remove(where, orderBy - where);
    lines.insert(where, ClauseMarkers::where());
    lines.insert(where + 1, filterLine);
    return lines;
}

void SearchFilter::apply(Query &query, const QString &fieldName, const QString &operador,
                         const QString &typed, CaseMode mode)
{
    const Comparison comparison = Predicado(operador, caseConverted(typed, mode));
    // The two-argument arg() fills both places in one pass, so a "%2" inside a field name is not
    // replaced.
    const QString line = QStringLiteral("WHERE %1 %2").arg(columnExpression(fieldName, mode),
                                                           comparison.condition);
    query.setSql(withFilter(query.sql(), line));
    query.setParam(parameterName(), comparison.value, Query::ParamType::Text);
}
