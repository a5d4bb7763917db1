#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// A fresh embedded database for one test: the host schema (and the demo plant, unless asked
// otherwise) in a temporary folder, the library's configuration beside it, and the host's
// open connection.
class TestPlant final
{
public:
    enum Contents { DemoPlant, EmptySchema };

    explicit TestPlant(Contents contents = DemoPlant, const QString &user = QStringLiteral("DEMO"),
                       const QString &rolePassword = QStringLiteral("test role pw"));
    ~TestPlant();

    QString path() const { return m_path; }
    QString user() const { return m_user; }
    QSqlDatabase &connection() { return m_db; }
    // The library's configuration file, which $DESOSSA_CONFIG names while this plant lives.
    QString configurationPath() const { return m_dir.filePath(QStringLiteral("desossa.ini")); }
    // Replaces the configuration file with exactly `contents`; a null array removes it.
    void writeConfiguration(const QByteArray &contents) const;
    // Another connection of the same user on the same file, or null when it can't open.
    QSqlDatabase openConnection(const QString &name) const;
    // Runs statements on the host's connection; fails the test's expectations loudly.
    void run(const QString &statement);

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_user;
    QString m_name;
    QSqlDatabase m_db;
};
