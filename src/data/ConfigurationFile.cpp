/*
 * Finds, reads and creates the ini file that holds the role password. The reader goes through the
 * raw text line by line instead of using an ini parser, so nothing inside the value is
 * interpreted, and create writes the same form that the reader accepts. Section and key names are
 * shared by the reading, the writing and the messages. Failures come back as false with a
 * translated message in *error.
 */
#include "ConfigurationFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

const QString section = QStringLiteral("database");
const QString key = QStringLiteral("rolePassword");

QString where(const QString &file)
{
    return QCoreApplication::translate("ConfigurationFile", "a chave %1 da seção [%2] de %3").arg(key, section, file);
}

} // namespace

QString ConfigurationFile::path()
{
    // A variable that is set but empty gives an empty string too, so it counts as unset.
    const QString overridden = qEnvironmentVariable("DESOSSA_CONFIG");
    if (!overridden.isEmpty())
        return overridden;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("desossa/desossa.ini"));
}

bool ConfigurationFile::readRolePassword(const QString &file, QString *password, QString *error)
{
    const QString missing = QCoreApplication::translate("ConfigurationFile", "A senha do papel KORAX_USER não está configurada: "
                                           "falta %1.").arg(where(file));
    QFile in(file);
    if (!in.exists()) {
        *error = missing;
        return false;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("ConfigurationFile", "Não foi possível ler a senha do papel KORAX_USER (%1): %2.")
                     .arg(where(file), in.errorString());
        return false;
    }
    QString text = QString::fromUtf8(in.readAll());
    if (text.startsWith(QChar(0xFEFF))) // the mark some Windows editors put first
        text.remove(0, 1);
    QString current;
    bool found = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            current = trimmed.mid(1, trimmed.size() - 2).trimmed();
            continue;
        }
        // The first equals sign splits the line and only the key is trimmed: "rolePassword = a=b"
        // yields " a=b", leading space included.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (current != section || equals < 0 || line.left(equals).trimmed() != key)
            continue;
        // A second match is refused, even under a repeated [database] heading. *password already
        // holds the first value by then, so callers must go by the result.
        if (found) {
            *error = QCoreApplication::translate("ConfigurationFile", "A senha do papel KORAX_USER aparece mais de uma vez: "
                                    "%1 deve estar uma só vez.").arg(where(file));
            return false;
        }
        found = true;
        *password = line.mid(equals + 1);
    }
    if (!found) {
        *error = missing;
        return false;
    }
    if (password->isEmpty()) {
        *error = QCoreApplication::translate("ConfigurationFile", "A senha do papel KORAX_USER está vazia: %1 não tem valor.")
                     .arg(where(file));
        return false;
    }
    return true;
}

bool ConfigurationFile::create(const QString &file, const QString &password, QString *error)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    // The permissions go in with the call that creates the file, so they needn't be narrowed
    // afterwards.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly)) {
        *error = QCoreApplication::translate("ConfigurationFile", "Não foi possível criar %1: %2.").arg(file, out.errorString());
        return false;
    }
    const QByteArray contents =
        QStringLiteral("[%1]\n%2=%3\n").arg(section, key, password).toUtf8();
    // The flush brings out errors of buffered writing while they can still be reported. The
    // partial file is then removed, since NewOnly would refuse a second attempt while it exists.
    if (out.write(contents) != contents.size() || !out.flush()) {
        *error = QCoreApplication::translate("ConfigurationFile", "Não foi possível gravar %1: %2.").arg(file, out.errorString());
        out.close();
        QFile::remove(file);
        return false;
    }
    return true;
}
