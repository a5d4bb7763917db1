#pragma once

#include "SqlToken.h"

#include <QList>
#include <QString>

namespace hostdb {

// Turns a statement of our Oracle dialect into what the embedded engine runs.
class SqlTranslator final
{
public:
    // One thing to run: a statement, or a stored procedure called with the values that
    // `sql` (a SELECT of its arguments, empty when it takes none) yields.
    struct Step {
        QString sql;
        QString procedure;
    };

    struct Translation {
        enum Kind { Statement, Block, SetRole };
        Kind kind = Statement;
        QList<Step> steps;
        QString role;
        QString password;
        QString error; // set when the statement can't be taken; the rest is then empty
    };

    static Translation translate(const QString &oracleSql);
    // A single statement or expression list, as used inside a block.
    static QString translateStatement(const QString &oracleSql, QString *error);

private:
    // `procedural`: the arguments of a block's procedure call, read as PL/SQL reads them.
    static bool translateTokens(SqlTokens &tokens, QString *error, bool procedural = false);
};

} // namespace hostdb
