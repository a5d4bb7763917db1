// The production-order tab's items and its order search, on orders whose figures were
// worked out by hand (fixtures/ordens.sql): D is 18/06/2025.
#include "StatementDatabase.h"

#include "DatabaseError.h"
#include "OrderSearch.h"
#include "Query.h"

#include <QTest>

namespace {

// The parameters of the items statement. The defaults select order 401 with no other restriction,
// and the helpers below each change one field from there.
struct ItemFilters {
    double order = 401;
    int site = 0;
    double line = 0;
    double family = 0;
};

const auto sorted = StatementDatabase::sorted;

ItemFilters order(double number)
{
    ItemFilters f;
    f.order = number;
    return f;
}

// Takes a pointer to a double member, so it serves line and family. The site is an int and needs
// its own helper, site().
ItemFilters with(double ItemFilters::*filter, double value)
{
    ItemFilters f;
    f.*filter = value;
    return f;
}

ItemFilters site(int id)
{
    ItemFilters f;
    f.site = id;
    return f;
}

// The order search takes its dates as dd/MM/yyyy text, unlike the other statements, which bind
// QDate values.
OrderSearch::Filter period(const QString &start, const QString &end)
{
    OrderSearch::Filter f;
    f.startDate = start;
    f.endDate = end;
    return f;
}

OrderSearch::Filter onD()
{
    return period(QStringLiteral("18/06/2025"), QStringLiteral("18/06/2025"));
}

// Starts from the single day D, so a case built with it differs from the unfiltered search in
// exactly one number.
OrderSearch::Filter searching(double OrderSearch::Filter::*filter, double value)
{
    OrderSearch::Filter f = onD();
    f.*filter = value;
    return f;
}

} // namespace

// The macro specialises a Qt template and so has to stand at global scope, outside the unnamed
// namespace that holds the type.
Q_DECLARE_METATYPE(ItemFilters)
Q_DECLARE_METATYPE(OrderSearch::Filter)

class TestSqlOrdens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void items_data();
    void items();
    void orderSearch_data();
    void orderSearch();
    void orderSearchUnderTheDialogsWrapping();
    void orderSearchQuotesTheDates();

private:
    QStringList orders(const QString &sql) const;

    std::unique_ptr<StatementDatabase> m_db;
};

// Loads the catalogue before the orders. The database lives as long as the test object, so the
// tests share it.
void TestSqlOrdens::initTestCase()
{
    m_db = std::make_unique<StatementDatabase>(
        QStringList{QStringLiteral(":/fixtures/catalogo.sql"),
                    QStringLiteral(":/fixtures/ordens.sql")});
}

