#include "Database.h"

#include "DatabaseError.h"
#include "Query.h"

#include <QSqlError>
#include <QUuid>

namespace {

QList<Database *> &registry()
{
    static QList<Database *> databases;
    return databases;
}

} // namespace

Database::Database(QObject *parent)
    : QObject(parent)
{
    registry().append(this);
}

Database::~Database()
{
    close();
    for (Query *query : std::as_const(m_queries))
        query->m_database = nullptr;
    registry().removeOne(this);
}

void Database::setAliasName(const QString &alias)
{
    m_alias = alias;
}

Database *Database::find(const QString &alias)
{
    for (Database *db : std::as_const(registry())) {
        if (db->m_alias.compare(alias, Qt::CaseInsensitive) == 0)
            return db;
    }
    return nullptr;
}

void Database::setHandle(const QSqlDatabase *handle)
{
    if (!handle) {
        m_borrowed = QSqlDatabase();
        return;
    }
    if (!m_ownConnection.isEmpty())
        close();
    // A copy shares the host's connection; dropping the copy leaves it open.
    m_borrowed = *handle;
}

bool Database::connected() const
{
    return m_borrowed.isValid() || !m_ownConnection.isEmpty();
}

void Database::setParams(const QStringList &lines)
{
    if (connected())
        throw Error(QStringLiteral("Não é possível alterar os parâmetros de uma conexão aberta."));
    m_params.clear();
    // A value with a line break becomes two lines, as a list assigned from text would.
    for (const QString &line : lines)
        m_params.append(QString(line).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                            .split(QLatin1Char('\n')));
}

QString Database::param(const QString &name) const
{
    for (const QString &line : m_params) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? line : line.left(equals);
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return equals < 0 ? QString() : line.mid(equals + 1);
    }
    return {};
}

QSqlDatabase Database::connection()
{
    if (m_borrowed.isValid())
        return m_borrowed;
    if (m_ownConnection.isEmpty())
        openOwnConnection();
    return QSqlDatabase::database(m_ownConnection, false);
}

void Database::openOwnConnection()
{
    const QString driver = param(QStringLiteral("DRIVER NAME"));
    const QString name = QStringLiteral("desossa-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver.isEmpty() ? QStringLiteral("QOCI") : driver,
                                                    name);
        db.setDatabaseName(param(QStringLiteral("SERVER NAME")));
        db.setUserName(param(QStringLiteral("USER NAME")));
        db.setPassword(param(QStringLiteral("PASSWORD")));
        if (!db.isValid() || !db.open()) {
            const QSqlError error = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DatabaseError(error, QString());
        }
    }
    m_ownConnection = name;
    if (!afterConnect)
        return;
    try {
        afterConnect(*this);
    } catch (...) {
        close(); // the next use connects again and prepares the session anew
        throw;
    }
}

void Database::closeDataSets()
{
    for (Query *query : std::as_const(m_queries))
        query->close();
}

void Database::close()
{
    closeDataSets();
    m_borrowed = QSqlDatabase();
    if (!m_ownConnection.isEmpty()) {
        QSqlDatabase::database(m_ownConnection, false).close();
        QSqlDatabase::removeDatabase(m_ownConnection);
        m_ownConnection.clear();
    }
}

void Database::attach(Query *query)
{
    m_queries.append(query);
}

void Database::detach(Query *query)
{
    m_queries.removeOne(query);
}
