#include "OutputFile.h"

#include "VisibleText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

OutputFile::OutputFile(const QString &path)
    : m_file(path)
{
}

bool OutputFile::open()
{
    m_error = unfit(m_file.fileName());
    return m_error.isEmpty() && (m_file.open(QIODevice::WriteOnly) || fail());
}

bool OutputFile::write(const QByteArray &bytes)
{
    // A disk that fills up takes part of a large write and reports nothing; writing the rest
    // makes the system say why it stopped.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = m_file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return fail();
        done += written;
    }
    return true;
}

bool OutputFile::commit()
{
    // The last bytes wait in the device's buffer; a full disk refuses them only here.
    if (m_file.error() != QFileDevice::NoError || !m_file.flush())
        return fail();
    return m_file.commit() || fail();
}

bool OutputFile::fail()
{
    m_error = reason(m_file.errorString());
    if (m_file.isOpen())
        m_file.cancelWriting();
    return false;
}

QString OutputFile::unfit(const QString &path)
{
    // Links are followed: what they point to is what would be written.
    const QFileInfo target(path);
    if (target.isDir())
        return QCoreApplication::translate("OutputFile", "é uma pasta, não um arquivo");
    if (target.exists() && !target.isFile())
        return QCoreApplication::translate("OutputFile", "não é um arquivo comum (é um dispositivo, um pipe ou um socket)");
    return {};
}

QString OutputFile::reason(const QString &systemText)
{
    const char *const noSpace = "No space left on device";
    if (systemText == QLatin1String(noSpace)
        || systemText == QCoreApplication::translate("QIODevice", noSpace))
        return QCoreApplication::translate("OutputFile", "sem espaço em disco");
    return systemText;
}

QString OutputFile::notWritten(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("OutputFile", "Não foi possível gravar o arquivo %1: %2.")
        .arg(VisibleText::of(QDir::toNativeSeparators(path)), reason);
}