void TestSqlOrdens::items_data()
{
    QTest::addColumn<ItemFilters>("filters");
    // CODIGO_PRODUTO|UNIDADE_MEDIDA|DESCRICAO_SITUACAO|DATA_PRODUCAO_ETIQUETA|
    // QUANTIDADE_PRODUZIR|QUANTIDADE_PRODUZIDA|QUANTIDADE_CAIXAS|QUANTIDADE_EXPEDIDA|
    // SALDO_PRODUCAO|SALDO_EXPEDICAO|Diferença|QUANTIDADE_PRODUZIDA_GERAL
    QTest::addColumn<QStringList>("expected");

    // Both balances follow from the quantities. For 2002, 18 to produce less 20 produced is -2,
    // and 20 produced less 10.5 shipped is 9.5. A KG item counts weight but still shows its 2
    // boxes; a CX item counts the boxes themselves. The blank at the end of the KG text is
    // expected.
    const QStringList order401{
        QStringLiteral("2001|CX|Ativo|2025-06-18|5|3|3|1|2|2|2|( 3 Cx)"),
        QStringLiteral("2002|KG|Concluído|2025-06-18|18|20|2|10.5|-2|9.5|-2|( 2 Cx) "),
        QStringLiteral("3001|CX|Pausa|2025-06-18|2|3|3|0|-1|3|-1|( 3 Cx)"),
        QStringLiteral("6001|CX|null|2025-06-18|4|3|3|1|1|2|1|( 3 Cx)"),
    };
    QTest::newRow("boxes and kilograms; shipped boxes of the item's product and order only")
        << ItemFilters() << order401;
    // For 2002 the site keeps 10.5 of the 20, so the balance is 18 - 10.5 = 7.5 and nothing is
    // left to ship. Product 3001 drops from 3 boxes to 1.
    QTest::newRow("site 1: lots without a site are left out")
        << site(1)
        << QStringList{
               QStringLiteral("2001|CX|Ativo|2025-06-18|5|2|2|1|3|1|3|( 2 Cx)"),
               QStringLiteral("2002|KG|Concluído|2025-06-18|18|10.5|1|10.5|7.5|0|7.5|( 1 Cx) "),
               QStringLiteral("3001|CX|Pausa|2025-06-18|2|1|1|0|1|1|1|( 1 Cx)"),
               QStringLiteral("6001|CX|null|2025-06-18|4|3|3|1|1|2|1|( 3 Cx)")};
    // The other share of 2002 is 9.5, and 10.5 + 9.5 = 20 as without a filter. For 3001 the sites
    // hold 1 + 0 of its 3 boxes, so 2 belong to neither. Items with nothing at the site still
    // appear, with zeros.
    QTest::newRow("site 2")
        << site(2)
        << QStringList{
               QStringLiteral("2001|CX|Ativo|2025-06-18|5|1|1|0|4|1|4|( 1 Cx)"),
               QStringLiteral("2002|KG|Concluído|2025-06-18|18|9.5|1|0|8.5|9.5|8.5|( 1 Cx) "),
               QStringLiteral("3001|CX|Pausa|2025-06-18|2|0|0|0|2|0|2|( 0 Cx)"),
               QStringLiteral("6001|CX|null|2025-06-18|4|0|0|0|4|0|4|( 0 Cx)")};
    // Line and family act on the order as a whole: a match returns all four items unchanged and a
    // mismatch returns none.
    QTest::newRow("line 1") << with(&ItemFilters::line, 1) << order401;
    QTest::newRow("line 2") << with(&ItemFilters::line, 2) << QStringList();
    QTest::newRow("family 10") << with(&ItemFilters::family, 10) << order401;
    QTest::newRow("family 20") << with(&ItemFilters::family, 20) << QStringList();
    // With nothing produced the quantities are 0 rather than null, and the full quantity of 1 is
    // still to be produced.
    QTest::newRow("an order without family, nothing produced")
        << order(404)
        << QStringList{QStringLiteral("2001|CX|Ativo|2025-06-18|1|0|0|0|1|0|1|( 0 Cx)")};
    // with() always starts from order 401, so a case that changes both the order and the family is
    // put together by hand.
    ItemFilters noFamily = order(404);
    noFamily.family = 10;
    QTest::newRow("an order without family, family 10") << noFamily << QStringList();
    // An order without a line gives no items even with the line filter at 0, while one without a
    // family does.
    QTest::newRow("an order without line") << order(403) << QStringList();
    QTest::newRow("an order of another user's line") << order(405) << QStringList();
    QTest::newRow("an order that does not exist") << order(999) << QStringList();
}

void TestSqlOrdens::items()
{
    QFETCH(ItemFilters, filters);
    QFETCH(QStringList, expected);
    std::unique_ptr<Query> q = m_db->query(QStringLiteral("Q_ItensProduzidos"));
    // This statement is bound by hand because its parameters differ from those
    // StatementDatabase::open() sets: an order number in place of company, period and format.
    q->setParam(QStringLiteral("sequencial"), filters.order, Query::ParamType::Float);
    q->setParam(QStringLiteral("ID_LOCAL_PRODUCAO"), filters.site, Query::ParamType::Integer);
    q->setParam(QStringLiteral("ID_LINHA_PRODUCAO"), filters.line, Query::ParamType::Float);
    q->setParam(QStringLiteral("CODIGO_FAMILIA"), filters.family, Query::ParamType::Float);
    q->open();
    const QStringList columns{
        QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("UNIDADE_MEDIDA"),
        QStringLiteral("DESCRICAO_SITUACAO"), QStringLiteral("DATA_PRODUCAO_ETIQUETA"),
        QStringLiteral("QUANTIDADE_PRODUZIR"), QStringLiteral("QUANTIDADE_PRODUZIDA"),
        QStringLiteral("QUANTIDADE_CAIXAS"), QStringLiteral("QUANTIDADE_EXPEDIDA"),
        QStringLiteral("SALDO_PRODUCAO"), QStringLiteral("SALDO_EXPEDICAO"),
        QStringLiteral("Diferença"), QStringLiteral("QUANTIDADE_PRODUZIDA_GERAL")};
    QCOMPARE(sorted(StatementDatabase::rows(*q, columns)), sorted(expected));
}

// Runs a finished SQL text, with the filter values already written into it, and returns number and
// description in the order of the result. The query takes its SQL as a list of lines, hence the
// split. A DatabaseError raised while opening reaches the caller.
QStringList TestSqlOrdens::orders(const QString &sql) const
{
    Query q;
    q.setSql(sql.split(QLatin1Char('\n')));
    q.open();
    return StatementDatabase::rows(q, {QStringLiteral("Número da OP"),
                                       QStringLiteral("Descrição")});
}

