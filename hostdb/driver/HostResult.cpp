/*
 * Runs one statement, or a block of several, and holds its whole result in memory. prepare()
 * translates the text and compiles its steps; exec() binds the values, runs the steps and copies
 * the rows into flat arrays, so fetching later never touches the engine. The compiled statements
 * stay until the next prepare(), and exec() may run them again with other values. A block runs
 * under a savepoint, to which a failing step rolls back. Errors leave through fail(), which gives
 * them their ORA form and returns false.
 */
#include "HostResult.h"

#include "DateValue.h"
#include "ErrorText.h"
#include "HostDriver.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <sqlite3.h>

#include <cmath>

namespace hostdb {

namespace {

bool isDateType(const char *declared)
{
    if (!declared)
        return false;
    const QByteArray type = QByteArray(declared).toUpper();
    return type.contains("DATE") || type.contains("TIMESTAMP");
}

// The declared type decides where there is one, matched by parts, so VARCHAR2(20) is text through
// CHAR and NUMBER(5) falls to double. Only an undeclared column, such as an expression, goes by
// the storage of its value.
QMetaType fieldType(const char *declared, int storage)
{
    if (declared) {
        const QByteArray type = QByteArray(declared).toUpper();
        if (isDateType(declared))
            return QMetaType::fromType<QDateTime>();
        if (type.contains("CHAR") || type.contains("TEXT") || type.contains("CLOB"))
            return QMetaType::fromType<QString>();
        if (type.contains("BLOB") || type.contains("RAW"))
            return QMetaType::fromType<QByteArray>();
        return QMetaType::fromType<double>();
    }
    switch (storage) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return QMetaType::fromType<double>();
    case SQLITE_BLOB:
        return QMetaType::fromType<QByteArray>();
    default:
        return QMetaType::fromType<QString>();
    }
}

// Names bound by the caller and names read from the statement both pass here, so :peso and PESO
// meet as PESO.
QString normalName(const QString &placeholder)
{
    return (placeholder.startsWith(QLatin1Char(':')) ? placeholder.mid(1) : placeholder).toUpper();
}

bool isTransactionEnd(const QString &sql)
{
    return sql == QLatin1String("COMMIT") || sql == QLatin1String("ROLLBACK");
}

} // namespace

HostResult::HostResult(const HostDriver *driver)
    : QSqlResult(driver)
{
}

HostResult::~HostResult()
{
    finalizeAll();
}

// Null while the driver isn't open, so prepare() and exec() test it first.
SessionState *HostResult::session() const
{
    return static_cast<const HostDriver *>(driver())->session();
}

// Finalizing a null entry does nothing. Statements may outlive the driver's close(): it uses
// sqlite3_close_v2, which keeps the connection until the last one is finalized.
void HostResult::finalizeAll()
{
    for (sqlite3_stmt *stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    m_statements.clear();
}

// Drops the rows but not the field descriptions. The stores are emptied together, since a value
// may be an index into the texts or blobs.
void HostResult::clearCells()
{
    m_values.clear();
    m_kinds.clear();
    m_texts.clear();
    m_blobs.clear();
    m_dates.clear();
    m_rowCount = 0;
}

void HostResult::clearRecord()
{
    m_record.clear();
    m_nulls.clear();
}

void HostResult::clearRows()
{
    clearCells();
    clearRecord();
    m_affected = 0;
    setAt(QSql::BeforeFirstRow);
    setActive(false);
}

bool HostResult::fail(const QString &engineText)
{
    const QString message = ErrorText::fromEngine(engineText);
    // The statement goes with the message, except a role's password.
    const QString statement = m_translation.kind == SqlTranslator::Translation::SetRole
        ? QStringLiteral("SET ROLE %1 IDENTIFIED BY ********").arg(m_translation.role)
        : lastQuery();
    // The native error code is what stands before the first colon, such as ORA-00942.
    setLastError(QSqlError(statement, message, QSqlError::StatementError,
                           message.section(QLatin1Char(':'), 0, 0)));
    return false;
}

bool HostResult::compile(const QString &sql, sqlite3_stmt **stmt)
{
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(session()->db, utf8.constData(), int(utf8.size()), stmt, &tail) != SQLITE_OK)
        return fail(ErrorText::fromConnection(session()->db));
    // The engine compiles the first statement only and points `tail` at the rest. Anything but
    // blanks there is refused; the statement is released here, as it is in no list yet.
    if (tail && QByteArray(tail).trimmed().size() > 0) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
        return fail(QStringLiteral("ORA-00933: SQL command not properly ended"));
    }
    return true;
}

