#include "SmallDisk.h"

#include <QFile>
#include <QProcess>

namespace {

// Runs a system command; its standard error, or a word on why it did not run, when it failed.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1: %2").arg(program,
                                            QString::fromLocal8Bit(process.readAllStandardError())
                                                .trimmed());
    return {};
}

} // namespace

SmallDisk::SmallDisk(int kibibytes)
{
    m_reason = run(QStringLiteral("mount"),
                   {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                    QStringLiteral("size=%1k,mode=0777").arg(kibibytes), QStringLiteral("tmpfs"),
                    m_dir.path()});
    m_mounted = m_reason.isEmpty();
    if (!m_mounted)
        m_reason = QStringLiteral("no small disk could be mounted (%1)").arg(m_reason);
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        run(QStringLiteral("umount"), {QStringLiteral("--lazy"), m_dir.path()});
}

bool SmallDisk::fill()
{
    QFile filler(filePath(QStringLiteral(".filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    // Large pieces first, then down to single bytes, so that not even a page is left.
    for (qsizetype piece = 1 << 16; piece > 0; piece /= 2) {
        const QByteArray bytes(piece, 'x');
        while (filler.write(bytes) == piece) {
        }
    }
    return filler.write("x", 1) != 1;
}
