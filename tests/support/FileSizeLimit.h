#pragma once

#include <QtGlobal>

// While it lives, no file this process writes grows past `bytes`: a write beyond that fails
// as it does on a full disk, part of the file already written.
class FileSizeLimit final
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    quint64 m_previous;
};
