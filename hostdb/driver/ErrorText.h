#pragma once

#include <QString>

namespace hostdb {

// The engine's messages in Oracle's form, and the sentence a user should read for them.
class ErrorText final
{
public:
    static QString fromEngine(const QString &engineMessage);
    static QString forUser(const QString &rawMessage);
};

} // namespace hostdb
