/*
 * Builds the host schema and the demo plant in SQLite databases and checks them with plain SQL.
 * Most tests work in a private in-memory database, and the one about session tables opens a file
 * twice to compare two connections. Permanent tables, session tables and demo rows are made by
 * separate calls, and demoPlant() chains the schema, the rows and the connected user for the tests
 * that need data. Results come back through scalar(), which binds the same fixed day the plant was
 * filled for, so the expected counts do not depend on when the tests run.
 */
#include "DateValue.h"
#include "DemoPlant.h"
#include "HostSchema.h"

#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <memory>

namespace {

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// The demo rows are laid out relative to this day and scalar() binds it to ?1, so changing it can
// change the expected counts.
const QDate Today(2025, 6, 18);

// Each ":memory:" connection is a separate empty database, so two calls share rows only when given
// the same file path. The returned pointer closes the connection, and sqlite3_close refuses while
// a statement is still open, which is why the helpers below finalize theirs before returning.
Connection open(const QString &path = QStringLiteral(":memory:"))
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    return Connection(db, &sqlite3_close);
}

// The driver registers ORA_USER() on every connection; the tests play the connected user.
void connectAs(sqlite3 *db, const QByteArray &user)
{
    // SQLite owns this copy and hands it to the last lambda when the function is replaced or the
    // connection closes. A second connectAs on the same connection therefore changes the user and
    // frees the earlier name.
    auto *name = new QByteArray(user);
    sqlite3_create_function_v2(
        db, "ORA_USER", 0, SQLITE_UTF8, name,
        [](sqlite3_context *context, int, sqlite3_value **) {
            const auto *value = static_cast<const QByteArray *>(sqlite3_user_data(context));
            // SQLITE_STATIC lets SQLite use the bytes without copying them, which holds because
            // the name lives as long as the registered function.
            sqlite3_result_text(context, value->constData(), int(value->size()), SQLITE_STATIC);
        },
        nullptr, nullptr, [](void *data) { delete static_cast<QByteArray *>(data); });
}

// Copies the text, because SQLite's pointer is good only until the next step or finalize. A NULL
// column gives a null QByteArray.
QByteArray textAt(sqlite3_stmt *statement, int column)
{
    return reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
}

// The first column of the first row, with ?1 bound to today's date value.
QVariant scalar(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *statement = nullptr;
    // SQL that does not compile gives a warning and an invalid QVariant, so a comparison with an
    // expected count fails instead of stepping a null statement.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        qWarning("%s: %s", sql.constData(), sqlite3_errmsg(db));
        return QVariant();
    }
    // A ?1 used several times is still one parameter, so a single bind covers the whole statement.
    // SQL without parameters skips it.
    if (sqlite3_bind_parameter_count(statement) > 0)
        sqlite3_bind_double(statement, 1, hostdb::DateValue::fromDate(Today));
    QVariant value;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        // The value keeps the column's storage type: COUNT(*) arrives as qint64 and TOTAL() as
        // double. NULL, a blob or no row at all leaves the QVariant invalid.
        switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER:
            value = qint64(sqlite3_column_int64(statement, 0));
            break;
        case SQLITE_FLOAT:
            value = sqlite3_column_double(statement, 0);
            break;
        case SQLITE_TEXT:
            value = QString::fromUtf8(textAt(statement, 0));
            break;
        default:
            break;
        }
    }
    sqlite3_finalize(statement);
    return value;
}

