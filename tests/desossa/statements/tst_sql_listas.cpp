// The filter lookups' lists for the tester of fixtures/catalogo.sql.
#include "StatementDatabase.h"

#include "Query.h"

#include <QTest>

// Opens each lookup and compares its rows in the order the statement returns them. Nothing is
// sorted first, since the position of the "all" entry is part of what is checked.
class TestSqlListas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void companies();
    void lines_data();
    void lines();
    void sites();

private:
    std::unique_ptr<StatementDatabase> m_db;
};

void TestSqlListas::initTestCase()
{
    // The catalogue alone is enough here; no weighings or orders are loaded.
    m_db = std::make_unique<StatementDatabase>(
        QStringList{QStringLiteral(":/fixtures/catalogo.sql")});
}

void TestSqlListas::companies()
{
    // This lookup is opened without setting a parameter. The parentheses around the expected list
    // below keep the macro from splitting it at its commas.
    std::unique_ptr<Query> q = m_db->query(QStringLiteral("Q_Empresa"));
    q->open();
    // A blank sorts before "<", so the "all" row comes last.
    QCOMPARE(StatementDatabase::rows(*q, {QStringLiteral("CODIGO_EMPRESA"),
                                          QStringLiteral("RAZAO_SOCIAL")}),
             (QStringList{QStringLiteral("7| 07 - Frigorífico Sete"),
                          QStringLiteral("8| 08 - Carnes Oito"),
                          QStringLiteral("0|< Todas >")}));
}

void TestSqlListas::lines_data()
{
    // The values must be written as doubles, such as 0.0, because Qt Test checks the type of each
    // value against its column.
    QTest::addColumn<double>("company");
    // ID_LINHA_PRODUCAO|DESCRICAO
    QTest::addColumn<QStringList>("expected");

    // The "all" entry leads every expected list.
    const QString all = QStringLiteral("0|<Todas>");
    QTest::newRow("every company: the user's deboning lines of permitted companies")
        << 0.0
        << QStringList{all, QStringLiteral("1|Desossa A"), QStringLiteral("2|Desossa B"),
                       QStringLiteral("5|Desossa Oito")};
    QTest::newRow("company 7") << 7.0
                               << QStringList{all, QStringLiteral("1|Desossa A"),
                                              QStringLiteral("2|Desossa B")};
    QTest::newRow("company 8") << 8.0 << QStringList{all, QStringLiteral("5|Desossa Oito")};
    // A company that is not permitted removes the lines but not the "all" entry, so the list is
    // never empty.
    QTest::newRow("company 9, not permitted") << 9.0 << QStringList{all};
}

void TestSqlListas::lines()
{
    QFETCH(double, company);
    QFETCH(QStringList, expected);
    std::unique_ptr<Query> q = m_db->query(QStringLiteral("Q_Linha"));
    // The parameter has to be set before open() runs the statement.
    q->setParam(QStringLiteral("codigo_empresa"), company, Query::ParamType::Float);
    q->open();
    QCOMPARE(StatementDatabase::rows(*q, {QStringLiteral("ID_LINHA_PRODUCAO"),
                                          QStringLiteral("DESCRICAO")}),
             expected);
}

void TestSqlListas::sites()
{
    std::unique_ptr<Query> q = m_db->query(QStringLiteral("Q_LocalP"));
    q->open();
    // Here the "all" entry comes first, and each description starts with the site's number.
    QCOMPARE(StatementDatabase::rows(*q, {QStringLiteral("ID_LOCAL_PRODUCAO"),
                                          QStringLiteral("DESCRICAO")}),
             (QStringList{QStringLiteral("0|<0> < Todos >"), QStringLiteral("1|1 - Sala 1"),
                          QStringLiteral("2|2 - Sala 2")}));
}

QTEST_GUILESS_MAIN(TestSqlListas)
#include "tst_sql_listas.moc"
