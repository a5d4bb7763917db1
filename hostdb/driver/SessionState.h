#pragma once

#include <QSet>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace hostdb {

// What one database session keeps, as an Oracle session would.
struct SessionState {
    sqlite3 *db = nullptr;
    QString user;                        // upper case, as Oracle's USER
    QString dateFormat = QStringLiteral("DD/MM/YYYY");
    QChar decimalSeparator = QLatin1Char(',');
    QVariant company;                    // the company set by SET_EMPRESA; null until then
    QSet<QString> enabledRoles;
};

} // namespace hostdb
