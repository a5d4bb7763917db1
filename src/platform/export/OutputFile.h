#pragma once

#include <QSaveFile>
#include <QString>

// A file the user names for a report or a spreadsheet, written whole or not at all: the bytes
// go to a temporary file beside it, which takes the file's place only when every write and the
// final flush succeeded, so a failure leaves an older file as it was. A path that names
// something other than a file (a folder, a device, a pipe, a socket) is refused: replacing it
// would destroy it. A link to a file writes the file it points to.
class OutputFile final
{
public:
    explicit OutputFile(const QString &path);

    bool open();
    // For writers that stream their bytes; the writes are checked at commit().
    QIODevice *device() { return &m_file; }
    bool write(const QByteArray &bytes);
    // Flushes and puts the file in place; on failure the temporary file goes.
    bool commit();
    // Why the last step failed: the system's reason, "sem espaço em disco" for a full disk.
    QString errorString() const { return m_error; }

    // Why `path` can't take a file, or nothing when it can as far as can be seen before writing.
    static QString unfit(const QString &path);
    // The reason for a failed write reported by the system as `systemText`.
    static QString reason(const QString &systemText);
    // The one-line message of a file that was not written, and why.
    static QString notWritten(const QString &path, const QString &reason);

private:
    bool fail();

    QSaveFile m_file;
    QString m_error;
};