// Replaces the base version, which parses the placeholders itself; here the names are read from
// the compiled statement in bindStatement().
bool HostResult::savePrepare(const QString &query)
{
    return prepare(query);
}

bool HostResult::prepare(const QString &query)
{
    finalizeAll();
    clearRows();
    setQuery(query);
    m_named.clear();
    m_positional.clear();
    if (!session())
        return fail(QStringLiteral("ORA-03114: not connected to ORACLE"));
    m_translation = SqlTranslator::translate(query);
    // An ORA- error goes on as it is, a PLS- error gets ORA-06550 in front, and plain text becomes
    // ORA-00900.
    if (!m_translation.error.isEmpty()) {
        const QString error = m_translation.error;
        if (error.startsWith(QLatin1String("ORA-")))
            return fail(error);
        return fail(error.startsWith(QLatin1String("PLS-"))
                        ? QStringLiteral("ORA-06550: %1").arg(error)
                        : QStringLiteral("ORA-00900: invalid SQL statement (%1)").arg(error));
    }
    // Keeps m_statements in line with the translation: entry i belongs to step i, null where there
    // is nothing to compile, as for COMMIT and ROLLBACK. A fault in a late step shows here, before
    // any step has run.
    for (const SqlTranslator::Step &step : std::as_const(m_translation.steps)) {
        sqlite3_stmt *stmt = nullptr;
        if (!step.sql.isEmpty() && !isTransactionEnd(step.sql) && !compile(step.sql, &stmt)) {
            finalizeAll();
            return false;
        }
        m_statements.append(stmt);
    }
    return true;
}

bool HostResult::reset(const QString &query)
{
    return prepare(query) && exec();
}

void HostResult::bindValue(int pos, const QVariant &value, QSql::ParamType)
{
    // Positions count from 0. Places skipped over stay invalid variants, which bind as NULL.
    if (m_positional.size() <= pos)
        m_positional.resize(pos + 1);
    m_positional[pos] = value;
}

void HostResult::bindValue(const QString &placeholder, const QVariant &value, QSql::ParamType)
{
    m_named.insert(normalName(placeholder), value);
}

