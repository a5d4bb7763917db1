/*
 * Keeps the UTF-8 bytes so the pointer from what() lives as long as the exception.
 */
#include "Error.h"

Error::Error(const QString &message)
    : m_message(message)
    , m_utf8(message.toUtf8())
{
}
