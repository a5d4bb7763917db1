// The helper routines on the embedded database with the demo plant.
#include "Database.h"
#include "DatabaseError.h"
#include "Helpers.h"
#include "Query.h"
#include "TestPlant.h"

#include <QLocale>
#include <QtTest>

// Runs each helper against one demo plant kept for the whole run and a fresh Database for each
// test row. Tests share the plant's connection, so rows and session settings left by one can be
// seen by the next; those that count rows clear their keys first.
class HelpersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void nomeEmpresaOfAllCompaniesRunsNoStatement_data();
    void nomeEmpresaOfAllCompaniesRunsNoStatement();
    void nomeEmpresa_data();
    void nomeEmpresa();
    void usuarioAtual();
    void empresaAtual();
    void buscaValor_data();
    void buscaValor();
    void buscaValorStatementLines_data();
    void buscaValorStatementLines();
    void limpaClausulaInClearsOnlyItsKey();
    void insereClausulaIn_data();
    void insereClausulaIn();
    void insereClausulaInRejectsKind_data();
    void insereClausulaInRejectsKind();

private:
    // One row of KORAX.CLAUSULA_IN, its members in the order of the SELECT in listRows(), which
    // fills them by position.
    struct ListRow {
        QVariant chave, numero, data, caracter;
    };
    QList<ListRow> listRows();

    // Declared before m_database so that it is destroyed after it: the Database works on the
    // connection the plant owns.
    std::unique_ptr<TestPlant> m_plant;
    std::unique_ptr<Database> m_database;
};

// Runs once, before the first test. The default locale belongs to the whole process, so it is
// fixed here instead of being taken from the machine.
void HelpersTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_plant = std::make_unique<TestPlant>();
}

// Called before every data row, not just every test function, so a row may drop the Database
// without harming the next one.
void HelpersTest::init()
{
    m_database = std::make_unique<Database>();
    m_database->setAliasName(QStringLiteral("Data_Base"));
    m_database->setHandle(&m_plant->connection());
}