// SQLite resolves tables, columns and functions while preparing, so this finds a missing name
// without running anything or needing rows. A view is expanded at the same time, so a function it
// calls must already be registered.
bool prepares(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *statement = nullptr;
    const bool ok = sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK;
    if (!ok)
        qWarning("%s: %s", sql.constData(), sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    return ok;
}

// Lists the columns in table order as "NAME TYPE", so comparing two lists compares names, types
// and order at once. A table that does not exist gives an empty list, not an error.
QStringList columnsOf(sqlite3 *db, const QByteArray &table)
{
    QStringList columns;
    sqlite3_stmt *statement = nullptr;
    const QByteArray sql = "SELECT name || ' ' || type FROM pragma_table_info('" + table + "')";
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        columns << QString::fromUtf8(textAt(statement, 0));
    sqlite3_finalize(statement);
    return columns;
}

Connection demoPlant()
{
    Connection db = open();
    QString error;
    // A set-up that fails fails the test that needed it.
    const bool made = hostdb::HostSchema::create(db.get(), &error)
        && hostdb::DemoPlant::fill(db.get(), Today, QStringLiteral("demo"), &error);
    // QVERIFY would return without a value, which a function returning a Connection cannot do. The
    // direct call records the failure and carries on, so the caller still receives a connection.
    QTest::qVerify(made, "the demo plant", qPrintable(error), __FILE__, __LINE__);
    // The plant is filled for "demo" but the session user is DEMO, and the counts below also look
    // for 'DEMO', so filling has to make the two match.
    connectAs(db.get(), "DEMO");
    return db;
}

} // namespace

// There is no shared fixture: each slot makes its own connections, and a slot with a _data partner
// does so again for each row. Tests can therefore run alone or in any order.
class TestHostSchema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schemaHasWhatTheStatementsRead_data();
    void schemaHasWhatTheStatementsRead();
    void schemaIsCreatedAllOrNothing();
    void dualHasOneRow();
    void sessionTablesArePrivateToTheirConnection();
    void pendingInconsistenciesMirrorTheRecordedOnes();
    void permittedCompaniesFollowTheConnectedUser_data();
    void permittedCompaniesFollowTheConnectedUser();
    void demoPlantRows_data();
    void demoPlantRows();
    void demoPlantIsDeterministic();
    void demoPlantIsWrittenAllOrNothing();
    void demoPlantStoresNoEmptyText();
    void demoPlantDatesLotsByDayAndWeighingsByMoment();
};