bool HostResult::bindStatement(sqlite3_stmt *stmt)
{
    // The engine refuses new values on a statement that is still in the middle of a run.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    const int count = sqlite3_bind_parameter_count(stmt);
    // The engine numbers parameters from 1, the positional list from 0. A value bound by name wins
    // over one bound by position, and a parameter with neither is an error rather than a silent
    // NULL.
    for (int i = 1; i <= count; ++i) {
        const char *rawName = sqlite3_bind_parameter_name(stmt, i);
        const QString name = rawName ? normalName(QString::fromUtf8(rawName)) : QString();
        QVariant value;
        if (!name.isEmpty() && m_named.contains(name))
            value = m_named.value(name);
        else if (i - 1 < m_positional.size())
            value = m_positional.at(i - 1);
        else
            return fail(QStringLiteral("ORA-01008: not all variables bound (%1)").arg(name));
        int rc = SQLITE_OK;
        const QMetaType type = value.metaType();
        if (value.isNull()) {
            rc = sqlite3_bind_null(stmt, i);
        } else if (type == QMetaType::fromType<QDateTime>() || type == QMetaType::fromType<QDate>()) {
            const double date = type == QMetaType::fromType<QDate>()
                ? DateValue::fromDate(value.toDate())
                : DateValue::fromDateTime(value.toDateTime());
            if (!DateValue::isDate(date))
                return fail(QStringLiteral("ORA-01841: (full) year must be between -4713 and "
                                           "+9999, and not be 0 (parameter %1)").arg(name));
            rc = sqlite3_bind_double(stmt, i, date);
        } else if (type == QMetaType::fromType<QByteArray>()) {
            // SQLITE_TRANSIENT makes the engine copy the bytes, which are gone at the end of this
            // branch.
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(stmt, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        } else if (type == QMetaType::fromType<QString>() || type == QMetaType::fromType<QChar>()) {
            const QByteArray utf8 = value.toString().toUtf8();
            // Oracle reads the empty text as NULL.
            rc = utf8.isEmpty() ? sqlite3_bind_null(stmt, i)
                                : sqlite3_bind_text(stmt, i, utf8.constData(), int(utf8.size()),
                                                    SQLITE_TRANSIENT);
        } else if (type == QMetaType::fromType<qlonglong>() || type == QMetaType::fromType<qulonglong>()) {
            // Whole numbers below 2^53 are exact as a double and are bound as one, like the other
            // numbers. Beyond it a double would lose digits, 9007199254740993 becoming
            // 9007199254740992, so they go as integers.
            const qlonglong n = value.toLongLong();
            rc = std::llabs(n) < (1LL << 53) ? sqlite3_bind_double(stmt, i, double(n))
                                             : sqlite3_bind_int64(stmt, i, n);
        } else {
            bool ok = false;
            const double d = value.toDouble(&ok);
            // The engine would store NaN as NULL; Oracle's numbers hold neither NaN nor infinity.
            if (!ok || !std::isfinite(d))
                return fail(QStringLiteral("ORA-01722: invalid number (parameter %1: %2)")
                                .arg(name, value.toString()));
            rc = sqlite3_bind_double(stmt, i, d);
        }
        if (rc != SQLITE_OK)
            return fail(ErrorText::fromConnection(session()->db));
    }
    return true;
}

// With `keepRows` the rows stay for fetching and m_affected is set. Without it only the first row
// is handed out, in `firstRow`, and the result is left empty, which is how runProcedure() reads
// its arguments.
bool HostResult::runStatement(sqlite3_stmt *stmt, bool keepRows, QVariantList *firstRow)
{
    if (!bindStatement(stmt))
        return false;
    const int columns = sqlite3_column_count(stmt);
    QList<QMetaType> types(columns);
    QList<bool> dateColumns(columns);
    QList<bool> undeclared(columns);
    // Declared columns have their type before the first row. The others stay without one until a
    // value that isn't NULL settles it.
    for (int c = 0; c < columns; ++c) {
        const char *declared = sqlite3_column_decltype(stmt, c);
        dateColumns[c] = isDateType(declared);
        undeclared[c] = declared == nullptr;
        if (declared)
            types[c] = fieldType(declared, SQLITE_NULL);
    }
    clearCells();
    // A text met again in its column (headings, descriptions, names) is kept once.
    QList<QHash<QByteArray, qsizetype>> seenTexts(columns);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Rows that nobody wants are still stepped through, so that the statement runs to its end
        // and its errors show.
        if (!keepRows && (!firstRow || m_rowCount > 0))
            continue;
        for (int c = 0; c < columns; ++c) {
            const int storage = sqlite3_column_type(stmt, c);
            CellKind kind = CellKind::Null;
            double value = 0;
            switch (storage) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                // An undeclared number counts as a date too when DateValue::isDate() accepts it,
                // as for MAX of a date column; a column declared as a number never does.
                value = sqlite3_column_double(stmt, c);
                // A DATE column may hold any number the engine was given; only dates read as such.
                kind = (dateColumns.at(c) || undeclared.at(c)) && DateValue::isDate(value)
                    ? CellKind::Date
                    : CellKind::Number;
                // Settled here, before the general case below would make the column a double by
                // its storage.
                if (kind == CellKind::Date && !types.at(c).isValid())
                    types[c] = QMetaType::fromType<QDateTime>();
                break;
            case SQLITE_TEXT: {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                const int bytes = sqlite3_column_bytes(stmt, c);
                // Such a cell stays NULL, but its storage still makes an undeclared column a text
                // column.
                if (bytes == 0) // Oracle has no empty text
                    break;
                kind = CellKind::Text;
                QHash<QByteArray, qsizetype> &seen = seenTexts[c];
                // The lookup key borrows the engine's buffer without a copy. That buffer lasts
                // only until the next step, so the key inserted below is a copy of its own.
                const auto known = seen.constFind(QByteArray::fromRawData(text, bytes));
                if (known != seen.constEnd()) {
                    value = double(*known);
                    break;
                }
                // A column of ever new texts starts its memory afresh now and then: the text
                // just read is always remembered, so a run of equal texts is still kept once.
                if (seen.size() >= DistinctValues)
                    seen.clear();
                // For texts and blobs the value is an index, not the content: a text stored as the
                // fourth gives 3, and equal cells found in `seen` give 3 again.
                value = double(m_texts.size());
                seen.insert(QByteArray(text, bytes), m_texts.size());
                m_texts.append(QString::fromUtf8(text, bytes));
                break;
            }
            default:
                kind = CellKind::Blob;
                value = double(m_blobs.size());
                m_blobs.append(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, c)),
                                          sqlite3_column_bytes(stmt, c)));
            }
            // Cells lie row after row in one list; cell() relies on each column adding exactly one
            // entry per row, NULLs included.
            m_kinds.append(kind);
            m_values.append(value);
            if (!types.at(c).isValid() && storage != SQLITE_NULL)
                types[c] = fieldType(nullptr, storage);
        }
        ++m_rowCount;
    }
    if (rc != SQLITE_DONE) {
        // Read before the reset, as later calls on the connection may replace the message.
        const QString message = ErrorText::fromConnection(session()->db);
        sqlite3_reset(stmt);
        clearCells();
        return fail(message);
    }
    clearRecord();
    for (int c = 0; c < columns; ++c) {
        // A column that held only NULLs and has no declared type is called text. The typed null
        // made here serves the NULL cells of the column.
        const QMetaType type = types.at(c).isValid() ? types.at(c) : QMetaType::fromType<QString>();
        m_record.append(QSqlField(QString::fromUtf8(sqlite3_column_name(stmt, c)), type));
        m_nulls.append(QVariant(type));
    }
    // Only now can cell() be used: it takes the number of columns from m_nulls, which was just
    // filled.
    if (firstRow && m_rowCount > 0) {
        for (int c = 0; c < columns; ++c)
            firstRow->append(cell(0, c));
    }
    if (keepRows) {
        m_affected = columns > 0 ? 0 : sqlite3_changes(session()->db);
    } else {
        clearCells();
        clearRecord();
    }
    sqlite3_reset(stmt);
    return true;
}