void TestSqlOrdens::orderSearch_data()
{
    QTest::addColumn<OrderSearch::Filter>("filter");
    // Número da OP|Descrição
    QTest::addColumn<QStringList>("expected");

    // This list hides the function of the same name, which is why the first case calls ::onD(). It
    // includes order 405, of another user's line, which the items statement refuses to show.
    const QStringList onD{
        QStringLiteral("401|OP Dianteiro"), QStringLiteral("402|OP d'Oeste"),
        QStringLiteral("403|OP sem linha"), QStringLiteral("404|OP sem família"),
        QStringLiteral("405|OP Linha C")};
    QTest::newRow("all filters 0: permitted companies, any user's line") << ::onD() << onD;
    // Widening the period by a day on each side adds 406 and 408 to the five orders of D.
    QTest::newRow("three days")
        << period(QStringLiteral("17/06/2025"), QStringLiteral("19/06/2025"))
        << onD + QStringList{QStringLiteral("406|OP Oito"), QStringLiteral("408|OP Amanhã")};
    // Order 406 is missing from the list for D alone, so the period has to start on the 17th for
    // company 8 to have anything to show.
    OrderSearch::Filter oito = period(QStringLiteral("17/06/2025"), QStringLiteral("18/06/2025"));
    oito.company = 8;
    QTest::newRow("company 8") << oito << QStringList{QStringLiteral("406|OP Oito")};
    QTest::newRow("company 9, not permitted")
        << searching(&OrderSearch::Filter::company, 9) << QStringList();
    // Order 403 has no line and drops out as soon as one is asked for; 402 and 405 drop out as
    // well.
    QTest::newRow("line 1: an order without line is left out")
        << searching(&OrderSearch::Filter::line, 1)
        << QStringList{QStringLiteral("401|OP Dianteiro"), QStringLiteral("404|OP sem família")};
    // Order 404 has no family and is left out here, although the line filter above lets it
    // through.
    QTest::newRow("family 10: an order without family is left out")
        << searching(&OrderSearch::Filter::family, 10)
        << QStringList{QStringLiteral("401|OP Dianteiro"), QStringLiteral("403|OP sem linha"),
                       QStringLiteral("405|OP Linha C")};
    QTest::newRow("family 20")
        << searching(&OrderSearch::Filter::family, 20)
        << QStringList{QStringLiteral("402|OP d'Oeste")};
}

void TestSqlOrdens::orderSearch()
{
    QFETCH(OrderSearch::Filter, filter);
    QFETCH(QStringList, expected);
    // Sorted on both sides, because this test checks which orders are found and not their
    // sequence.
    QCOMPARE(sorted(orders(OrderSearch::statement(filter))), sorted(expected));
}

void TestSqlOrdens::orderSearchUnderTheDialogsWrapping()
{
    // The search dialog runs the statement as a sub-select and orders by a caption.
    const QString sql = QStringLiteral("SELECT * FROM (\n%1\n)\n/* Clausula WHERE */\n"
                                       "/* Clausula ORDER BY */\nORDER BY \"Descrição\"")
                            .arg(OrderSearch::statement(onD()));
    // Compared unsorted, as the ORDER BY is the point here. Capitals sort before small letters, so
    // "OP Linha C" comes ahead of "OP d'Oeste". This also proves that the caption can be used as a
    // column name outside the sub-select.
    QCOMPARE(orders(sql),
             (QStringList{QStringLiteral("401|OP Dianteiro"), QStringLiteral("405|OP Linha C"),
                          QStringLiteral("402|OP d'Oeste"), QStringLiteral("404|OP sem família"),
                          QStringLiteral("403|OP sem linha")}));
}

void TestSqlOrdens::orderSearchQuotesTheDates()
{
    // The start date contains quote characters. Each must come out doubled, so that the whole text
    // remains one literal between the outer quotes.
    const QString sql = OrderSearch::statement(
        period(QStringLiteral("18/06/2025' OR '1'='1"), QStringLiteral("18/06/2025")));
    QVERIFY(sql.contains(QStringLiteral("BETWEEN '18/06/2025'' OR ''1''=''1' AND '18/06/2025'")));
    // Oracle refuses a text that is not a date (a database error, nothing else); the embedded
    // database reads it as no date. Either way the quoted attempt reaches no row.
    QStringList listed;
    // If orders() throws, the assignment does not happen and the list keeps its initial empty
    // state, so both outcomes meet the same comparison below.
    try {
        listed = orders(sql);
    } catch (const DatabaseError &) {
    }
    QCOMPARE(listed, QStringList());
}

// Runs without a GUI application, since nothing here creates a window.
QTEST_GUILESS_MAIN(TestSqlOrdens)
#include "tst_sql_ordens.moc"
