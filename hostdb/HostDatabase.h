#pragma once

#include <QDate>
#include <QString>

namespace hostdb {

// The embedded database as the host and the tools see it: the Qt SQL driver's name, and
// making a database file.
class HostDatabase final
{
public:
    static QString driverName();
    // Registers the driver with Qt SQL; harmless when done before.
    static void registerDriver();

    // Creates a database file with the host schema; refuses to overwrite an existing file.
    // The role KORAX_USER is enabled by `rolePassword`, of which only a salted hash is kept.
    static bool create(const QString &path, const QString &rolePassword, QString *error);
    static bool fillDemoPlant(const QString &path, const QDate &today, const QString &user,
                              QString *error);
    static bool fillPlantYear(const QString &path, const QDate &lastDay, const QString &user,
                              QString *error);
};

} // namespace hostdb
