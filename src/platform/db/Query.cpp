/*
 * Runs a statement on the database its alias names and keeps the rows for callers to walk. open(),
 * openSharing() and openRows() each replace the old rows with a Result from the driver, another
 * query or the caller, then go through adopt() and finishOpening(), which build the fields and
 * tell listeners. The Result is held by shared pointer, so several queries and snapshots can read
 * the same rows, while fields and current row belong to each query. execute() also uses run() but
 * keeps only the affected row count.
 */
#include "Query.h"

#include "Database.h"
#include "DatabaseError.h"
#include "DatabaseThread.h"
#include "SqlPlaceholders.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

Query::Query(QObject *parent)
    : QObject(parent)
{
}

Query::~Query()
{
    if (m_database)
        m_database->detach(this);
}

void Query::setSql(const QStringList &lines)
{
    // The open rows belong to the old text, so they go first; setParam() leaves them, and its
    // value counts from the next run.
    close();
    m_sql = lines;
}

void Query::addSql(const QString &line)
{
    close();
    m_sql.append(line);
}

QString Query::statement() const
{
    return m_sql.join(QLatin1Char('\n'));
}

void Query::setParam(const QString &name, const QVariant &value, ParamType type)
{
    // Upper case is the form normalise() gives the names, so boundStatement() can look them up
    // directly.
    m_params.insert(name.toUpper(), {value, type});
}

QVariant Query::param(const QString &name) const
{
    return m_params.value(name.toUpper()).value;
}

QStringList Query::paramNames() const
{
    QStringList names;
    SqlPlaceholders::normalise(statement(), &names);
    return names;
}

Database *Query::database()
{
    // Looked up at each call, since the alias may have changed. The query leaves the old database
    // before it joins the new one; an unknown alias leaves it attached to none.
    Database *db = Database::find(m_alias);
    if (db != m_database) {
        if (m_database)
            m_database->detach(this);
        m_database = db;
        if (m_database)
            m_database->attach(this);
    }
    if (!m_database)
        throw Error(QStringLiteral("Banco de dados desconhecido: %1").arg(m_alias));
    return m_database;
}

namespace {

QVariant typed(const QVariant &value, Query::ParamType type)
{
    // A null keeps the declared type, so sameBindings() can tell a null number from a null text.
    if (value.isNull()) {
        switch (type) {
        case Query::ParamType::Float:
            return QVariant(QMetaType::fromType<double>());
        case Query::ParamType::Integer:
            return QVariant(QMetaType::fromType<int>());
        case Query::ParamType::Date:
            return QVariant(QMetaType::fromType<QDateTime>());
        case Query::ParamType::Text:
            return QVariant(QMetaType::fromType<QString>());
        }
    }
    switch (type) {
    case Query::ParamType::Float:
        return value.toDouble();
    case Query::ParamType::Integer:
        return value.toInt();
    case Query::ParamType::Date:
        return value.metaType() == QMetaType::fromType<QDate>() ? QDateTime(value.toDate(), QTime(0, 0))
                                                                 : value.toDateTime();
    case Query::ParamType::Text:
        return value.toString();
    }
    return value;
}

bool sameBindings(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // A null number and a zero compare equal as variants; as bindings they are not.
        if (a.at(i).metaType() != b.at(i).metaType() || a.at(i).isNull() != b.at(i).isNull()
            || a.at(i) != b.at(i))
            return false;
    }
    return true;
}

} // namespace

// Both lists must come in empty, as run() matches names and values by index. A parameter without a
// binding throws here, before anything reaches the driver.
QString Query::boundStatement(QStringList *names, QVariantList *values) const
{
    const QString text = SqlPlaceholders::normalise(statement(), names);
    for (const QString &name : std::as_const(*names)) {
        const auto it = m_params.constFind(name);
        if (it == m_params.constEnd())
            throw Error(QStringLiteral("O parâmetro '%1' não foi informado.").arg(name));
        values->append(typed(it->value, it->type));
    }
    return text;
}

void Query::run(bool select)
{
    Database *db = database();
    QStringList names;
    QVariantList values;
    const QString text = boundStatement(&names, &values);
    const QString original = statement();
    // Made here, filled on the database thread, and let go of there when nobody took it.
    std::shared_ptr<Result> result(new Result, [thread = db->statementThread()](Result *r) {
        // The Result holds a driver query, so its deletion is posted to the statement thread
        // unless this is that thread or it is already gone.
        const std::shared_ptr<DatabaseThread> owner = thread.lock();
        if (owner && !owner->isCurrent())
            owner->post([r] { delete r; });
        else
            delete r;
    });
    result->statement = text;
    result->bindings = values;
    db->run([result, names, values, text, original, select](const QSqlDatabase &connection) {
        QSqlQuery query(connection);
        if (!query.prepare(text))
            throw DatabaseError(query.lastError(), original);
        for (qsizetype i = 0; i < names.size(); ++i)
            query.bindValue(QLatin1Char(':') + names.at(i), values.at(i));
        if (!query.exec())
            throw DatabaseError(query.lastError(), original);
        result->rowsAffected = query.numRowsAffected();
        if (!select)
            return;
        // Every row is fetched now: a driver that cannot tell the size counts them by going
        // last.
        int rows = query.size();
        // On five rows last() stops at position 4, which gives 5. It returns false both for an
        // empty result and for a failed fetch; the error check below tells them apart.
        if (rows < 0)
            rows = query.last() ? query.at() + 1 : 0;
        if (query.lastError().isValid())
            throw DatabaseError(query.lastError(), original);
        result->rows = std::move(query);
        result->rowCount = rows;
    }, select);
    m_rowsAffected = result->rowsAffected;
    if (select)
        adopt(std::move(result));
}

