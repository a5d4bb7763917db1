#pragma once

#include <QString>

struct sqlite3;

namespace hostdb {

struct SessionState;

// The Oracle functions and the host schema's functions, installed on one engine connection.
class OracleFunctions final
{
public:
    static bool install(sqlite3 *db, SessionState *session, QString *error);

    // Oracle's text forms, shared with the driver.
    static QString numberText(double value, QChar decimalSeparator);
    static QString dateText(double value, const QString &format);
    // Parses `text` with an Oracle date format; false when it does not match.
    static bool parseDate(const QString &text, const QString &format, double *value);
};

} // namespace hostdb