// Each row names a table or view and the columns that must be selectable from it. A column missing
// from the schema fails its row, while an extra column in the schema goes unnoticed.
void TestHostSchema::schemaHasWhatTheStatementsRead_data()
{
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QByteArray>("columns");

    QTest::newRow("DUAL") << QByteArray("DUAL") << QByteArray("DUMMY");
    QTest::newRow("EMPRESA")
        << QByteArray("EMPRESA") << QByteArray("CODIGO_EMPRESA, RAZAO_SOCIAL");
    QTest::newRow("EMPRESAS_PERMITIDAS")
        << QByteArray("EMPRESAS_PERMITIDAS") << QByteArray("CODIGO_EMPRESA");
    QTest::newRow("PARAMETROS")
        << QByteArray("PARAMETROS") << QByteArray("CODIGO_EMPRESA, PRODUCAO_POR_LOCAL");
    QTest::newRow("LINHA_PRODUCAO")
        << QByteArray("LINHA_PRODUCAO")
        << QByteArray("ID_LINHA_PRODUCAO, DESCRICAO, CODIGO_EMPRESA, TIPO_PROCESSO");
    QTest::newRow("USUARIO_LINHA_PRODUCAO")
        << QByteArray("USUARIO_LINHA_PRODUCAO") << QByteArray("ID_LINHA_PRODUCAO, USUARIO");
    QTest::newRow("LOCAL_PRODUCAO")
        << QByteArray("LOCAL_PRODUCAO") << QByteArray("ID_LOCAL_PRODUCAO, DESCRICAO");
    QTest::newRow("FAMILIA")
        << QByteArray("FAMILIA")
        << QByteArray("ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO, RENDIMENTO_TOTAL, ATIVO");
    QTest::newRow("GRUPO")
        << QByteArray("GRUPO")
        << QByteArray("ID_GRUPO, ID_FAMILIA, APURACAO_RENDIMENTO, CODIGO_TIPO_MOVIMENTACAO");
    QTest::newRow("PRODUTO")
        << QByteArray("PRODUTO")
        << QByteArray("SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_GRUPO, CODIGO_MATERIAL");
    QTest::newRow("CUSTO_PRODUTO")
        << QByteArray("CUSTO_PRODUTO") << QByteArray("SEQUENCIAL_PRODUTO, VALOR, DATA");
    QTest::newRow("TABELA_PCP")
        << QByteArray("TABELA_PCP")
        << QByteArray("ID_TABELA_PCP, DESCRICAO, CODIGO_EMPRESA, ID_FAMILIA, ID_LINHA_PRODUCAO, "
                      "DATA_PROGRAMACAO");
    QTest::newRow("ITEM_TABELA_PCP")
        << QByteArray("ITEM_TABELA_PCP")
        << QByteArray("ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, "
                      "QUANTIDADE_PRODUZIR, DATA_PRODUCAO, DATA_ETIQUETA, SITUACAO, "
                      "TIPO_UNIDADE_MEDIDA");
    QTest::newRow("ORDEM_PRODUCAO")
        << QByteArray("ORDEM_PRODUCAO")
        << QByteArray("ID_ORDEM_PRODUCAO, CODIGO_EMPRESA, ID_TABELA_PCP, DATA");
    QTest::newRow("PARAMETRO_LOTE")
        << QByteArray("PARAMETRO_LOTE")
        << QByteArray("ID_PARAMETRO_LOTE, ORIGEM, RENDIMENTO, SOBRA_PRODUCAO, OPERACAO");
    // The reversed lots must offer the same columns as the entry lots, plus DATA_ESTORNO, so one
    // list serves both rows.
    const QByteArray lotColumns =
        "ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, ID_PARAMETRO_LOTE, ID_TABELA_PCP, "
        "ID_ITEM_TABELA_PCP, ID_LINHA_PRODUCAO, ID_LOCAL_PRODUCAO, CODIGO_ALMOXARIFADO, "
        "DATA_PRODUCAO, PESO, TARA_TOTAL, QUANTIDADE, PRODUCAO, REPROCESSAMENTO, "
        "ID_LOTE_ANTERIOR, REIMPRESSAO, EXPEDIDO, CANCELADO, DATA_CANCELAMENTO";
    QTest::newRow("LOTE_ENTRADA") << QByteArray("LOTE_ENTRADA") << lotColumns;
    QTest::newRow("LOTE_ENTRADA_ESTORNO")
        << QByteArray("LOTE_ENTRADA_ESTORNO") << lotColumns + ", DATA_ESTORNO";
    QTest::newRow("INVENTARIO_CANCELADAS")
        << QByteArray("INVENTARIO_CANCELADAS") << QByteArray("ID_LOTE_ENTRADA");
    QTest::newRow("PESAGEM_DESOSSA")
        << QByteArray("PESAGEM_DESOSSA")
        << QByteArray("ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO, DATA_MOVIMENTO, "
                      "ID_LOCAL_PRODUCAO, PESO, USUARIO, TARA_GANCHEIRA, TARA_CARRETILHA, "
                      "TARA_BALANCIM, TARA_GANCHEIRA_PRODUTO, TARA_CARRETILHA_PRODUTO, "
                      "ID_LOTE_ENTRADA");
    QTest::newRow("PESAGEM_PRODUTO")
        << QByteArray("PESAGEM_PRODUTO")
        << QByteArray("SEQUENCIAL_PRODUTO, ID_PARAMETRO_LOTE, CODIGO_EMPRESA, DATA_MOVIMENTO, "
                      "DATA_ESTORNO, PESO, TARA, QUANTIDADE_PECAS");
    QTest::newRow("ALMOXARIFADO")
        << QByteArray("ALMOXARIFADO") << QByteArray("CODIGO_ALMOXARIFADO, CODIGO_EMPRESA");
    QTest::newRow("V_CONTA_CORRENTE_ESTOQUE")
        << QByteArray("V_CONTA_CORRENTE_ESTOQUE")
        << QByteArray("SEQUENCIAL_MATERIAL, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, DATA_SALDO, "
                      "CODIGO_TIPO_MOVIMENTACAO, QUANTIDADE, QUANTIDADE2");
    QTest::newRow("HOSTDB_SETTING") << QByteArray("HOSTDB_SETTING") << QByteArray("NAME, VALUE");
    // This row and the two after it need createSessionTables, which makes them as temporary tables
    // of the connection.
    QTest::newRow("KORAX_SESSION")
        << QByteArray("KORAX_SESSION") << QByteArray("NAME, C_VALUE, N_VALUE");
    QTest::newRow("CLAUSULA_IN")
        << QByteArray("CLAUSULA_IN") << QByteArray("CHAVE, NUMERO, DATA, CARACTER");
    QTest::newRow("INCONSISTENCIA_CONTABILIZACAO")
        << QByteArray("INCONSISTENCIA_CONTABILIZACAO")
        << QByteArray("CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO");
}