// Restores the locale here because a failed comparison leaves the test function early and would
// skip a restore at its end. Resetting a Database that the test already dropped does nothing.
void HelpersTest::cleanup()
{
    m_database.reset();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

// Reads the whole table, whatever the key, so that tests also notice rows under keys they did not
// expect. The ORDER BY gives a fixed order to compare.
QList<HelpersTest::ListRow> HelpersTest::listRows()
{
    Query query;
    query.setSql({QStringLiteral("SELECT CHAVE, NUMERO, DATA, CARACTER FROM KORAX.CLAUSULA_IN"),
                  QStringLiteral("ORDER BY CHAVE, NUMERO, CARACTER")});
    query.open();
    QList<ListRow> rows;
    for (query.first(); !query.eof(); query.next())
        rows.append({query.field(0).value(), query.field(1).value(), query.field(2).value(),
                     query.field(3).value()});
    return rows;
}

void HelpersTest::nomeEmpresaOfAllCompaniesRunsNoStatement_data()
{
    QTest::addColumn<double>("codigo");
    QTest::newRow("0") << 0.0;
    QTest::newRow("-1") << -1.0;
}

// The first check proves that a statement does throw without the Database. The "<Todas>" that
// follows can therefore only have come without one.
void HelpersTest::nomeEmpresaOfAllCompaniesRunsNoStatement()
{
    QFETCH(double, codigo);
    m_database.reset(); // with no Data_Base, any statement would throw
    QVERIFY_THROWS_EXCEPTION(Error, NomeEmpresa(1));
    QCOMPARE(NomeEmpresa(codigo), QStringLiteral("<Todas>"));
}

// The expected names keep í, ç and é in lower case among capitals, so full Unicode upper-casing
// would fail here. An unknown company gives an empty text, not an error.
void HelpersTest::nomeEmpresa_data()
{
    QTest::addColumn<double>("codigo");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << 1.0 << QStringLiteral("FRIGORíFICO VALE DO SOL LTDA");
    QTest::newRow("lower-case cedilla stays")
        << 2.0 << QStringLiteral("CARNES AçORES COMéRCIO LTDA");
    QTest::newRow("no such company") << 99.0 << QString();
}

void HelpersTest::nomeEmpresa()
{
    QFETCH(double, codigo);
    QFETCH(QString, expected);
    QCOMPARE(NomeEmpresa(codigo), expected);
}

void HelpersTest::usuarioAtual()
{
    QCOMPARE(UsuarioAtual(), QStringLiteral("DEMO"));
}

// Depends on no company having been set in the session yet. The 2 set here is not taken back, so a
// test that sets a company must not run before this one.
void HelpersTest::empresaAtual()
{
    const QVariant before = EmpresaAtual();
    // The type is checked on its own, because toInt() would also give 0 for an invalid variant.
    QCOMPARE(before.typeId(), QMetaType::Int);
    QCOMPARE(before.toInt(), 0); // the package answers null until a company is set
    m_plant->run(QStringLiteral("BEGIN KORAX.PKG_KORAX.SET_EMPRESA(2); END;"));
    QCOMPARE(EmpresaAtual(), QVariant(2));
}

// The key is tried as integer, float and text against the same column. The two conditions use the
// same key 20, whose text is "Traseiro": LIKE 'T%' lets it through, LIKE 'D%' turns an existing
// row into null. A null key finds nothing, since a comparison with NULL is not true in SQL.
void HelpersTest::buscaValor_data()
{
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("integer key")
        << QString() << QVariant(20) << QVariant(QStringLiteral("Traseiro"));
    QTest::newRow("float key")
        << QString() << QVariant(30.0) << QVariant(QStringLiteral("Miúdos"));
    QTest::newRow("text key") << QString() << QVariant(QStringLiteral("10"))
                              << QVariant(QStringLiteral("Dianteiro"));
    QTest::newRow("condition met") << QStringLiteral("DESCRICAO LIKE 'T%'") << QVariant(20)
                                   << QVariant(QStringLiteral("Traseiro"));
    QTest::newRow("condition not met") << QStringLiteral("DESCRICAO LIKE 'D%'") << QVariant(20)
                                       << QVariant();
    QTest::newRow("no row") << QString() << QVariant(999) << QVariant();
    QTest::newRow("null key") << QString() << QVariant() << QVariant();
}

void HelpersTest::buscaValor()
{
    QFETCH(QString, condicao);
    QFETCH(QVariant, valor);
    QFETCH(QVariant, expected);
    const QVariant found = BuscaValor(QStringLiteral("KORAX_PCP.FAMILIA"),
                                      QStringLiteral("DESCRICAO"),
                                      QStringLiteral("CODIGO_FAMILIA"), condicao, valor);
    // Compared before the texts, because a null and an empty text both read as "" through
    // toString().
    QCOMPARE(found.isNull(), expected.isNull());
    if (!expected.isNull())
        QCOMPARE(found.toString(), expected.toString());
}

// The key is bound as :1 and never appears in the text. The condition stands in parentheses on its
// own line, so with "A OR B" the key test still applies to both sides; an empty condition adds no
// line at all.
void HelpersTest::buscaValorStatementLines_data()
{
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<QStringList>("lines");
    const QString select = QStringLiteral("SELECT X FROM NAO_EXISTE WHERE K = :1");
    QTest::newRow("empty condition") << QString() << QStringList{select};
    QTest::newRow("condition") << QStringLiteral("Y > 0")
                               << QStringList{select, QStringLiteral("AND (Y > 0)")};
}

void HelpersTest::buscaValorStatementLines()
{
    QFETCH(QString, condicao);
    QFETCH(QStringList, lines);
    // The database's refusal carries the statement as it was sent.
    try {
        // The table does not exist, so the call has to fail, and the exception gives access to the
        // statement without a trace of the connection.
        BuscaValor(QStringLiteral("NAO_EXISTE"), QStringLiteral("X"), QStringLiteral("K"),
                   condicao, 1);
        QFAIL("a missing table must fail");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.statement().split(QLatin1Char('\n')), lines);
    }
}

// Both keys are cleared first, so leftovers of other tests do not count. Three rows go in, 7 under
// key 0 and 8 and 9 under key 1; clearing key 1 must leave just the 7.
void HelpersTest::limpaClausulaInClearsOnlyItsKey()
{
    LimpaClausulaIn(0);
    LimpaClausulaIn(1);
    InsereClausulaIn(0, 7);
    InsereClausulaIn(1, 8);
    InsereClausulaIn(1, 9);
    LimpaClausulaIn(5); // no rows: nothing happens
    QCOMPARE(listRows().size(), 3);
    LimpaClausulaIn(1);
    const QList<ListRow> rows = listRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().chave.toInt(), 0);
    QCOMPARE(rows.first().numero.toDouble(), 7.0);
    LimpaClausulaIn(0);
    QVERIFY(listRows().isEmpty());
}

