#pragma once

#include <QSqlDatabase>
#include <QStringList>

// What the host leaves in its session table for the library before it calls DBSync: the
// language, the default company and the connection's own parameters, never the password.
class HandOver final
{
public:
    static QStringList parameters(const QSqlDatabase &db, int language, int defaultCompany);
    // Writes the rows "*BDE*NAME" with their values and positions; false with `error` set.
    static bool write(QSqlDatabase &db, const QStringList &parameters, QString *error);
};
