#pragma once

#include <QString>

// The library's configuration file, shared by the library and the demo host. Only the role
// password lives there: the whole rest of its line, so commas, semicolons and backslashes are
// part of it, as typed.
class ConfigurationFile final
{
public:
    // $DESOSSA_CONFIG, or desossa/desossa.ini in the user's configuration folder.
    static QString path();

    // The value of rolePassword in [database]. False, with a message that names the file and
    // the key but never the value, when the file, the key or the value is missing.
    static bool readRolePassword(const QString &file, QString *password, QString *error);

    // Creates the file, readable by its owner only, with `password` as the role password.
    // An existing file is never touched: that is a failure.
    static bool create(const QString &file, const QString &password, QString *error);
};