void Query::adopt(std::shared_ptr<Result> result)
{
    // Fields are appended, so the query must be closed by now. A driver result has no given fields
    // and given rows have an empty record, so only one loop adds fields and their order matches
    // the columns.
    const QSqlRecord record = result->rows.record();
    for (int i = 0; i < record.count(); ++i)
        m_fields.push_back(std::make_unique<Field>(this, i, record.fieldName(i)));
    for (int i = 0; i < result->givenFields.size(); ++i)
        m_fields.push_back(std::make_unique<Field>(this, i, result->givenFields.at(i)));
    m_rowCount = result->rowCount;
    m_result = std::move(result);
}

void Query::open()
{
    close();
    run(true);
    finishOpening();
}

void Query::openSharing(const Query &source)
{
    std::shared_ptr<Result> shared;
    // A query given itself as source runs again instead of keeping its rows.
    if (&source != this && source.m_active && source.m_result) {
        QStringList names;
        QVariantList values;
        // A missing parameter throws here while this query's old rows are still open, unlike in
        // open().
        const QString text = boundStatement(&names, &values);
        if (database() == source.m_database && text == source.m_result->statement
            && sameBindings(values, source.m_result->bindings))
            shared = source.m_result;
    }
    // The local pointer holds the rows through close(), even if a slot on closed() closes the
    // source.
    close();
    if (shared) {
        m_rowsAffected = source.m_rowsAffected;
        adopt(std::move(shared));
    } else {
        run(true);
    }
    finishOpening();
}

void Query::openRows(const QStringList &fieldNames, const QList<QVariantList> &rows)
{
    close();
    auto result = std::make_shared<Result>();
    result->givenFields = fieldNames;
    result->givenRows = rows;
    result->rowCount = int(rows.size());
    m_rowsAffected = 0;
    adopt(std::move(result));
    finishOpening();
}

void Query::finishOpening()
{
    // The state is complete before anyone is told, so afterOpen may read rows or move. opened()
    // comes after it, and is not sent when afterOpen throws.
    m_active = true;
    m_row = 0;
    if (afterOpen)
        afterOpen(*this);
    Q_EMIT opened();
}

void Query::close()
{
    if (!m_active && m_rowCount == 0 && m_fields.empty())
        return;
    const bool wasActive = m_active;
    m_active = false;
    m_result.reset();
    m_rowCount = 0;
    // Field pointers and references handed out earlier end here, before closed() is sent.
    m_fields.clear();
    m_row = 0;
    if (wasActive)
        Q_EMIT closed();
}

void Query::execute()
{
    close();
    run(false);
}

Query::Snapshot Query::snapshot() const
{
    Snapshot s;
    s.sql = m_sql;
    s.params = m_params;
    // Only the pointer is copied; it keeps the rows alive after the query closes or runs again.
    s.result = m_result;
    s.active = m_active;
    s.row = m_row;
    s.rowsAffected = m_rowsAffected;
    return s;
}

void Query::restore(const Snapshot &snapshot)
{
    close();
    m_sql = snapshot.sql;
    m_params = snapshot.params;
    m_rowsAffected = snapshot.rowsAffected;
    if (!snapshot.active || !snapshot.result)
        return;
    // The saved rows return without running the statement, yet afterOpen and opened() fire as on
    // any open. Opening starts at row 0, so the saved row is set last.
    adopt(snapshot.result);
    finishOpening();
    setRecNo(snapshot.row);
}

void Query::setRecNo(int row)
{
    if (row < 0 || row >= m_rowCount || row == m_row)
        return;
    m_row = row;
    Q_EMIT rowChanged(m_row);
}

void Query::first()
{
    if (m_rowCount == 0)
        return;
    m_row = -1; // so the move is reported even from row 0
    setRecNo(0);
}

void Query::next()
{
    // With three rows the position goes 0, 1, 2 and then 3, where eof() turns true and no
    // rowChanged is sent; further calls stay there.
    if (m_row < m_rowCount) {
        ++m_row;
        if (m_row < m_rowCount)
            Q_EMIT rowChanged(m_row);
    }
}

bool Query::locate(const QString &fieldName, const QVariant &value)
{
    const Field &f = fieldByName(fieldName);
    for (int row = 0; row < m_rowCount; ++row) {
        const QVariant cell = Query::value(row, f.index());
        // Floating-point cells compare as numbers, so a searched integer 5 finds 5.0, while a null
        // cell does not match 0.
        const bool same = cell.metaType() == QMetaType::fromType<double>() && !value.isNull()
            ? !cell.isNull() && cell.toDouble() == value.toDouble()
            : cell == value;
        if (same) {
            setRecNo(row);
            return true;
        }
    }
    return false;
}

Field *Query::findField(const QString &name)
{
    const int index = fieldIndex(name);
    return index < 0 ? nullptr : m_fields.at(size_t(index)).get();
}

int Query::fieldIndex(const QString &name) const
{
    for (const auto &f : m_fields) {
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f->index();
    }
    return -1;
}

Field &Query::fieldByName(const QString &name)
{
    if (Field *f = findField(name))
        return *f;
    throw Error(QStringLiteral("%1: campo '%2' não encontrado.").arg(objectName(), name));
}

QVariant Query::value(int row, int column) const
{
    // A closed query has no rows, so this returns before a null m_result is read.
    if (row < 0 || row >= m_rowCount || column < 0 || column >= fieldCount())
        return {};
    if (!m_result->givenFields.isEmpty())
        return m_result->givenRows.at(row).value(column);
    // The cursor belongs to the shared result, so each read seeks its row instead of relying on
    // where another query left it.
    if (!m_result->rows.seek(row))
        return {};
    return m_result->rows.value(column);
}
