/*
 * Builds the exception's message from the database's text, falling back on the driver's own when
 * the former is blank.
 */
#include "DatabaseError.h"

#include <QSqlError>

namespace {

QString messageOf(const QSqlError &error)
{
    const QString database = error.databaseText().trimmed();
    return database.isEmpty() ? error.driverText().trimmed() : database;
}

} // namespace

DatabaseError::DatabaseError(const QSqlError &error, const QString &statement)
    : Error(messageOf(error))
    , m_statement(statement)
{
}
