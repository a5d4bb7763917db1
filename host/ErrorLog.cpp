/*
 * Points descriptor 2 at a log file while keeping a duplicate of the original for the host's own
 * messages. Before divert(), or after it fails, message() writes to descriptor 2 itself, which is
 * then still the real standard error.
 */
#include "ErrorLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

QString ErrorLog::path()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // The XDG specification has relative paths ignored, so they count as unset.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(state).filePath(QStringLiteral("desossa/desossa-host.log"));
}

bool ErrorLog::divert()
{
    const QString file = path();
    QDir().mkpath(QFileInfo(file).absolutePath());
    // O_APPEND puts each write at the end of the file, so hosts running at once don't overwrite
    // each other's lines.
    const int log = ::open(QFile::encodeName(file).constData(),
                           O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (log < 0)
        return false;
    // The duplicate has to be taken before dup2() replaces descriptor 2.
    m_standardError = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (m_standardError < 0 || ::dup2(log, STDERR_FILENO) < 0) {
        if (m_standardError >= 0)
            ::close(m_standardError);
        // Back to -1, so that message() doesn't write to the descriptor just closed.
        m_standardError = -1;
        ::close(log);
        return false;
    }
    ::close(log);
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-dd hh:mm:ss} [%{pid}] "
                                      "%{if-warning}warning: %{endif}%{if-critical}error: %{endif}"
                                      "%{if-fatal}fatal: %{endif}%{message}"));
    return true;
}

void ErrorLog::message(const QString &text) const
{
    const QByteArray line = text.toLocal8Bit() + '\n';
    const int descriptor = m_standardError >= 0 ? m_standardError : STDERR_FILENO;
    const ssize_t written = ::write(descriptor, line.constData(), size_t(line.size()));
    Q_UNUSED(written) // nowhere left to tell
}
