/*
 * Builds a throwaway embedded database for the statement tests and turns query results into text
 * they can compare. The constructor creates the file in a temporary directory, connects, runs the
 * fixture scripts and then lends the connection to the query component under an alias. query()
 * prepares a named statement on that alias, and open() also binds the filters and opens it. The
 * static helpers work on an open query alone: rows() writes each record as one string, and
 * distinct() and isOrdered() check properties of the whole result. Any failure during setup ends
 * the process through qFatal, so a test never runs on a half-loaded schema.
 */
#include "StatementDatabase.h"

#include "Database.h"
#include "HostDatabase.h"
#include "Query.h"
#include "Statements.h"

#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

StatementDatabase::StatementDatabase(const QStringList &scripts)
    : m_connection(QUuid::createUuid().toString())
{
    // The driver has to be registered before addDatabase() looks it up by name below.
    hostdb::HostDatabase::registerDriver();
    const QString path = m_dir.filePath(QStringLiteral("statements.db"));
    QString error;
    if (!hostdb::HostDatabase::create(path, QStringLiteral("role"), &error))
        qFatal("statement database: %s", qPrintable(error));
    m_db = QSqlDatabase::addDatabase(hostdb::HostDatabase::driverName(), m_connection);
    m_db.setDatabaseName(path);
    m_db.setUserName(QStringLiteral("TESTER"));
    if (!m_db.open())
        qFatal("statement database: %s", qPrintable(m_db.lastError().text()));
    for (const QString &script : scripts)
        runScript(script);
    // The wrapper receives the address of m_db, not a copy, so m_db must stay in place and outlive
    // it.
    m_database = std::make_unique<Database>();
    m_database->setAliasName(QStringLiteral("Data_Base"));
    m_database->setHandle(&m_db);
}

StatementDatabase::~StatementDatabase()
{
    // The order matters. The wrapper goes first because it points at m_db. The assignment then
    // drops this object's reference to the connection, since Qt warns about a connection still in
    // use if removeDatabase() runs while a QSqlDatabase refers to it.
    m_database.reset();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

void StatementDatabase::runScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("%s: %s", qPrintable(path), qPrintable(file.errorString()));
    QString statement;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        statement += line + QLatin1Char('\n');
        // A comment line that ends in ';' does not end the statement; it is kept and sent along
        // with the SQL that follows. Trimming lets blanks follow the ';'. Text after the last
        // closing ';' is not executed.
        if (line.trimmed().startsWith(QLatin1String("--")) || !line.trimmed().endsWith(';'))
            continue;
        QSqlQuery query(m_db);
        if (!query.exec(statement))
            qFatal("%s: %s\n%s", qPrintable(path), qPrintable(query.lastError().text()),
                   qPrintable(statement));
        statement.clear();
    }
}

std::unique_ptr<Query> StatementDatabase::query(const QString &statement) const
{
    auto query = std::make_unique<Query>();
    query->setObjectName(statement);
    query->setDatabaseName(QStringLiteral("Data_Base"));
    query->setSql(Statements::lines(statement));
    return query;
}

std::unique_ptr<Query> StatementDatabase::open(const QString &statement,
                                               const Filters &filters) const
{
    std::unique_ptr<Query> q = query(statement);
    q->setParam(QStringLiteral("codigo_empresa"), filters.company, Query::ParamType::Float);
    q->setParam(QStringLiteral("data_inicial"), filters.start, Query::ParamType::Date);
    q->setParam(QStringLiteral("data_final"), filters.end, Query::ParamType::Date);
    q->setParam(QStringLiteral("ID_LOCAL_PRODUCAO"), filters.site, Query::ParamType::Integer);
    q->setParam(QStringLiteral("ID_LINHA_PRODUCAO"), filters.line, Query::ParamType::Float);
    q->setParam(QStringLiteral("CODIGO_FAMILIA"), filters.family, Query::ParamType::Float);
    q->setParam(QStringLiteral("formato"), filters.format, Query::ParamType::Text);
    q->open();
    return q;
}

namespace {

QString textOf(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("null");
    // Ten significant digits hide binary rounding: 595 / 6 is written as 99.16666667 and 107.0 as
    // 107.
    if (value.metaType() == QMetaType::fromType<double>())
        return QString::number(value.toDouble(), 'g', 10);
    if (value.metaType() == QMetaType::fromType<QDateTime>()) {
        const QDateTime moment = value.toDateTime();
        // A time of exactly midnight is taken as a plain day and left out of the text.
        const bool day = moment.time() == QTime(0, 0);
        return moment.toString(day ? QStringLiteral("yyyy-MM-dd")
                                   : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    return value.toString();
}

// Negative, zero or positive as a sorts before, with or after b; nulls last.
int compare(const QVariant &a, const QVariant &b)
{
    // Two nulls give 1 - 1 = 0, a null on the left alone gives 1 and on the right alone -1, which
    // puts nulls last.
    if (a.isNull() || b.isNull())
        return int(a.isNull()) - int(b.isNull());
    const QMetaType number = QMetaType::fromType<double>();
    if (a.metaType() == number && b.metaType() == number)
        return a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble() ? 1 : 0;
    const QMetaType moment = QMetaType::fromType<QDateTime>();
    if (a.metaType() == moment && b.metaType() == moment)
        return a.toDateTime() < b.toDateTime() ? -1 : a.toDateTime() > b.toDateTime() ? 1 : 0;
    return a.toString().compare(b.toString());
}

} // namespace

QStringList StatementDatabase::rows(Query &query, const QStringList &columns,
                                    const QStringList &skipProducts)
{
    QList<int> indexes;
    for (const QString &column : columns)
        indexes.append(query.fieldByName(column).index());
    // The product column is optional: without it skipProducts has no effect, whereas the requested
    // columns are looked up by name up front.
    const Field *product = query.findField(QStringLiteral("CODIGO_PRODUTO"));
    QStringList out;
    for (int row = 0; row < query.recordCount(); ++row) {
        if (product && skipProducts.contains(query.value(row, product->index()).toString()))
            continue;
        QStringList values;
        for (int index : std::as_const(indexes))
            values.append(textOf(query.value(row, index)));
        out.append(values.join(QLatin1Char('|')));
    }
    return out;
}

StatementDatabase::Filters StatementDatabase::Filters::over(const QDate &start, const QDate &end)
{
    Filters f;
    f.start = start;
    f.end = end;
    return f;
}

QStringList StatementDatabase::sorted(QStringList rows)
{
    rows.sort();
    return rows;
}

QStringList StatementDatabase::distinct(Query &query, const QStringList &columns)
{
    // An empty result gives an empty list, so comparing with a single expected line also proves
    // that there are rows.
    QStringList values = rows(query, columns);
    values.removeDuplicates();
    return values;
}

bool StatementDatabase::isOrdered(Query &query, const QStringList &keys)
{
    QList<int> indexes;
    for (const QString &key : keys)
        indexes.append(query.fieldByName(key).index());
    // Neighbouring rows are compared key by key. A smaller key settles the pair, an equal one
    // passes the decision to the next key, and a larger one fails. A result of no rows or one row
    // counts as ordered.
    for (int row = 1; row < query.recordCount(); ++row) {
        for (int index : std::as_const(indexes)) {
            const int order = compare(query.value(row - 1, index), query.value(row, index));
            if (order > 0)
                return false;
            if (order < 0)
                break;
        }
    }
    return true;
}
