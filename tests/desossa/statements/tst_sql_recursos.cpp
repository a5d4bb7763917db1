// The statements as resources, their result columns, their display formats and the order
// search's quoting.
#include "StatementDatabase.h"

#include "DisplayFormats.h"
#include "Error.h"
#include "OrderSearch.h"
#include "Query.h"
#include "Statements.h"

#include <QTest>

namespace {

using Kind = DisplayFormats::Kind;

// The order matters as well as the names: columns() compares by position, and reprintColumns()
// derives its list from this one.
const QStringList ReprocessColumns{
    QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DESCRICAO_PRODUTO"),
    QStringLiteral("ID_LOCAL_PRODUCAO"), QStringLiteral("DESCRICAO_LOCAL"),
    QStringLiteral("ORDENA_LOCAL"), QStringLiteral("PESO_TOTAL"),
    QStringLiteral("QUANTIDADE_TOTAL"), QStringLiteral("QUANTIDADE_PECA_TOTAL"),
    QStringLiteral("LOCAL_PRODUCAO"), QStringLiteral("DATA"),
    QStringLiteral("MEDIA_LOCAL_PRODUCAO"), QStringLiteral("PESO"), QStringLiteral("TARA_TOTAL"),
    QStringLiteral("QUANTIDADE_PECA"), QStringLiteral("QUANTIDADE"), QStringLiteral("MEDIA"),
    QStringLiteral("TARA_MEDIA"), QStringLiteral("P_PERIODO"), QStringLiteral("P_EMPRESA")};

QStringList reprintColumns()
{
    QStringList columns = ReprocessColumns;
    // Both names have to be in the list, since indexOf() gives -1 for a missing one and
    // swapItemsAt() needs valid positions. Here they are neighbours, at 9 and 8, so the swap
    // changes nothing else.
    columns.swapItemsAt(columns.indexOf(QStringLiteral("DATA")),
                        columns.indexOf(QStringLiteral("LOCAL_PRODUCAO")));
    return columns;
}

} // namespace

// These tests look at the statements' text, columns and formats rather than at result rows. Those
// that need a result get it from openEmpty(), which hides that one statement takes other
// parameters than the rest.
class TestSqlRecursos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyStatementIsAResource();
    void linesMakeTheStatement();
    void unknownStatementIsAnError();
    void columns_data();
    void columns();
    void displayFormats_data();
    void displayFormats();
    void displayFormatsNeedTheirFields();
    void quoted_data();
    void quoted();
    void orderSearchWritesTheFilters();

private:
    std::unique_ptr<Query> openEmpty(const QString &statement) const;

    std::unique_ptr<StatementDatabase> m_db;
};

void TestSqlRecursos::initTestCase()
{
    // The catalogue script is enough, because a result has its columns and fields even when it
    // holds no rows.
    m_db = std::make_unique<StatementDatabase>(
        QStringList{QStringLiteral(":/fixtures/catalogo.sql")});
}

std::unique_ptr<Query> TestSqlRecursos::openEmpty(const QString &statement) const
{
    // The other filters keep their defaults; a period is given because the statements opened
    // through open() are run for one, here a single day.
    StatementDatabase::Filters filters;
    filters.start = QDate(2025, 6, 18);
    filters.end = filters.start;
    if (statement != QLatin1String("Q_ItensProduzidos"))
        return m_db->open(statement, filters);
    // This statement does not go through open() and its Filters. Its own four parameters are bound
    // by name, as 0, and they have to be set before the query is opened.
    std::unique_ptr<Query> q = m_db->query(statement);
    for (const char *name : {"sequencial", "ID_LOCAL_PRODUCAO", "ID_LINHA_PRODUCAO",
                             "CODIGO_FAMILIA"})
        q->setParam(QLatin1String(name), 0, Query::ParamType::Float);
    q->open();
    return q;
}

void TestSqlRecursos::everyStatementIsAResource()
{
    // The whole list is compared, in order, so adding, removing or renaming a statement resource
    // also needs a change here. Capitals come before small letters, which puts qryReimpressao
    // last.
    QCOMPARE(Statements::names(),
             (QStringList{QStringLiteral("PesquisaOrdemProducao"), QStringLiteral("Q_Empresa"),
                          QStringLiteral("Q_EntradaAgrupado"),
                          QStringLiteral("Q_EntradaAnalitico"),
                          QStringLiteral("Q_ItensProduzidos"), QStringLiteral("Q_Linha"),
                          QStringLiteral("Q_LocalP"), QStringLiteral("Q_Producao"),
                          QStringLiteral("Q_Reprocesso"), QStringLiteral("qryReimpressao")}));
}

