#include "DemoDatabase.h"

#include "HostDatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

QString DemoDatabase::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("desossa/demo.db"));
}

QString DemoDatabase::configurationPath()
{
    const QString overridden = qEnvironmentVariable("DESOSSA_CONFIG");
    if (!overridden.isEmpty())
        return overridden;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("desossa/desossa.ini"));
}

bool DemoDatabase::ensure(const QString &path, const QString &user, QString *error)
{
    if (QFileInfo::exists(path))
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QDir().mkpath(QFileInfo(configurationPath()).absolutePath());

    QSettings settings(configurationPath(), QSettings::IniFormat);
    QString password = settings.value(QStringLiteral("database/rolePassword")).toString();
    if (password.isEmpty()) {
        password = QString::number(QRandomGenerator::system()->generate64(), 36);
        settings.setValue(QStringLiteral("database/rolePassword"), password);
        settings.sync();
        QFile::setPermissions(configurationPath(), QFile::ReadOwner | QFile::WriteOwner);
    }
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