void TestHostSchema::schemaHasWhatTheStatementsRead()
{
    QFETCH(QByteArray, object);
    QFETCH(QByteArray, columns);
    Connection db = open();
    // ORA_USER() has to exist before the final prepare, because a view that depends on the
    // connected user does not compile without it.
    connectAs(db.get(), "DEMO");
    QString error;
    QVERIFY2(hostdb::HostSchema::create(db.get(), &error), qPrintable(error));
    QVERIFY2(hostdb::HostSchema::createSessionTables(db.get(), &error), qPrintable(error));
    QVERIFY(prepares(db.get(), "SELECT " + columns + " FROM " + object));
}

void TestHostSchema::schemaIsCreatedAllOrNothing()
{
    Connection db = open();
    QVERIFY(prepares(db.get(), "SELECT 1"));
    // A PRODUTO table already in place makes create() fail on that name.
    sqlite3_exec(db.get(), "CREATE TABLE PRODUTO (X INTEGER)", nullptr, nullptr, nullptr);
    QString error;
    QVERIFY(!hostdb::HostSchema::create(db.get(), &error));
    QVERIFY(error.contains(QLatin1String("PRODUTO")));
    // Only the planted table may remain. One more entry would mean that create() left part of its
    // work behind after failing.
    QCOMPARE(scalar(db.get(), "SELECT COUNT(*) FROM sqlite_master"), QVariant(qint64(1)));

    Connection empty = open();
    QVERIFY2(hostdb::HostSchema::create(empty.get(), &error), qPrintable(error));
    QCOMPARE(scalar(empty.get(), "SELECT COUNT(*) FROM sqlite_master WHERE name = 'DUAL'"),
             QVariant(qint64(1)));
}

void TestHostSchema::dualHasOneRow()
{
    Connection db = open();
    QString error;
    QVERIFY2(hostdb::HostSchema::create(db.get(), &error), qPrintable(error));
    // A second row would double the result of a plain SELECT from DUAL, so the count is checked as
    // well as the value.
    QCOMPARE(scalar(db.get(), "SELECT COUNT(*) FROM DUAL"), QVariant(qint64(1)));
    QCOMPARE(scalar(db.get(), "SELECT DUMMY FROM DUAL"), QVariant(QStringLiteral("X")));
}