void TestSqlRecursos::linesMakeTheStatement()
{
    // Line by line as the file holds them, without the file's last line break.
    const QStringList expected{
        QStringLiteral("-- Every production site, after the \"all\" row."),
        QStringLiteral("SELECT ID_LOCAL_PRODUCAO,"),
        QStringLiteral("       (ID_LOCAL_PRODUCAO||' - '||DESCRICAO) DESCRICAO"),
        QStringLiteral("  FROM korax_pcp.Local_Producao"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT 0 ID_LOCAL_PRODUCAO,"),
        QStringLiteral("       '<0> < Todos >' DESCRICAO"),
        QStringLiteral("  FROM DUAL"),
        QStringLiteral(" ORDER BY ID_LOCAL_PRODUCAO NULLS LAST"),
    };
    // The SQL comment in the first line and the indentation are part of the result: lines()
    // neither strips nor trims.
    QCOMPARE(Statements::lines(QStringLiteral("Q_LocalP")), expected);
    // text() is the same lines joined by a single line feed, with none after the last.
    QCOMPARE(Statements::text(QStringLiteral("Q_LocalP")), expected.join(QLatin1Char('\n')));
}

void TestSqlRecursos::unknownStatementIsAnError()
{
    // Passes only if an Error, or a type derived from it, is thrown. An empty list for an unknown
    // name would fail.
    QVERIFY_THROWS_EXCEPTION(Error, Statements::lines(QStringLiteral("Q_Nenhum")));
}

void TestSqlRecursos::columns_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("production")
        << QStringLiteral("Q_Producao")
        << QStringList{
               QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("DESCRICAO_FAMILIA"),
               QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"),
               QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("ID_LOCAL_PRODUCAO"),
               QStringLiteral("DESCRICAO_LOCAL"), QStringLiteral("EMPRESA"),
               QStringLiteral("ORDENA_LOCAL"), QStringLiteral("DATA"),
               QStringLiteral("QUANTIDADE"), QStringLiteral("QUANTIDADE_PECA"),
               QStringLiteral("MEDIA"), QStringLiteral("PESO"), QStringLiteral("TARA_MEDIA"),
               QStringLiteral("TARA_TOTAL_GERAL"), QStringLiteral("QUANTIDADE_TOTAL"),
               QStringLiteral("PESO_TOTAL"), QStringLiteral("QUANTIDADE_PECA_TOTAL"),
               QStringLiteral("LOCAL_PRODUCAO"), QStringLiteral("VALOR_UNITARIO"),
               QStringLiteral("P_PERIODO"), QStringLiteral("P_EMPRESA"),
               QStringLiteral("VALOR_TOTAL_ITEM")};
    QTest::newRow("reprocess") << QStringLiteral("Q_Reprocesso") << ReprocessColumns;
    // The reprint statement has the same set of columns as the reprocess statement, which is why
    // displayFormats_data() can apply one kind and one list of formats to both.
    QTest::newRow("reprint: DATA before LOCAL_PRODUCAO")
        << QStringLiteral("qryReimpressao") << reprintColumns();
    // Shared by the grouped and the analytic entry statements, so a column added to or moved in
    // one of them has to change in the other too, or this list must be split.
    const QStringList entry{
        QStringLiteral("P_EMPRESA"), QStringLiteral("P_PERIODO"),
        QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("DESCRICAO_FAMILIA"),
        QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"),
        QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("ID_LOCAL_PRODUCAO"),
        QStringLiteral("DESCRICAO_LOCAL"), QStringLiteral("ORDENA_LOCAL"),
        QStringLiteral("DATA"), QStringLiteral("PESO_TOTAL"), QStringLiteral("QUANTIDADE_TOTAL"),
        QStringLiteral("MEDIA"), QStringLiteral("QUANTIDADE"), QStringLiteral("PESO"),
        QStringLiteral("USUARIO"), QStringLiteral("TARA_GANCHEIRA"),
        QStringLiteral("TARA_CARRETILHA"), QStringLiteral("TARA_BALANCIM"),
        QStringLiteral("TARA_GANCHEIRA_PRODUTO"), QStringLiteral("TARA_CARRETILHA_PRODUTO"),
        QStringLiteral("LOCAL_PRODUCAO"), QStringLiteral("VALOR_UNITARIO")};
    QTest::newRow("entry, grouped") << QStringLiteral("Q_EntradaAgrupado") << entry;
    QTest::newRow("entry, weighing by weighing") << QStringLiteral("Q_EntradaAnalitico") << entry;
    QTest::newRow("production order items")
        << QStringLiteral("Q_ItensProduzidos")
        << QStringList{
               QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DESCRICAO_PRODUTO"),
               QStringLiteral("ID_ITEM_TABELA_PCP"), QStringLiteral("QUANTIDADE_PRODUZIR"),
               QStringLiteral("DATA_PRODUCAO"), QStringLiteral("DATA_ETIQUETA"),
               QStringLiteral("SITUACAO"), QStringLiteral("DESCRICAO_SITUACAO"),
               QStringLiteral("DATA_PRODUCAO_ETIQUETA"), QStringLiteral("UNIDADE_MEDIDA"),
               QStringLiteral("QUANTIDADE_PRODUZIDA_U"), QStringLiteral("QUANTIDADE_PRODUZIDA_P"),
               QStringLiteral("QUANTIDADE_CAIXAS"), QStringLiteral("QTDE_EXPEDIDA_P"),
               QStringLiteral("QTDE_EXPEDIDA_U"), QStringLiteral("QUANTIDADE_PRODUZIDA"),
               QStringLiteral("QUANTIDADE_EXPEDIDA"), QStringLiteral("Diferença"),
               QStringLiteral("QUANTIDADE_PRODUZIDA_GERAL"), QStringLiteral("SALDO_EXPEDICAO"),
               QStringLiteral("SALDO_PRODUCAO")};
}

