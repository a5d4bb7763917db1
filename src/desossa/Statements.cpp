#include "Statements.h"

#include "Error.h"

#include <QDir>
#include <QFile>

// The resources live in a static library: referencing their initialiser keeps the linker
// from dropping them. Q_INIT_RESOURCE must be used outside any namespace.
static void initStatementResources()
{
    Q_INIT_RESOURCE(statements);
}

namespace {

const QString Folder = QStringLiteral(":/desossa/sql/");

} // namespace

QString Statements::text(const QString &name)
{
    initStatementResources();
    QFile file(Folder + name + QStringLiteral(".sql"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QStringLiteral("Instrução SQL desconhecida: %1").arg(name));
    QString sql = QString::fromUtf8(file.readAll());
    if (sql.endsWith(QLatin1Char('\n')))
        sql.chop(1);
    return sql;
}

QStringList Statements::lines(const QString &name)
{
    return text(name).split(QLatin1Char('\n'));
}

QStringList Statements::names()
{
    initStatementResources();
    QStringList names = QDir(Folder).entryList({QStringLiteral("*.sql")}, QDir::Files,
                                               QDir::Name);
    for (QString &name : names)
        name.chop(4);
    return names;
}
