#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A failure that reaches the user through the library's exception handler.
class Error : public std::exception
{
public:
    explicit Error(const QString &message);

    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