void TestSqlRecursos::columns()
{
    QFETCH(QString, statement);
    QFETCH(QStringList, expected);
    std::unique_ptr<Query> q = openEmpty(statement);
    QStringList names;
    // Names are collected by position and compared exactly, so order, number, case and accents all
    // count, as in "Diferença". Lookups through fieldByName() are more lenient about case.
    for (int i = 0; i < q->fieldCount(); ++i)
        names.append(q->field(i).fieldName());
    QCOMPARE(names, expected);
}

void TestSqlRecursos::displayFormats_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<Kind>("kind");
    // FIELD=format, an empty format for a field that keeps none
    QTest::addColumn<QStringList>("expected");

    const QString weight = QStringLiteral("##,###,##0.000");
    const QString total = QStringLiteral("##,###,##0.0");
    const QString count = QStringLiteral("##,###,##0");
    const QString money = QStringLiteral("##,###,##0.00");
    // TARA_BALANCIM and USUARIO are listed with nothing after the equals sign to make sure that
    // apply() leaves them without a format, although the other tare columns get three decimals.
    const QStringList entry{
        QStringLiteral("PESO=") + weight, QStringLiteral("MEDIA=") + weight,
        QStringLiteral("TARA_GANCHEIRA=") + weight, QStringLiteral("TARA_CARRETILHA=") + weight,
        QStringLiteral("TARA_GANCHEIRA_PRODUTO=") + weight,
        QStringLiteral("TARA_CARRETILHA_PRODUTO=") + weight, QStringLiteral("TARA_BALANCIM="),
        QStringLiteral("PESO_TOTAL=") + total, QStringLiteral("QUANTIDADE=") + count,
        QStringLiteral("QUANTIDADE_TOTAL=") + count, QStringLiteral("VALOR_UNITARIO=") + money,
        QStringLiteral("USUARIO=")};
    QTest::newRow("entry, grouped") << QStringLiteral("Q_EntradaAgrupado") << Kind::Entrada
                                    << entry;
    QTest::newRow("entry, by weighing") << QStringLiteral("Q_EntradaAnalitico") << Kind::Entrada
                                        << entry;
    // The order is used further down: the first eight entries have a format and apply to the
    // production statement too, while the last two name columns that Q_Producao does not return.
    // New shared entries belong before TARA_TOTAL, and the count passed to mid() has to follow.
    const QStringList reprocess{
        QStringLiteral("PESO=") + weight, QStringLiteral("MEDIA=") + weight,
        QStringLiteral("TARA_MEDIA=") + weight, QStringLiteral("PESO_TOTAL=") + total,
        QStringLiteral("QUANTIDADE=") + count, QStringLiteral("QUANTIDADE_TOTAL=") + count,
        QStringLiteral("QUANTIDADE_PECA=") + count,
        QStringLiteral("QUANTIDADE_PECA_TOTAL=") + count, QStringLiteral("TARA_TOTAL="),
        QStringLiteral("MEDIA_LOCAL_PRODUCAO=")};
    // Takes the eight shared entries and adds the two money columns and the tare total that
    // Q_Reprocesso does not have. Passing the full list would make the test look up TARA_TOTAL and
    // MEDIA_LOCAL_PRODUCAO, which this statement lacks.
    QTest::newRow("production")
        << QStringLiteral("Q_Producao") << Kind::Producao
        << QStringList{QStringLiteral("VALOR_UNITARIO=") + money,
                       QStringLiteral("VALOR_TOTAL_ITEM=") + money,
                       QStringLiteral("TARA_TOTAL_GERAL=")}
               + reprocess.mid(0, 8);
    QTest::newRow("reprocess") << QStringLiteral("Q_Reprocesso") << Kind::Reprocesso << reprocess;
    QTest::newRow("reprint") << QStringLiteral("qryReimpressao") << Kind::Reprocesso << reprocess;
    // The order items have a pattern of their own, also with three decimals, so the weight pattern
    // above cannot stand in for it: the test compares the pattern text, not the formatted number.
    const QString quantity = QStringLiteral("#,0.000");
    QTest::newRow("order items")
        << QStringLiteral("Q_ItensProduzidos") << Kind::ItensProduzidos
        << QStringList{QStringLiteral("QUANTIDADE_PRODUZIR=") + quantity,
                       QStringLiteral("QUANTIDADE_PRODUZIDA=") + quantity,
                       QStringLiteral("SALDO_PRODUCAO=") + quantity,
                       QStringLiteral("QUANTIDADE_EXPEDIDA=") + quantity,
                       QStringLiteral("SALDO_EXPEDICAO=") + quantity,
                       QStringLiteral("QUANTIDADE_CAIXAS=")};
}

