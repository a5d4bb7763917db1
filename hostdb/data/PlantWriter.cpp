/*
 * Turns typed calls into table rows, with one prepared InsertStatement per table. Each writing
 * method chains its values in the column order that the constructor lists for that table, then
 * calls insert(). The two must change together: a wrong number of values is caught at run time,
 * but two swapped values of compatible types are not. Failures stay inside the statement concerned
 * and the writing methods do not report them, so a caller makes all its calls and then asks
 * finish().
 */
#include "PlantWriter.h"

#include "DateValue.h"

#include <QDateTime>

namespace hostdb {

namespace {

// InsertStatement has no binder for booleans, so yes/no columns are written as the integers 1 and
// 0.
qint64 flag(bool value)
{
    return value ? 1 : 0;
}

} // namespace

// Every statement is prepared here, so the tables must exist before a writer is constructed; a
// missing one is remembered by its statement and reported by finish(). TABELA_PCP, ITEM_TABELA_PCP
// and ORDEM_PRODUCAO leave out their own key, which SQLite generates. LOTE_ENTRADA_ESTORNO repeats
// the 19 columns of LOTE_ENTRADA in the same order and adds DATA_ESTORNO last, which is what lets
// bindLot() serve both.
PlantWriter::PlantWriter(sqlite3 *db)
    : m_empresa(db, "EMPRESA", {"CODIGO_EMPRESA", "RAZAO_SOCIAL"})
    , m_parametros(db, "PARAMETROS", {"CODIGO_EMPRESA", "PRODUCAO_POR_LOCAL"})
    , m_usuarioEmpresa(db, "USUARIO_EMPRESA", {"USUARIO", "CODIGO_EMPRESA"})
    , m_linha(db, "LINHA_PRODUCAO",
              {"ID_LINHA_PRODUCAO", "DESCRICAO", "CODIGO_EMPRESA", "TIPO_PROCESSO"})
    , m_usuarioLinha(db, "USUARIO_LINHA_PRODUCAO", {"ID_LINHA_PRODUCAO", "USUARIO"})
    , m_local(db, "LOCAL_PRODUCAO", {"ID_LOCAL_PRODUCAO", "DESCRICAO"})
    , m_almoxarifado(db, "ALMOXARIFADO", {"CODIGO_ALMOXARIFADO", "DESCRICAO", "CODIGO_EMPRESA"})
    , m_familia(db, "FAMILIA",
                {"ID_FAMILIA", "CODIGO_FAMILIA", "DESCRICAO", "RENDIMENTO_TOTAL", "ATIVO"})
    , m_grupo(db, "GRUPO",
              {"ID_GRUPO", "DESCRICAO", "ID_FAMILIA", "APURACAO_RENDIMENTO",
               "CODIGO_TIPO_MOVIMENTACAO"})
    , m_produto(db, "PRODUTO",
                {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "ID_GRUPO",
                 "CODIGO_MATERIAL"})
    , m_parametroLote(db, "PARAMETRO_LOTE",
                      {"ID_PARAMETRO_LOTE", "DESCRICAO", "ORIGEM", "RENDIMENTO",
                       "SOBRA_PRODUCAO", "OPERACAO"})
    , m_tabela(db, "TABELA_PCP",
               {"DESCRICAO", "CODIGO_EMPRESA", "ID_LINHA_PRODUCAO", "ID_FAMILIA",
                "DATA_PROGRAMACAO"})
    , m_item(db, "ITEM_TABELA_PCP",
             {"ID_TABELA_PCP", "SEQUENCIAL_PRODUTO", "TIPO_UNIDADE_MEDIDA",
              "QUANTIDADE_PRODUZIR", "DATA_PRODUCAO", "DATA_ETIQUETA", "SITUACAO"})
    , m_ordem(db, "ORDEM_PRODUCAO", {"CODIGO_EMPRESA", "ID_TABELA_PCP", "DATA"})
    , m_lote(db, "LOTE_ENTRADA",
             {"ID_LOTE_ENTRADA", "SEQUENCIAL_PRODUTO", "ID_PARAMETRO_LOTE", "ID_TABELA_PCP",
              "ID_ITEM_TABELA_PCP", "ID_LINHA_PRODUCAO", "ID_LOCAL_PRODUCAO",
              "CODIGO_ALMOXARIFADO", "DATA_PRODUCAO", "PESO", "TARA_TOTAL", "QUANTIDADE",
              "PRODUCAO", "REPROCESSAMENTO", "ID_LOTE_ANTERIOR", "REIMPRESSAO", "EXPEDIDO",
              "CANCELADO", "DATA_CANCELAMENTO"})
    , m_loteEstorno(db, "LOTE_ENTRADA_ESTORNO",
                    {"ID_LOTE_ENTRADA", "SEQUENCIAL_PRODUTO", "ID_PARAMETRO_LOTE",
                     "ID_TABELA_PCP", "ID_ITEM_TABELA_PCP", "ID_LINHA_PRODUCAO",
                     "ID_LOCAL_PRODUCAO", "CODIGO_ALMOXARIFADO", "DATA_PRODUCAO", "PESO",
                     "TARA_TOTAL", "QUANTIDADE", "PRODUCAO", "REPROCESSAMENTO",
                     "ID_LOTE_ANTERIOR", "REIMPRESSAO", "EXPEDIDO", "CANCELADO",
                     "DATA_CANCELAMENTO", "DATA_ESTORNO"})
    , m_inventario(db, "INVENTARIO_CANCELADAS", {"ID_LOTE_ENTRADA", "DATA", "USUARIO"})
    , m_pesagemDesossa(db, "PESAGEM_DESOSSA",
                       {"ID_ORDEM_PRODUCAO", "SEQUENCIAL_PRODUTO", "ID_LOTE_ENTRADA",
                        "ID_LOCAL_PRODUCAO", "DATA_MOVIMENTO", "PESO", "TARA_GANCHEIRA",
                        "TARA_CARRETILHA", "TARA_BALANCIM", "TARA_GANCHEIRA_PRODUTO",
                        "TARA_CARRETILHA_PRODUTO", "USUARIO"})
    , m_pesagemProduto(db, "PESAGEM_PRODUTO",
                       {"CODIGO_EMPRESA", "SEQUENCIAL_PRODUTO", "ID_PARAMETRO_LOTE",
                        "DATA_MOVIMENTO", "PESO", "TARA", "QUANTIDADE_PECAS", "USUARIO",
                        "DATA_ESTORNO"})
    , m_movimento(db, "MOVIMENTO_ESTOQUE",
                  {"CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "CODIGO_TIPO_MOVIMENTACAO",
                   "DATA_SALDO", "QUANTIDADE", "QUANTIDADE2", "DOCUMENTO"})
    , m_custo(db, "CUSTO_PRODUTO", {"CODIGO_EMPRESA", "SEQUENCIAL_PRODUTO", "DATA", "VALOR"})
{
}

double PlantWriter::day(const QDate &date)
{
    return DateValue::fromDate(date);
}

// secondOfDay runs from 0 to 86399: 27000 becomes 27,000,000 milliseconds, which is 07:30.
double PlantWriter::moment(const QDate &date, int secondOfDay)
{
    // UTC keeps the wall-clock time as given: no zone can shift or skip it.
    return DateValue::fromDateTime(
        QDateTime(date, QTime::fromMSecsSinceStartOfDay(secondOfDay * 1000), Qt::UTC));
}

// Writes two rows, one in EMPRESA and one in PARAMETROS. An empty productionPerSite is stored as
// NULL, which stays distinct from a stored 0.
void PlantWriter::company(int code, const QString &name, std::optional<int> productionPerSite)
{
    m_empresa.integer(code).text(name).insert();
    m_parametros.integer(code).integer(productionPerSite).insert();
}

void PlantWriter::permitCompany(const QString &user, int company)
{
    m_usuarioEmpresa.text(user).integer(company).insert();
}

void PlantWriter::line(int id, const QString &description, int company,
                       const QString &processType)
{
    m_linha.integer(id).text(description).integer(company).text(processType).insert();
}

void PlantWriter::assignLine(int line, const QString &user)
{
    m_usuarioLinha.integer(line).text(user).insert();
}

void PlantWriter::site(int id, const QString &description)
{
    m_local.integer(id).text(description).insert();
}

void PlantWriter::warehouse(int code, const QString &description, int company)
{
    m_almoxarifado.integer(code).text(description).integer(company).insert();
}

void PlantWriter::family(int id, int code, const QString &description, double yield,
                         bool active)
{
    m_familia.integer(id).integer(code).text(description).real(yield).integer(flag(active))
        .insert();
}

// An empty family or movementType, like an empty yieldSource text, ends up as NULL.
void PlantWriter::group(int id, const QString &description, std::optional<int> family,
                        const QString &yieldSource, std::optional<int> movementType)
{
    m_grupo.integer(id).text(description).integer(family).text(yieldSource)
        .integer(movementType).insert();
}

void PlantWriter::product(int id, const QString &code, const QString &description,
                          std::optional<int> group, std::optional<int> material)
{
    m_produto.integer(id).text(code).text(description).integer(group).integer(material)
        .insert();
}

// Writes one row per LotParameter value under the enum's own number, so the enum and this list
// must stay in step. Call it once per database, as a second call would insert the same ids again.
void PlantWriter::lotParameters()
{
    struct Parameter {
        int id;
        const char *description;
        const char *origin;
        bool yield;
        bool leftover;
        const char *operation;
    };
    // Reprints and transfers are the two rows with the yield flag off, and only ProducaoSobra has
    // the leftover flag on.
    static const Parameter parameters[] = {
        {Producao, "Produção", "P", true, false, "PR"},
        {ProducaoSobra, "Produção - Sobra", "P", true, true, "PR"},
        {Reprocesso, "Reprocesso", "P", true, false, "RP"},
        {Reimpressao, "Reimpressão de Etiqueta", "P", false, false, "RE"},
        {Transferencia, "Transferência entre Câmaras", "T", false, false, "TR"},
    };
    for (const Parameter &p : parameters) {
        // The descriptions hold accented letters and are decoded as UTF-8; origin and operation
        // are plain ASCII, for which Latin-1 is enough.
        m_parametroLote.integer(p.id).text(QString::fromUtf8(p.description))
            .text(QString::fromLatin1(p.origin)).integer(flag(p.yield))
            .integer(flag(p.leftover)).text(QString::fromLatin1(p.operation)).insert();
    }
}

// Returns the generated key, which items, orders and lots then carry as their table, or 0 after a
// failure.
int PlantWriter::productionTable(const ProductionTable &table)
{
    return int(m_tabela.text(table.description).integer(table.company).integer(table.line)
                   .integer(table.family).real(day(table.programmed)).insert());
}

// produced and labelled are date values already, so they are bound as they are, without day();
// when empty they become NULL.
int PlantWriter::tableItem(const TableItem &item)
{
    return int(m_item.integer(item.table).integer(item.product).text(item.unit)
                   .real(item.programmed).real(item.produced).real(item.labelled)
                   .text(item.status).insert());
}

int PlantWriter::order(int company, std::optional<int> table, const QDate &date)
{
    return int(m_ordem.integer(company).integer(table).real(day(date)).insert());
}

// Binds the 19 columns common to both lot tables and stops short of insert(), so that
// reversedLot() can still append its twentieth value. The order here must match both column lists
// in the constructor.
void PlantWriter::bindLot(InsertStatement &statement, int id, const Lot &lot)
{
    statement.integer(id).integer(lot.product).integer(lot.parameter).integer(lot.table)
        .integer(lot.item).integer(lot.line).integer(lot.site).integer(lot.warehouse)
        .real(day(lot.produced)).real(lot.weight).real(lot.tare).integer(lot.pieces)
        .integer(flag(lot.production)).integer(flag(lot.reprocess)).integer(lot.previousLot)
        .integer(flag(lot.reprint)).integer(flag(lot.shipped)).integer(flag(lot.cancelled))
        .real(lot.cancelledAt);
}

// The number is taken before the row is written and is returned even if the insert fails, so a
// valid-looking result proves nothing until finish() has been asked.
int PlantWriter::lot(const Lot &lot)
{
    const int id = m_nextLot++;
    bindLot(m_lote, id, lot);
    m_lote.insert();
    return id;
}

// The row goes to LOTE_ENTRADA_ESTORNO alone, but draws from the same counter: lot(),
// reversedLot(), lot() on a new writer return 1, 2 and 3.
int PlantWriter::reversedLot(const Lot &lot, double reversedAt)
{
    const int id = m_nextLot++;
    bindLot(m_loteEstorno, id, lot);
    m_loteEstorno.real(reversedAt).insert();
    return id;
}

// Adds only the inventory row. The lot's own cancelled flag and cancelledAt are whatever the Lot
// held when it was written.
void PlantWriter::inventoryCancellation(int lot, double at, const QString &user)
{
    m_inventario.integer(lot).real(at).text(user).insert();
}

// Hook, trolley and beam tares may be NULL, while the two product tares always store a number, 0
// by default.
void PlantWriter::carcassWeighing(const CarcassWeighing &w)
{
    m_pesagemDesossa.integer(w.order).integer(w.product).integer(w.lot).integer(w.site)
        .real(w.at).real(w.weight).real(w.hookTare).real(w.trolleyTare).real(w.beamTare)
        .real(w.productHookTare).real(w.productTrolleyTare).text(w.user).insert();
}

// A reversed weighing stays in this table with DATA_ESTORNO filled in, unlike a reversed lot,
// which has a table of its own. An empty reversedAt leaves the column NULL.
void PlantWriter::productWeighing(const ProductWeighing &w)
{
    m_pesagemProduto.integer(w.company).integer(w.product).integer(w.parameter).real(w.at)
        .real(w.weight).real(w.tare).integer(w.pieces).text(w.user).real(w.reversedAt)
        .insert();
}

// The movement is dated by day alone, with no time, and both quantities are stored as reals.
void PlantWriter::stockMovement(const StockMovement &m)
{
    m_movimento.integer(m.material).integer(m.warehouse).integer(m.movementType)
        .real(day(m.day)).real(m.quantity).real(m.pieces).text(m.document).insert();
}

void PlantWriter::cost(int company, int product, const QDate &date, double value)
{
    m_custo.integer(company).integer(product).real(day(date)).real(value).insert();
}

// Reports the first failed statement in the order of this array, which need not be the one that
// failed first in time. It undoes nothing: rows already written remain unless the caller rolls
// back its transaction.
bool PlantWriter::finish(QString *error) const
{
    // A statement added to the class must be added here too, or its failures go unreported.
    const InsertStatement *statements[] = {
        &m_empresa, &m_parametros, &m_usuarioEmpresa, &m_linha, &m_usuarioLinha, &m_local,
        &m_almoxarifado, &m_familia, &m_grupo, &m_produto, &m_parametroLote, &m_tabela,
        &m_item, &m_ordem, &m_lote, &m_loteEstorno, &m_inventario, &m_pesagemDesossa,
        &m_pesagemProduto, &m_movimento, &m_custo,
    };
    for (const InsertStatement *statement : statements) {
        if (statement->failed()) {
            if (error)
                *error = statement->error();
            return false;
        }
    }
    return true;
}

} // namespace hostdb
