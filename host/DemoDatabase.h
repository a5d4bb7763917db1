#pragma once

#include <QString>

// The demo host's embedded database: a file in the user's data folder, made with the demo
// plant on first run, its role password kept in the library's configuration file.
class DemoDatabase final
{
public:
    static QString defaultPath();
    // Creates the database at `path` when it does not exist yet.
    static bool ensure(const QString &path, const QString &user, QString *error);
};