void TestHostSchema::sessionTablesArePrivateToTheirConnection()
{
    // A file is needed here, since two in-memory connections would be apart anyway. The directory
    // is declared before the connections, so they are closed before it is removed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("host.db"));
    Connection first = open(path);
    Connection second = open(path);
    QString error;
    QVERIFY2(hostdb::HostSchema::create(first.get(), &error), qPrintable(error));
    // The first connection comes twice on purpose: making the session tables again where they
    // already exist must succeed.
    for (sqlite3 *db : {first.get(), second.get(), first.get()})
        QVERIFY2(hostdb::HostSchema::createSessionTables(db, &error), qPrintable(error));

    sqlite3_exec(first.get(),
                 "INSERT INTO CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 15);"
                 "INSERT INTO KORAX_SESSION (NAME, C_VALUE, N_VALUE)"
                 " VALUES ('*BDE*LANGUAGE', '3', 1);"
                 "INSERT INTO INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA) VALUES (1);",
                 nullptr, nullptr, nullptr);
    // Each table gets its own decimal digit, so one row in each gives 100 + 10 + 1 = 111. A wrong
    // total shows which table is off, and a failed insert shows as a missing digit.
    const QByteArray counts = "SELECT (SELECT COUNT(*) FROM CLAUSULA_IN) * 100"
                              " + (SELECT COUNT(*) FROM KORAX_SESSION) * 10"
                              " + (SELECT COUNT(*) FROM INCONSISTENCIA_PENDENTE)";
    QCOMPARE(scalar(first.get(), counts), QVariant(qint64(111)));
    QCOMPARE(scalar(second.get(), counts), QVariant(qint64(0)));
    // sqlite_master lists only what is stored in the file, and temporary tables are kept
    // elsewhere. Zero means that none of the four was written where another connection could see
    // it.
    QCOMPARE(scalar(second.get(), "SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                                  "('CLAUSULA_IN', 'KORAX_SESSION', 'INCONSISTENCIA_PENDENTE',"
                                  " 'INCONSISTENCIA_CONTABILIZACAO')"),
             QVariant(qint64(0)));
}

void TestHostSchema::pendingInconsistenciesMirrorTheRecordedOnes()
{
    Connection db = open();
    QString error;
    QVERIFY2(hostdb::HostSchema::createSessionTables(db.get(), &error), qPrintable(error));
    const QStringList recorded = columnsOf(db.get(), "INCONSISTENCIA_CONTABILIZACAO");
    // Two missing tables would both give empty lists and compare equal, so the size is checked
    // first.
    QCOMPARE(recorded.size(), 6);
    QCOMPARE(columnsOf(db.get(), "INCONSISTENCIA_PENDENTE"), recorded);
}

void TestHostSchema::permittedCompaniesFollowTheConnectedUser_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("companies");

    QTest::newRow("the demo user") << QByteArray("DEMO") << QStringLiteral("1,2");
    QTest::newRow("the operator") << QByteArray("OPERADOR") << QStringLiteral("1,2,3");
    QTest::newRow("a user without permissions") << QByteArray("VISITA") << QString();
}

void TestHostSchema::permittedCompaniesFollowTheConnectedUser()
{
    QFETCH(QByteArray, user);
    QFETCH(QString, companies);
    Connection db = demoPlant();
    // Replaces the DEMO user that demoPlant() registered. The permitted companies are worked out
    // when the query runs, so the same rows give another list.
    connectAs(db.get(), user);
    // The inner ORDER BY makes the list come out as "1,2" and not "2,1". With no permitted company
    // GROUP_CONCAT gives NULL, which scalar() returns as an invalid QVariant and toString() turns
    // into the empty text expected.
    const QVariant listed = scalar(db.get(),
                                   "SELECT GROUP_CONCAT(CODIGO_EMPRESA, ',') FROM "
                                   "(SELECT CODIGO_EMPRESA FROM EMPRESAS_PERMITIDAS ORDER BY 1)");
    QCOMPARE(listed.toString(), companies);
}

