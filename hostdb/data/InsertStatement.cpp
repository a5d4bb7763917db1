/*
 * Builds one parameterised INSERT and reuses it for row after row. The constructor prepares the
 * statement, each binder fills the parameter numbered m_next and moves on, and insert() runs the
 * row and rewinds to parameter 1. Every bind, step and prepare result goes through check(), whose
 * stored message turns later calls into no-ops, so a chain of binders needs no test in between.
 */
#include "InsertStatement.h"

#include <QStringList>

#include <sqlite3.h>

namespace hostdb {

InsertStatement::InsertStatement(sqlite3 *db, const char *table,
                                 std::initializer_list<const char *> columns)
    : m_db(db), m_table(QString::fromLatin1(table)), m_columns(int(columns.size()))
{
    QStringList names;
    QStringList marks;
    for (const char *column : columns) {
        names << QString::fromLatin1(column);
        marks << QStringLiteral("?");
    }
    // Names cannot be bound as parameters, so they go into the SQL text as given: two columns A
    // and B of table T give INSERT INTO T (A,B) VALUES (?,?).
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(m_table, names.join(QLatin1Char(',')),
                                    marks.join(QLatin1Char(',')))
                               .toUtf8();
    check(sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_statement, nullptr));
}

InsertStatement::~InsertStatement()
{
    sqlite3_finalize(m_statement);
}

void InsertStatement::check(int result)
{
    // SQLITE_DONE is how a step that returns no rows succeeds. Only the first message is kept, so
    // a follow-up failure cannot hide the cause.
    if (result != SQLITE_OK && result != SQLITE_DONE && m_error.isEmpty())
        m_error = QStringLiteral("%1: %2").arg(m_table, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

InsertStatement &InsertStatement::null()
{
    if (!failed())
        check(sqlite3_bind_null(m_statement, m_next++));
    return *this;
}

InsertStatement &InsertStatement::integer(qint64 value)
{
    if (!failed())
        check(sqlite3_bind_int64(m_statement, m_next++, value));
    return *this;
}

InsertStatement &InsertStatement::integer(std::optional<qint64> value)
{
    return value ? integer(*value) : null();
}

InsertStatement &InsertStatement::real(double value)
{
    if (!failed())
        check(sqlite3_bind_double(m_statement, m_next++, value));
    return *this;
}

InsertStatement &InsertStatement::real(std::optional<double> value)
{
    return value ? real(*value) : null();
}

InsertStatement &InsertStatement::text(const QString &value)
{
    if (value.isEmpty())
        return null();
    if (!failed()) {
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is gone before insert() steps
        // the statement.
        check(sqlite3_bind_text(m_statement, m_next++, utf8.constData(), int(utf8.size()),
                                SQLITE_TRANSIENT));
    }
    return *this;
}

qint64 InsertStatement::insert()
{
    if (failed())
        return 0;
    // SQLite keeps old bindings across a reset, so a short row would silently repeat the previous
    // row's last values without this count.
    if (m_next - 1 != m_columns) {
        m_error = QStringLiteral("%1: a row of %2 values for %3 columns")
                      .arg(m_table).arg(m_next - 1).arg(m_columns);
        return 0;
    }
    check(sqlite3_step(m_statement));
    // A stepped statement must be reset before it accepts new bindings.
    sqlite3_reset(m_statement);
    m_next = 1;
    // The row id belongs to the connection, not to the statement, so it is read before another
    // insert can replace it.
    return failed() ? 0 : sqlite3_last_insert_rowid(m_db);
}

} // namespace hostdb