QVariant HostResult::cell(int row, int field)
{
    // Field 2 of row 3 in a result of five columns is entry 3 * 5 + 2 = 17.
    const qsizetype index = qsizetype(row) * m_nulls.size() + field;
    const double value = m_values.at(index);
    switch (m_kinds.at(index)) {
    case CellKind::Null:
        return m_nulls.at(field);
    case CellKind::Number:
        return value;
    case CellKind::Date: {
        // A local date-time costs a time-zone lookup; a result holds few distinct dates, but a
        // column of moments would only fill the table.
        const auto known = m_dates.constFind(value);
        if (known != m_dates.constEnd())
            return *known;
        const QDateTime date = DateValue::toDateTime(value);
        // A full table takes no new dates but goes on serving those it has.
        if (m_dates.size() < DistinctValues)
            m_dates.insert(value, date);
        return date;
    }
    case CellKind::Text:
        return m_texts.at(qsizetype(value));
    case CellKind::Blob:
        return m_blobs.at(qsizetype(value));
    }
    return {};
}

// Carries out the procedures a block may call. `arguments` is a compiled query whose first row
// holds the argument values; it may be null, and then there are none.
bool HostResult::runProcedure(const SqlTranslator::Step &step, sqlite3_stmt *arguments)
{
    QVariantList values;
    if (arguments && !runStatement(arguments, false, &values))
        return false;
    SessionState *s = session();
    const QString &name = step.procedure;
    if (name == QLatin1String("SET_NLS_PARAMETERS")) {
        s->dateFormat = QStringLiteral("DD/MM/YYYY");
        s->decimalSeparator = QLatin1Char(',');
        return true;
    }
    if (name == QLatin1String("SET_EMPRESA")) {
        if (values.size() != 1)
            return fail(QStringLiteral("PLS-00306: wrong number or types of arguments in call to 'SET_EMPRESA'"));
        s->company = values.first().isNull() ? QVariant() : QVariant(values.first().toDouble());
        return true;
    }
    if (name == QLatin1String("RAISE_APPLICATION_ERROR")) {
        // Oracle's own way for a block to fail with an application error: ORA-20nnn: text.
        if (values.size() < 2 || values.size() > 3)
            return fail(QStringLiteral("PLS-00306: wrong number or types of arguments in call to "
                                       "'RAISE_APPLICATION_ERROR'"));
        // The number must be whole and between -20999 and -20000. -20001 with "Peso inválido"
        // fails as "ORA-20001: Peso inválido", from which ErrorText::forUser() takes the sentence
        // alone. A third argument is accepted and not read.
        const double number = values.first().toDouble();
        if (values.first().isNull() || number < -20999 || number > -20000 || number != std::trunc(number))
            return fail(QStringLiteral("ORA-21000: error number argument to raise_application_error "
                                       "of %1 is out of range").arg(values.first().toString()));
        return fail(QStringLiteral("ORA-%1: %2").arg(qint64(-number)).arg(values.at(1).toString()));
    }
    // Names other than GRAVA_INCONSISTENCIA empty the pending table here, so a new procedure needs
    // its own branch above. The copy relies on both tables having the same columns in the same
    // order, and leaves the pending rows in place.
    const char *sql = name == QLatin1String("GRAVA_INCONSISTENCIA")
        ? "INSERT INTO INCONSISTENCIA_CONTABILIZACAO SELECT * FROM INCONSISTENCIA_PENDENTE"
        : "DELETE FROM INCONSISTENCIA_PENDENTE";
    if (sqlite3_exec(s->db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(ErrorText::fromConnection(s->db));
    return true;
}

// Checks the password against the digest kept in the settings table, then notes the role twice: in
// the session state and as a row of SESSION_ROLES, where SQL can read it.
bool HostResult::setRole()
{
    SessionState *s = session();
    const QString role = m_translation.role;
    sqlite3_stmt *stmt = nullptr;
    const char *sql = "SELECT VALUE FROM HOSTDB_SETTING WHERE NAME = ?1";
    if (sqlite3_prepare_v2(s->db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return fail(ErrorText::fromConnection(s->db));
    const QByteArray key = ("ROLE_PASSWORD:" + role).toUtf8();
    sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    QByteArray stored;
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    if (found)
        stored = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (!found)
        return fail(QStringLiteral("ORA-01919: role '%1' does not exist").arg(role));
    // Stored as sha256:<salt>:<digest of salt and password>.
    const QList<QByteArray> parts = stored.split(':');
    // The salt is hex and is decoded before hashing; the digest is compared as the lower-case hex
    // that toHex() gives. A stored value without exactly three parts leads to the same error as a
    // wrong password.
    const QByteArray digest = parts.size() == 3
        ? QCryptographicHash::hash(QByteArray::fromHex(parts.at(1)) + m_translation.password.toUtf8(),
                                   QCryptographicHash::Sha256).toHex()
        : QByteArray();
    if (parts.size() != 3 || digest != parts.at(2))
        return fail(QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role));
    s->enabledRoles.insert(role);
    sqlite3_stmt *insert = nullptr;
    if (sqlite3_prepare_v2(s->db, "INSERT OR IGNORE INTO SESSION_ROLES (ROLE) VALUES (?1)", -1,
                           &insert, nullptr) == SQLITE_OK) {
        const QByteArray name = role.toUtf8();
        sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
    }
    sqlite3_finalize(insert);
    return true;
}

// COMMIT or ROLLBACK in a block ends the whole transaction, as in Oracle; what follows in the
// block runs under a savepoint of its own.
bool HostResult::endTransactionInBlock(const QString &sql)
{
    // For a COMMIT the savepoint is released first. If that savepoint opened the transaction,
    // releasing it already commits, autocommit is on again and the COMMIT below is left out;
    // inside an older transaction the COMMIT is still due. A ROLLBACK takes the savepoint with it.
    sqlite3 *db = session()->db;
    if (sql == QLatin1String("COMMIT")
        && sqlite3_exec(db, "RELEASE hostdb_block", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(ErrorText::fromConnection(db));
    if (!sqlite3_get_autocommit(db)
        && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(ErrorText::fromConnection(db));
    // exec() ends by releasing a savepoint of this name, or by rolling back to it, so there has to
    // be one again. A later failure then undoes only the steps after this point.
    if (sqlite3_exec(db, "SAVEPOINT hostdb_block", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(ErrorText::fromConnection(db));
    return true;
}

bool HostResult::exec()
{
    clearRows();
    if (!session())
        return fail(QStringLiteral("ORA-03114: not connected to ORACLE"));
    if (m_translation.kind == SqlTranslator::Translation::SetRole) {
        if (!setRole())
            return false;
        setSelect(false);
        setActive(true);
        return true;
    }
    if (!m_translation.error.isEmpty()
        || (m_translation.kind == SqlTranslator::Translation::Statement
            && m_translation.steps.isEmpty()))
        return fail(QStringLiteral("ORA-24333: zero iteration count"));

    sqlite3 *db = session()->db;
    if (m_translation.kind == SqlTranslator::Translation::Statement) {
        sqlite3_stmt *stmt = m_statements.first();
        if (!stmt) { // COMMIT or ROLLBACK: a no-op unless a transaction is open
            if (!sqlite3_get_autocommit(db)
                && sqlite3_exec(db, m_translation.steps.first().sql.toUtf8().constData(), nullptr,
                                nullptr, nullptr) != SQLITE_OK)
                return fail(ErrorText::fromConnection(db));
            setSelect(false);
            setActive(true);
            return true;
        }
        if (!runStatement(stmt, true, nullptr))
            return false;
        // A statement with columns is a query, even when it gave no rows.
        setSelect(sqlite3_column_count(stmt) > 0);
        setActive(true);
        return true;
    }

    // A block runs whole or not at all.
    if (sqlite3_exec(db, "SAVEPOINT hostdb_block", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(ErrorText::fromConnection(db));
    int changes = 0;
    for (qsizetype i = 0; i < m_translation.steps.size(); ++i) {
        const SqlTranslator::Step &step = m_translation.steps.at(i);
        bool ok = true;
        // A procedure is tested first, as its compiled statement only computes the arguments. A
        // step with neither procedure nor statement does nothing.
        if (!step.procedure.isEmpty()) {
            ok = runProcedure(step, m_statements.at(i));
        } else if (isTransactionEnd(step.sql)) {
            ok = endTransactionInBlock(step.sql);
        } else if (m_statements.at(i)) {
            // Rows are kept only because m_affected is set on that path; a later statement or the
            // end of the block drops them.
            ok = runStatement(m_statements.at(i), true, nullptr);
            changes += m_affected;
        }
        if (!ok) {
            // The step's own error is kept aside over the cleanup and put back for the caller.
            // ROLLBACK TO undoes the work but leaves the savepoint open, hence the RELEASE after
            // it.
            const QSqlError error = lastError();
            sqlite3_exec(db, "ROLLBACK TO hostdb_block; RELEASE hostdb_block", nullptr, nullptr, nullptr);
            clearRows();
            setLastError(error);
            return false;
        }
    }
    sqlite3_exec(db, "RELEASE hostdb_block", nullptr, nullptr, nullptr);
    clearCells();
    clearRecord();
    m_affected = changes;
    setSelect(false);
    setActive(true);
    return true;
}

QVariant HostResult::data(int field)
{
    // Outside the rows, as before the first fetch, the answer is an invalid variant, which
    // isNull() reports as null.
    if (at() < 0 || at() >= m_rowCount || field < 0 || field >= m_nulls.size())
        return {};
    return cell(at(), field);
}

bool HostResult::isNull(int field)
{
    return data(field).isNull();
}

bool HostResult::fetch(int row)
{
    // A row out of range leaves the position where it was. With no rows fetchLast() asks for row
    // -1 and ends here too.
    if (row < 0 || row >= m_rowCount)
        return false;
    setAt(row);
    return true;
}

bool HostResult::fetchFirst()
{
    return fetch(0);
}

bool HostResult::fetchLast()
{
    return fetch(m_rowCount - 1);
}

int HostResult::size()
{
    return isSelect() ? m_rowCount : -1;
}

int HostResult::numRowsAffected()
{
    return m_affected;
}

QSqlRecord HostResult::record() const
{
    return m_record;
}

void HostResult::detachFromResultSet()
{
    // The field descriptions and the compiled statements stay, so the query can be run again.
    clearCells();
}

} // namespace hostdb