// Dates are day numbers with the time as a fraction, so ?1 + 1 is the next midnight. Expected
// values written as sums keep the regular daily rows apart from the special ones.
void TestHostSchema::demoPlantRows_data()
{
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<qint64>("expected");

    // 32 lots a day from the order items, and today 15 more of the special kinds.
    QTest::newRow("entry lots produced today")
        << QByteArray("SELECT COUNT(*) FROM LOTE_ENTRADA WHERE DATA_PRODUCAO = ?1") << qint64(47);
    // Today counts as one of the thirty days, so the range starts on 20 May. The total is 288
    // regular lots, today's 15 special ones and one more, 304 in all.
    QTest::newRow("entry lots of the last thirty days")
        << QByteArray("SELECT COUNT(*) FROM LOTE_ENTRADA WHERE DATA_PRODUCAO >= ?1 - 29")
        << qint64(9 * 32 + 15 + 1);
    QTest::newRow("entry lots cancelled on today's production")
        << QByteArray("SELECT COUNT(*) FROM LOTE_ENTRADA WHERE DATA_PRODUCAO = ?1 "
                      "AND CANCELADO = 1")
        << qint64(5);
    QTest::newRow("entry lots shipped today")
        << QByteArray("SELECT COUNT(*) FROM LOTE_ENTRADA WHERE DATA_PRODUCAO = ?1 "
                      "AND EXPEDIDO = 1")
        << qint64(12);
    // scalar() reads one column, so two results share a number: lots in the tens and shipped lots
    // in the units. Three lots with one shipped give 31.
    QTest::newRow("lots of line 1's box item of 5 programmed, today")
        << QByteArray("SELECT COUNT(*) * 10 + SUM(L.EXPEDIDO) FROM LOTE_ENTRADA L "
                      "JOIN ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP "
                      "JOIN TABELA_PCP T ON T.ID_TABELA_PCP = I.ID_TABELA_PCP "
                      "WHERE T.ID_LINHA_PRODUCAO = 1 AND T.DATA_PROGRAMACAO = ?1 "
                      "AND I.SEQUENCIAL_PRODUTO = 5 AND L.PRODUCAO = 1")
        << qint64(3 * 10 + 1);
    QTest::newRow("reversed lots produced today")
        << QByteArray("SELECT COUNT(*) FROM LOTE_ENTRADA_ESTORNO WHERE DATA_PRODUCAO = ?1")
        << qint64(3);
    // Adding a whole day leaves out a reversal later on the production day itself: one at 18:00
    // would be DATA_PRODUCAO + 0.75.
    QTest::newRow("reversed lots reversed on a later day")
        << QByteArray("SELECT COUNT(*) FROM LOTE_ENTRADA_ESTORNO "
                      "WHERE DATA_ESTORNO >= DATA_PRODUCAO + 1")
        << qint64(3);
    // The upper bound is exclusive, so this takes in the whole day up to its last second but not
    // the next midnight.
    QTest::newRow("carcass weighings today")
        << QByteArray("SELECT COUNT(*) FROM PESAGEM_DESOSSA "
                      "WHERE DATA_MOVIMENTO >= ?1 AND DATA_MOVIMENTO < ?1 + 1")
        << qint64(36);
    // 0.9999 of a day ends at about 23:59:51, and the last weighing is at 23:59:55, so one of
    // today's 36 falls outside.
    QTest::newRow("carcass weighings up to 0.9999 of today: one in the last nine seconds")
        << QByteArray("SELECT COUNT(*) FROM PESAGEM_DESOSSA "
                      "WHERE DATA_MOVIMENTO BETWEEN ?1 AND ?1 + 0.9999")
        << qint64(35);
    QTest::newRow("carcass weighings by the user today")
        << QByteArray("SELECT COUNT(*) FROM PESAGEM_DESOSSA WHERE USUARIO = 'DEMO' "
                      "AND DATA_MOVIMENTO >= ?1 AND DATA_MOVIMENTO < ?1 + 1")
        << qint64(15);
    // Today holds 36 of these, the usual 30 and the six extra, which gives 270 + 6 = 276.
    QTest::newRow("carcass weighings in all")
        << QByteArray("SELECT COUNT(*) FROM PESAGEM_DESOSSA") << qint64(9 * 30 + 6);
    // NOT EXISTS is also true for a weighing with no site at all, so the last condition keeps
    // those out of the count.
    QTest::newRow("carcass weighings today on a site without a row")
        << QByteArray("SELECT COUNT(*) FROM PESAGEM_DESOSSA P WHERE DATA_MOVIMENTO >= ?1 "
                      "AND NOT EXISTS (SELECT 1 FROM LOCAL_PRODUCAO L "
                      "WHERE L.ID_LOCAL_PRODUCAO = P.ID_LOCAL_PRODUCAO) "
                      "AND P.ID_LOCAL_PRODUCAO IS NOT NULL")
        << qint64(1);
    QTest::newRow("product weighings today")
        << QByteArray("SELECT COUNT(*) FROM PESAGEM_PRODUTO "
                      "WHERE DATA_MOVIMENTO >= ?1 AND DATA_MOVIMENTO < ?1 + 1")
        << qint64(9);
    QTest::newRow("stock ledger today")
        << QByteArray("SELECT COUNT(*) FROM V_CONTA_CORRENTE_ESTOQUE WHERE DATA_SALDO = ?1")
        << qint64(5);
    // DISTINCT makes the count fall short of 45 if two movements share a SEQUENCIAL_MATERIAL.
    QTest::newRow("stock ledger rows, one per movement")
        << QByteArray("SELECT COUNT(DISTINCT SEQUENCIAL_MATERIAL) FROM V_CONTA_CORRENTE_ESTOQUE")
        << qint64(9 * 5);
    QTest::newRow("products of material 501")
        << QByteArray("SELECT COUNT(*) FROM PRODUTO WHERE CODIGO_MATERIAL = 501") << qint64(2);
    QTest::newRow("cost rows today")
        << QByteArray("SELECT COUNT(*) FROM CUSTO_PRODUTO WHERE DATA = ?1") << qint64(13);
    QTest::newRow("production tables programmed today")
        << QByteArray("SELECT COUNT(*) FROM TABELA_PCP WHERE DATA_PROGRAMACAO = ?1")
        << qint64(7);
    QTest::newRow("production table items")
        << QByteArray("SELECT COUNT(*) FROM ITEM_TABELA_PCP") << qint64(9 * 12 + 2);
    QTest::newRow("deboning orders")
        << QByteArray("SELECT COUNT(*) FROM ORDEM_PRODUCAO") << qint64(9 * 5 + 2);
    QTest::newRow("lines assigned to the user")
        << QByteArray("SELECT COUNT(*) FROM USUARIO_LINHA_PRODUCAO WHERE USUARIO = 'DEMO'")
        << qint64(5);
    QTest::newRow("active families")
        << QByteArray("SELECT COUNT(*) FROM FAMILIA WHERE ATIVO = 1") << qint64(4);
}

