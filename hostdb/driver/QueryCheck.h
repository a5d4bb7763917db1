#pragma once

#include "SqlToken.h"

#include <QString>

namespace hostdb {

// Oracle's rules on a query's clauses that the embedded engine does not apply, judged on each
// query's select list, FROM, WHERE, GROUP BY, HAVING and ORDER BY. A grouped query may name, in
// its select list, HAVING or ORDER BY (a correlated subquery's outer columns included), only
// grouped expressions, aggregates and constants (ORA-00979; ORA-00937 for aggregates without
// GROUP BY); aggregates may not stand in WHERE or GROUP BY (ORA-00934), nor be nested without
// GROUP BY (ORA-00978), nor analytic functions outside the select list and ORDER BY
// (ORA-30483); a select alias names nothing outside ORDER BY (ORA-00904); a select item is no
// condition (ORA-00923), and WHERE and HAVING are conditions (ORA-00920). The engine takes all
// of these, so a statement with such a fault would pass here and fail on the plant's database.
class QueryCheck final
{
public:
    // `tokens`: the significant tokens of a statement. Empty when every query in it passes;
    // otherwise Oracle's message, naming the first item at fault.
    static QString check(const SqlTokens &tokens);
};

} // namespace hostdb
