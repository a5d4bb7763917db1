#pragma once

#include <QString>

struct sqlite3;

namespace hostdb {

// The engine's messages in Oracle's form, and the sentence a user should read for them.
class ErrorText final
{
public:
    static QString fromEngine(const QString &engineMessage);
    // The last failure on `db`: a full disk says so, whatever the engine calls it, and a file
    // that is no database is named.
    static QString fromConnection(sqlite3 *db);
    // A database file that exists but holds no plant.
    static QString notAPlant(const QString &path);
    static QString forUser(const QString &rawMessage);
};

} // namespace hostdb
