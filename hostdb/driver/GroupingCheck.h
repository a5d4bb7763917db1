#pragma once

#include "SqlToken.h"

#include <QString>

namespace hostdb {

// Oracle refuses a grouped query whose select list, HAVING or ORDER BY names a column that is
// neither grouped nor inside an aggregate (ORA-00979), and a query of aggregates without GROUP BY
// whose select list or ORDER BY names such a column (ORA-00937). The embedded engine would take
// the column from some row of the group, so a statement with that fault would pass here and fail
// on the plant's database.
class GroupingCheck final
{
public:
    // `tokens`: the significant tokens of a statement. Empty when every query in it passes;
    // otherwise Oracle's message, naming the first item at fault.
    static QString check(const SqlTokens &tokens);
};

} // namespace hostdb
