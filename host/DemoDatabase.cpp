/*
 * Builds the demo database once and leaves an existing one untouched. ensure() settles the role
 * password first, since creating the database needs it, then creates and fills a file under a
 * temporary name and renames it as the last step.
 */
#include "DemoDatabase.h"

#include "ConfigurationFile.h"
#include "HostDatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

QString DemoDatabase::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("desossa/demo.db"));
}

bool DemoDatabase::ensure(const QString &path, const QString &user, QString *error)
{
    // The file's presence alone decides; its content is not looked at.
    if (QFileInfo::exists(path))
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());

    // The operator's own password stays; only a missing file gets a random one.
    const QString configuration = ConfigurationFile::path();
    QString password;
    if (QFileInfo::exists(configuration)) {
        if (!ConfigurationFile::readRolePassword(configuration, &password, error))
            return false;
    } else {
        // Written to the configuration before the database is built, so if the build fails the
        // next run reads this same password back.
        password = QString::number(QRandomGenerator::system()->generate64(), 36);
        if (!ConfigurationFile::create(configuration, password, error))
            return false;
    }
    // An interrupted run can leave this file behind, so it is removed before a new one is made.
    const QString partial = path + QStringLiteral(".new");
    QFile::remove(partial);
    if (!hostdb::HostDatabase::create(partial, password, error)
        || !hostdb::HostDatabase::fillDemoPlant(partial, QDate::currentDate(), user, error)) {
        QFile::remove(partial);
        return false;
    }
    // Only a complete demo plant takes the database's name.
    return QFile::rename(partial, path);
}