void TestHostSchema::demoPlantRows()
{
    QFETCH(QByteArray, sql);
    QFETCH(qint64, expected);
    Connection db = demoPlant();
    QCOMPARE(scalar(db.get(), sql), QVariant(expected));
}

void TestHostSchema::demoPlantIsDeterministic()
{
    // TOTAL gives 0.0 for an empty table where SUM would give NULL and wipe out the whole
    // addition. A row with a NULL in its sum adds nothing.
    const QByteArray fingerprint =
        "SELECT (SELECT TOTAL(PESO + TARA_TOTAL + QUANTIDADE) FROM LOTE_ENTRADA)"
        " + (SELECT TOTAL(PESO + TARA_GANCHEIRA_PRODUTO) FROM PESAGEM_DESOSSA)"
        " + (SELECT TOTAL(PESO + QUANTIDADE_PECAS) FROM PESAGEM_PRODUTO)"
        " + (SELECT TOTAL(QUANTIDADE) FROM MOVIMENTO_ESTOQUE)";
    Connection first = demoPlant();
    Connection second = demoPlant();
    const QVariant expected = scalar(first.get(), fingerprint);
    // Two empty plants would also have equal fingerprints, so the sum must first be above zero.
    QVERIFY(expected.toDouble() > 0);
    QCOMPARE(scalar(second.get(), fingerprint), expected);
}

