#pragma once

#include <QString>
#include <QStringList>

class Query;

// The filter a search dialog writes into its statement: one column compared with the typed
// text by one of the offered operators. The text reaches the database only as the value of a
// bound parameter, so nothing typed can change the statement; % and _ keep their LIKE meaning.
class SearchFilter final
{
public:
    enum class CaseMode { Upper, Lower, Identical };

    struct Comparison
    {
        QString condition;
        QString value;
    };

    static QString parameterName() { return QStringLiteral("VALOR_PESQUISA"); }
    static QStringList operators();
    // The three LIKE items build a pattern around the trimmed value; any other item is itself
    // the comparison operator.
    static Comparison Predicado(const QString &operador, const QString &valor);
    static QString columnExpression(const QString &fieldName, CaseMode mode);
    // Only a to z change case, as the database's functions would not do for the typed text:
    // accented letters stay as typed.
    static QString caseConverted(const QString &text, CaseMode mode);
    // `lines` with the WHERE marker and `filterLine` in place of what lay between the WHERE
    // and ORDER BY markers; what follows the ORDER BY marker stays.
    static QStringList withFilter(QStringList lines, const QString &filterLine);
    // The query's statement filtered on `fieldName` and the typed value bound.
    static void apply(Query &query, const QString &fieldName, const QString &operador,
                      const QString &typed, CaseMode mode);
};
