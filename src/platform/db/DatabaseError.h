#pragma once

#include "Error.h"

class QSqlError;

// A statement the database refused: the message is the database's own text.
class DatabaseError final : public Error
{
public:
    DatabaseError(const QSqlError &error, const QString &statement);

    QString statement() const { return m_statement; }

private:
    QString m_statement;
};
