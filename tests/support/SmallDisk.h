#pragma once

#include <QString>
#include <QTemporaryDir>

// A small disk of its own, a tmpfs mounted on a temporary folder, that a test fills up to see
// what a full disk does to a write. Mounting takes root; where it can't be done, reason() says
// why, for the test to skip with it.
class SmallDisk final
{
public:
    explicit SmallDisk(int kibibytes = 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString reason() const { return m_reason; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // Takes every free byte with a filler file; false when the disk went on taking bytes.
    bool fill();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_reason;
};
