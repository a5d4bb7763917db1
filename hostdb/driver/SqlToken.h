#pragma once

#include <QList>
#include <QString>

namespace hostdb {

struct SqlToken {
    enum Kind { Word, QuotedName, String, Number, Parameter, Symbol, Space, Comment };
    Kind kind;
    QString text;

    bool isWord(const char *upper) const
    {
        return kind == Word && text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *symbol) const
    {
        return kind == Symbol && text == QLatin1String(symbol);
    }
    bool isSignificant() const { return kind != Space && kind != Comment; }
};

using SqlTokens = QList<SqlToken>;

// Splits Oracle SQL into tokens; concatenating the texts gives the statement back.
// An unterminated string, name or comment is reported through `error`.
SqlTokens tokenizeSql(const QString &sql, QString *error);
QString joinSql(const SqlTokens &tokens);

} // namespace hostdb
