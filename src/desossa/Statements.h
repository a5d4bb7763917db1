#pragma once

#include <QString>
#include <QStringList>

// The screen's SQL statements, kept as resources (sql/<name>.sql) in the host's dialect.
class Statements final
{
public:
    // The statement's lines, as a query component takes them; throws Error for an unknown name.
    static QStringList lines(const QString &name);
    static QString text(const QString &name);
    static QStringList names();
};
