/*
 * Builds a throwaway database file, writes its configuration, then opens a named connection on it.
 * Setup failures and failing statements end the process through qFatal, while openConnection()
 * leaves checking isOpen() to its caller.
 */
#include "TestPlant.h"

#include "HostDatabase.h"

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

// A random UUID names the connection, so plants alive at once don't replace each other's in Qt's
// global registry.
TestPlant::TestPlant(Contents contents, const QString &user, const QString &rolePassword)
    : m_path(m_dir.filePath(QStringLiteral("plant.db")))
    , m_user(user)
    , m_name(QUuid::createUuid().toString())
{
    hostdb::HostDatabase::registerDriver();
    QString error;
    if (!hostdb::HostDatabase::create(m_path, rolePassword, &error)
        || (contents == DemoPlant
            && !hostdb::HostDatabase::fillDemoPlant(m_path, QDate::currentDate(), user, &error)))
        qFatal("test plant: %s", qPrintable(error));
    writeConfiguration("[database]\nrolePassword=" + rolePassword.toUtf8() + '\n');
    qputenv("DESOSSA_CONFIG", configurationPath().toUtf8());
    m_db = openConnection(m_name);
    if (!m_db.isOpen())
        qFatal("test plant: cannot open %s", qPrintable(m_path));
}

TestPlant::~TestPlant()
{
    m_db.close();
    // removeDatabase() expects no QSqlDatabase copy still in use, so the member lets go of the
    // connection first.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase TestPlant::openConnection(const QString &name) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(hostdb::HostDatabase::driverName(), name);
    db.setDatabaseName(m_path);
    db.setUserName(m_user);
    db.open();
    return db;
}

void TestPlant::writeConfiguration(const QByteArray &contents) const
{
    QFile::remove(configurationPath());
    // A null array stops here with the file gone; an empty but non-null one goes on to leave a
    // zero-byte file.
    if (contents.isNull())
        return;
    QFile file(configurationPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("test plant: cannot write %s", qPrintable(configurationPath()));
}

void TestPlant::run(const QString &statement)
{
    QSqlQuery query(m_db);
    if (!query.exec(statement))
        qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
}
