#pragma once

#include <QString>
#include <QStringList>

// The `:name` parameters of a statement, outside texts, quoted names and comments.
class SqlPlaceholders final
{
public:
    // The statement with every parameter name in upper case; `names` receives the distinct
    // names, upper case, in order of first appearance.
    static QString normalise(const QString &statement, QStringList *names);
};
