#pragma once

#include <QString>

#include <initializer_list>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// A prepared INSERT of some columns of one table. Values are bound in column order; insert()
// writes the row. After the first failure every call does nothing and error() says why.
class InsertStatement final
{
public:
    InsertStatement(sqlite3 *db, const char *table, std::initializer_list<const char *> columns);
    ~InsertStatement();
    InsertStatement(const InsertStatement &) = delete;
    InsertStatement &operator=(const InsertStatement &) = delete;

    InsertStatement &null();
    InsertStatement &integer(qint64 value);
    InsertStatement &integer(std::optional<qint64> value);
    InsertStatement &real(double value);
    InsertStatement &real(std::optional<double> value);
    // The host reads the empty text as NULL, so it is stored as NULL.
    InsertStatement &text(const QString &value);
    // Returns the new row's id, or 0 after a failure.
    qint64 insert();

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    void check(int result);

    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
    QString m_table;
    int m_columns;
    int m_next = 1;
    QString m_error;
};

} // namespace hostdb
