#pragma once

#include "Field.h"

#include <QObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

class Database;

// The query component: a statement of lines on a database alias, parameters bound by name
// without regard to case, and the result's rows kept so grids and reports can walk them.
class Query final : public QObject
{
    Q_OBJECT
public:
    enum class ParamType { Float, Integer, Date, Text };

    explicit Query(QObject *parent = nullptr);
    ~Query() override;

    void setDatabaseName(const QString &alias) { m_alias = alias; }
    QString databaseName() const { return m_alias; }

    QStringList sql() const { return m_sql; }
    void setSql(const QStringList &lines);
    void addSql(const QString &line);
    QString statement() const;

    // One binding serves every occurrence of the name, in any letter case.
    void setParam(const QString &name, const QVariant &value, ParamType type);
    QVariant param(const QString &name) const;
    // The statement's parameter names, upper case, in order of first appearance.
    QStringList paramNames() const;

    void open();
    // Opens on the rows `source` holds when it is open on the same statement, database and
    // bindings, so the statement runs once for both; otherwise runs as open() does. Each query
    // keeps its own current row, fields and after-open event, and the rows stay valid for the
    // one until it closes, whatever the other does meanwhile.
    void openSharing(const Query &source);
    // Opens on rows worked out elsewhere instead of a statement's: the fields take
    // `fieldNames`, each row holds their values in that order.
    void openRows(const QStringList &fieldNames, const QList<QVariantList> &rows);
    void close();
    void execute();
    bool isActive() const { return m_active; }
    int rowsAffected() const { return m_rowsAffected; }

    int recordCount() const { return m_rowCount; }
    bool isEmpty() const { return m_rowCount == 0; }
    bool eof() const { return m_row >= m_rowCount; }
    int recNo() const { return m_row; }
    void setRecNo(int row);
    void first();
    void next();
    // Moves to the first row whose field holds `value`; false (and no move) when none does.
    bool locate(const QString &fieldName, const QVariant &value);

    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int index) { return *m_fields.at(size_t(index)); }
    Field *findField(const QString &name);
    // The column of that name in any letter case; -1 when there is none.
    int fieldIndex(const QString &name) const;
    Field &fieldByName(const QString &name);
    QVariant value(int row, int column) const;

    // Everything the query holds now (statement, bindings, rows, current row), to put back
    // after an action that was stopped half-way.
    class Snapshot;
    Snapshot snapshot() const;
    void restore(const Snapshot &snapshot);

    // Runs after every open, as the component's after-open event.
    std::function<void(Query &)> afterOpen;

Q_SIGNALS:
    void opened();
    void closed();
    void rowChanged(int row);

private:
    friend class Database;
    // An open result as it was run: its rows, read where the driver keeps them, and what ran;
    // or rows given by the caller.
    struct Result {
        QSqlQuery rows;
        QStringList givenFields;
        QList<QVariantList> givenRows;
        int rowCount = 0;
        int rowsAffected = 0;
        QString statement;
        QVariantList bindings;
    };

    Database *database();
    // The statement as sent to the driver, its parameter names and their values as bound.
    QString boundStatement(QStringList *names, QVariantList *values) const;
    void run(bool select);
    void adopt(std::shared_ptr<Result> result);
    void finishOpening();

    QString m_alias = QStringLiteral("Data_Base");
    Database *m_database = nullptr;
    QStringList m_sql;
    struct Param {
        QVariant value;
        ParamType type;
    };
    QHash<QString, Param> m_params;
    bool m_active = false;
    int m_rowsAffected = 0;
    int m_row = 0;
    // Shared with the queries opened on it; each drops it when it closes.
    std::shared_ptr<Result> m_result;
    int m_rowCount = 0;
    std::vector<std::unique_ptr<Field>> m_fields;
};

class Query::Snapshot final
{
private:
    friend class Query;
    QStringList sql;
    QHash<QString, Param> params;
    std::shared_ptr<Result> result;
    bool active = false;
    int row = 0;
    int rowsAffected = 0;
};