// Each row names the single column its value must land in. The two locales write decimals with a
// comma and with a full stop, and neither may change the stored number. 2.5f is exact in binary,
// so it equals the double 2.5, which 0.1f would not do for 0.1. A plain date is expected at
// midnight, and the apostrophe in the text must survive the statement.
void HelpersTest::insereClausulaIn_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("expected");
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("15 under key 0") << br << QVariant(15) << "NUMERO" << QVariant(15.0);
    QTest::newRow("16-bit") << br << QVariant::fromValue<short>(-7) << "NUMERO" << QVariant(-7.0);
    QTest::newRow("8-bit unsigned") << br << QVariant::fromValue<uchar>(200) << "NUMERO"
                                    << QVariant(200.0);
    QTest::newRow("float") << br << QVariant(2.5f) << "NUMERO" << QVariant(2.5);
    QTest::newRow("double, comma") << br << QVariant(1234.5678) << "NUMERO" << QVariant(1234.5678);
    QTest::newRow("double, full stop") << us << QVariant(-0.25) << "NUMERO" << QVariant(-0.25);
    QTest::newRow("date") << br << QVariant(QDate(2024, 3, 5)) << "DATA"
                          << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 30, 15));
    QTest::newRow("date-time") << br << QVariant(afternoon) << "DATA" << QVariant(afternoon);
    QTest::newRow("text") << br << QVariant(QStringLiteral("Açores d'Oeste")) << "CARACTER"
                          << QVariant(QStringLiteral("Açores d'Oeste"));
    QTest::newRow("8-bit text") << br << QVariant(QByteArray("abc")) << "CARACTER"
                                << QVariant(QStringLiteral("abc"));
}

void HelpersTest::insereClausulaIn()
{
    QFETCH(QLocale, locale);
    QFETCH(QVariant, valor);
    QFETCH(QString, column);
    QFETCH(QVariant, expected);
    // Set before the insert, which is the step under test; cleanup() puts the Brazilian locale
    // back.
    QLocale::setDefault(locale);
    LimpaClausulaIn(0);
    InsereClausulaIn(0, valor);
    const QList<ListRow> rows = listRows();
    QCOMPARE(rows.size(), 1);
    const ListRow &row = rows.first();
    QCOMPARE(row.chave.toInt(), 0);
    // Only the named column gets the expected value. The other two become null, so a value stored
    // in two columns fails as well.
    const QVariant numero = column == QLatin1String("NUMERO") ? expected : QVariant();
    const QVariant data = column == QLatin1String("DATA") ? expected : QVariant();
    const QVariant caracter = column == QLatin1String("CARACTER") ? expected : QVariant();
    QCOMPARE(row.numero.isNull(), numero.isNull());
    QCOMPARE(row.data.isNull(), data.isNull());
    QCOMPARE(row.caracter.isNull(), caracter.isNull());
    if (!numero.isNull())
        QCOMPARE(row.numero.toDouble(), numero.toDouble());
    if (!data.isNull())
        QCOMPARE(row.data.toDateTime(), data.toDateTime());
    if (!caracter.isNull())
        QCOMPARE(row.caracter.toString(), caracter.toString());
}

// Kinds are refused by type, not by size: 15 is refused as a 64-bit integer though
// insereClausulaIn() stores it as an int. The null integer has an accepted type but no value, so
// looking at the type alone is not enough.
void HelpersTest::insereClausulaInRejectsKind_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::newRow("64-bit integer") << QVariant(qint64(15));
    QTest::newRow("64-bit unsigned") << QVariant(quint64(15));
    QTest::newRow("bool") << QVariant(true);
    QTest::newRow("8-bit signed") << QVariant::fromValue<signed char>(3);
    QTest::newRow("16-bit unsigned") << QVariant::fromValue<ushort>(3);
    QTest::newRow("32-bit unsigned") << QVariant(3u);
    QTest::newRow("empty") << QVariant();
    QTest::newRow("null integer") << QVariant(QMetaType::fromType<int>());
    QTest::newRow("list") << QVariant(QVariantList{1, 2});
    QTest::newRow("map") << QVariant(QVariantMap{{QStringLiteral("a"), 1}});
}

void HelpersTest::insereClausulaInRejectsKind()
{
    QFETCH(QVariant, valor);
    LimpaClausulaIn(0);
    // A known row goes in first, so the end of the test can show that the refused call neither
    // removed it nor added another.
    InsereClausulaIn(0, 15);
    try {
        InsereClausulaIn(0, valor);
        QFAIL("the kind must be refused");
    } catch (const DatabaseError &error) {
        // Caught ahead of Error so that a refusal by the database is not taken for the helper's
        // own, which must come before any statement is sent.
        QFAIL(qPrintable(QStringLiteral("reached the database: ") + error.message()));
    } catch (const Error &error) {
        QCOMPARE(error.message(), QStringLiteral("Tipo de dado inválido!"));
    }
    const QList<ListRow> rows = listRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().numero.toDouble(), 15.0);
}

// Starts the tests on a QCoreApplication, so they run without a display. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(HelpersTest)
#include "tst_helpers.moc"
