#pragma once

#include "SqlTranslator.h"

#include <QDateTime>
#include <QHash>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariantList>

struct sqlite3_stmt;

namespace hostdb {

class HostDriver;
struct SessionState;

class HostResult final : public QSqlResult
{
public:
    explicit HostResult(const HostDriver *driver);
    ~HostResult() override;

protected:
    bool prepare(const QString &query) override;
    bool savePrepare(const QString &query) override;
    bool exec() override;
    bool reset(const QString &query) override;
    void bindValue(int pos, const QVariant &value, QSql::ParamType type) override;
    void bindValue(const QString &placeholder, const QVariant &value, QSql::ParamType type) override;
    QVariant data(int field) override;
    bool isNull(int field) override;
    bool fetch(int row) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    void detachFromResultSet() override;

private:
    SessionState *session() const;
    void clearRows();
    void clearCells();
    void clearRecord();
    QVariant cell(int row, int field);
    bool fail(const QString &engineMessage);
    bool bindStatement(sqlite3_stmt *stmt);
    bool runStatement(sqlite3_stmt *stmt, bool keepRows, QVariantList *firstRow);
    bool runProcedure(const SqlTranslator::Step &step, sqlite3_stmt *arguments);
    bool setRole();
    bool endTransactionInBlock(const QString &sql);
    bool compile(const QString &sql, sqlite3_stmt **stmt);
    void finalizeAll();

    SqlTranslator::Translation m_translation;
    QList<sqlite3_stmt *> m_statements; // one per step, null for a procedure without arguments
    QHash<QString, QVariant> m_named;
    QVariantList m_positional;
    // The rows' cells one after another, m_record.count() a row, kept small: a cell is its
    // kind and a number (the value, the day count of a date, or the index of its text or blob).
    enum class CellKind : quint8 { Null, Number, Date, Text, Blob };
    // How many texts of a column, and how many converted dates, are remembered for reuse.
    static constexpr qsizetype DistinctValues = 4096;
    QList<CellKind> m_kinds;
    QList<double> m_values;
    QStringList m_texts;
    QList<QByteArray> m_blobs;
    QHash<double, QDateTime> m_dates; // converted dates, by day count
    int m_rowCount = 0;
    QSqlRecord m_record;
    QVariantList m_nulls; // each column's NULL, of its type; as many as the record's fields
    int m_affected = 0;
};

} // namespace hostdb