void TestSqlRecursos::displayFormats()
{
    QFETCH(QString, statement);
    QFETCH(Kind, kind);
    QFETCH(QStringList, expected);
    std::unique_ptr<Query> q = openEmpty(statement);
    // The query is already open at this point, so its fields exist for the formats to be set on.
    DisplayFormats::apply(*q, kind);
    for (const QString &item : expected) {
        // Splits at the equals sign: "PESO=##,###,##0.000" gives PESO and the pattern. The second
        // part runs to the end of the text, and for "USUARIO=" it is empty, which matches a field
        // without a format.
        const QString field = item.section(QLatin1Char('='), 0, 0);
        // Fields are found without regard to case.
        QCOMPARE(q->fieldByName(field.toLower()).displayFormat(),
                 item.section(QLatin1Char('='), 1));
    }
}

void TestSqlRecursos::displayFormatsNeedTheirFields()
{
    std::unique_ptr<Query> q = openEmpty(QStringLiteral("Q_Reprocesso"));
    // The production kind sets VALOR_UNITARIO and VALOR_TOTAL_ITEM, and Q_Reprocesso returns
    // neither. The mismatch has to be reported as an Error instead of the missing fields being
    // skipped.
    QVERIFY_THROWS_EXCEPTION(Error, DisplayFormats::apply(*q, Kind::Producao));
}

void TestSqlRecursos::quoted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("date") << QStringLiteral("18/06/2025") << QStringLiteral("'18/06/2025'");
    // A quote inside the text is doubled, as SQL string literals require, and the whole is then
    // enclosed in quotes.
    QTest::newRow("a quote") << QStringLiteral("d'Oeste") << QStringLiteral("'d''Oeste'");
    // Each of the two quotes becomes two, and the enclosing pair makes six.
    QTest::newRow("two quotes") << QStringLiteral("''") << QStringLiteral("''''''");
    QTest::newRow("empty") << QString() << QStringLiteral("''");
}

void TestSqlRecursos::quoted()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(OrderSearch::quoted(text), expected);
}

void TestSqlRecursos::orderSearchWritesTheFilters()
{
    OrderSearch::Filter filter;
    // Dates are handed over as text in day/month/year form and appear in the statement as quoted
    // literals, unlike the numbers below, which are written bare.
    filter.startDate = QStringLiteral("01/06/2025");
    filter.endDate = QStringLiteral("30/06/2025");
    filter.company = 7;
    filter.line = 12;
    filter.family = 305;
    const QString sql = OrderSearch::statement(filter);
    // No ampersand may be left in the finished text, so a marker written with one has to be
    // replaced even if its filter is not among the parts checked below.
    QVERIFY(!sql.contains(QLatin1Char('&')));
    // In Oracle, decode(7,0,t.codigo_empresa,7) yields 7 unless the first argument is 0, when it
    // yields the column and the condition compares the column with itself. A filter of 0 thus
    // stands for no restriction. The number has to be written in both places, which the fragments
    // check for company, line and family. Spacing and case must match exactly.
    for (const char *part :
         {"t.Data_Programacao BETWEEN '01/06/2025' AND '30/06/2025'",
          "t.codigo_empresa = decode(7,0,t.codigo_empresa,7)",
          "decode(12,0,nvl(t.id_linha_producao,0),12)",
          "decode(305,0,nvl(f.codigo_familia,0),305)"})
        QVERIFY2(sql.contains(QLatin1String(part)), part);
}

QTEST_GUILESS_MAIN(TestSqlRecursos)
#include "tst_sql_recursos.moc"