void TestHostSchema::demoPlantIsWrittenAllOrNothing()
{
    Connection db = demoPlant();
    QString error;
    // A second fill on the same plant must be refused. It is asked for the following day, so a lot
    // it left behind would be dated after Today and be found by the count below.
    QVERIFY(!hostdb::DemoPlant::fill(db.get(), Today.addDays(1), QStringLiteral("demo"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(scalar(db.get(), "SELECT COUNT(*) FROM LOTE_ENTRADA WHERE DATA_PRODUCAO > ?1"),
             QVariant(qint64(0)));
}

// Oracle treats empty text as NULL, so a '' stored here would answer IS NULL differently from the
// real host.
void TestHostSchema::demoPlantStoresNoEmptyText()
{
    Connection db = demoPlant();
    // Pairs each permanent table with its own columns and keeps those whose declared type is
    // neither INTEGER nor REAL, so a text column added later is checked without touching this
    // test.
    const QByteArray columns =
        "SELECT m.name, c.name FROM sqlite_master m, pragma_table_info(m.name) c "
        "WHERE m.type = 'table' AND c.type <> 'INTEGER' AND c.type <> 'REAL'";
    sqlite3_stmt *statement = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db.get(), columns.constData(), -1, &statement, nullptr),
             SQLITE_OK);
    int checked = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QByteArray table = textAt(statement, 0);
        const QByteArray column = textAt(statement, 1);
        // This runs a second statement while the outer one is between rows, which SQLite allows on
        // one connection. The names were copied by textAt, so they stay valid meanwhile.
        const QVariant empty = scalar(db.get(), "SELECT COUNT(*) FROM " + table + " WHERE "
                                                    + column + " = ''");
        QVERIFY2(empty == QVariant(qint64(0)), table + '.' + column);
        ++checked;
    }
    sqlite3_finalize(statement);
    // Without this the test would pass if the outer query found no columns and the loop never ran.
    QVERIFY(checked > 30);
}

void TestHostSchema::demoPlantDatesLotsByDayAndWeighingsByMoment()
{
    Connection db = demoPlant();
    for (const char *table : {"LOTE_ENTRADA", "LOTE_ENTRADA_ESTORNO"}) {
        // The cast drops the fraction, so a difference means that a lot's production date carries
        // a time of day. A lot stored that way would be missed by the comparisons with = ?1.
        const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + table
                               + " WHERE DATA_PRODUCAO <> CAST(DATA_PRODUCAO AS INTEGER)";
        QCOMPARE(scalar(db.get(), sql), QVariant(qint64(0)));
    }
    // The opposite rule for weighings: a value equal to its whole day would be one stored without
    // its time.
    QCOMPARE(scalar(db.get(), "SELECT COUNT(*) FROM PESAGEM_DESOSSA "
                              "WHERE DATA_MOVIMENTO = CAST(DATA_MOVIMENTO AS INTEGER)"),
             QVariant(qint64(0)));
    const QDateTime last = hostdb::DateValue::toDateTime(
        scalar(db.get(), "SELECT MAX(DATA_MOVIMENTO) FROM PESAGEM_DESOSSA").toDouble());
    // 23:59:55 has no exact fraction in a double, so toDateTime must round to the right second for
    // this to match. It is the same weighing that the 0.9999 row leaves out.
    QCOMPARE(last, QDateTime(Today, QTime(23, 59, 55)));
}

QTEST_GUILESS_MAIN(TestHostSchema)
#include "tst_hostschema.moc"
