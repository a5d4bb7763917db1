/*
 * Takes a plant as plain structs and numbers and stores it through one insert statement per table.
 * Rows refer to each other by number: the ids returned by productionTable(), tableItem(), order()
 * and lot() are copied into the fields of later structs, so a row with a generated id is written
 * before those that point to it. Optional fields left empty become NULL, whereas plain fields
 * store their defaults. finish() comes last, since it alone tells whether the ids handed out stand
 * for stored rows.
 */
#pragma once

#include "InsertStatement.h"

#include <QDate>
#include <QString>

#include <optional>

struct sqlite3;

namespace hostdb {

// Writes a plant's rows into the host schema, one typed call per row. Lot numbers are given
// here and shared by LOTE_ENTRADA and LOTE_ENTRADA_ESTORNO, since a reversed lot keeps its
// number; the other generated keys are SQLite's.
class PlantWriter final
{
public:
    // The lot parameters every plant has (ids of PARAMETRO_LOTE).
    enum LotParameter { Producao = 1, ProducaoSobra, Reprocesso, Reimpressao, Transferencia };

    // programmed is a calendar date that productionTable() converts, unlike the dates in
    // TableItem, which the caller converts.
    struct ProductionTable {
        QString description;
        int company = 0;
        std::optional<int> line;
        std::optional<int> family;
        QDate programmed;
    };

    // table takes the id that productionTable() returned.
    struct TableItem {
        int table = 0;
        int product = 0;
        QString unit; // 'U' boxes, 'P' kilograms
        double programmed = 0;
        std::optional<double> produced; // date values
        std::optional<double> labelled;
        QString status;
    };

    // Describes a live lot and a reversed one alike; the choice between lot() and reversedLot()
    // decides the table, and the reversal time is passed separately.
    struct Lot {
        int product = 0;
        // Holds a LotParameter value; left empty it is stored as NULL, with no default as in
        // ProductWeighing.
        std::optional<int> parameter;
        std::optional<int> table;
        std::optional<int> item;
        std::optional<int> line;
        std::optional<int> site;
        int warehouse = 0;
        QDate produced;
        double weight = 0;
        double tare = 0;
        int pieces = 0;
        bool production = false;
        bool reprocess = false;
        // A number returned earlier by lot() or reversedLot().
        std::optional<int> previousLot;
        bool reprint = false;
        bool shipped = false;
        // Nothing ties this flag to cancelledAt, so a cancelled lot needs both set.
        bool cancelled = false;
        std::optional<double> cancelledAt;
    };

    // order is the id returned by order(), and at is a date value such as moment() gives.
    struct CarcassWeighing {
        int order = 0;
        int product = 0;
        std::optional<int> lot;
        std::optional<int> site;
        double at = 0;
        double weight = 0;
        // Empty means NULL, which is not the same as a tare of 0.
        std::optional<double> hookTare;
        std::optional<double> trolleyTare;
        std::optional<double> beamTare;
        double productHookTare = 0;
        double productTrolleyTare = 0;
        QString user;
    };

    struct ProductWeighing {
        int company = 0;
        int product = 0;
        int parameter = Producao;
        double at = 0;
        double weight = 0;
        double tare = 0;
        int pieces = 0;
        QString user;
        std::optional<double> reversedAt;
    };

    // material and movementType are the same kinds of code that product() and group() store.
    struct StockMovement {
        int material = 0;
        int warehouse = 0;
        int movementType = 0;
        QDate day;
        double quantity = 0;
        double pieces = 0;
        QString document;
    };

    // The connection is borrowed. It must already have the host schema, and must stay open until
    // the writer is destroyed, because the statements are finalised then.
    explicit PlantWriter(sqlite3 *db);

    // Static, so callers can fill the date fields that are doubles, such as at and cancelledAt.
    static double day(const QDate &date);
    static double moment(const QDate &date, int secondOfDay);

    void company(int code, const QString &name, std::optional<int> productionPerSite);
    void permitCompany(const QString &user, int company);
    void line(int id, const QString &description, int company, const QString &processType);
    void assignLine(int line, const QString &user);
    void site(int id, const QString &description);
    void warehouse(int code, const QString &description, int company);
    void family(int id, int code, const QString &description, double yield, bool active);
    void group(int id, const QString &description, std::optional<int> family,
               const QString &yieldSource, std::optional<int> movementType);
    void product(int id, const QString &code, const QString &description,
                 std::optional<int> group, std::optional<int> material);
    void lotParameters();

    int productionTable(const ProductionTable &table);
    int tableItem(const TableItem &item);
    int order(int company, std::optional<int> table, const QDate &date);
    int lot(const Lot &lot);
    int reversedLot(const Lot &lot, double reversedAt);
    void inventoryCancellation(int lot, double at, const QString &user);
    void carcassWeighing(const CarcassWeighing &weighing);
    void productWeighing(const ProductWeighing &weighing);
    void stockMovement(const StockMovement &movement);
    void cost(int company, int product, const QDate &date, double value);

    // False, with the reason, unless every row went in.
    bool finish(QString *error) const;

private:
    void bindLot(InsertStatement &statement, int id, const Lot &lot);

    // InsertStatement cannot be copied, so neither can the writer.
    InsertStatement m_empresa;
    InsertStatement m_parametros;
    InsertStatement m_usuarioEmpresa;
    InsertStatement m_linha;
    InsertStatement m_usuarioLinha;
    InsertStatement m_local;
    InsertStatement m_almoxarifado;
    InsertStatement m_familia;
    InsertStatement m_grupo;
    InsertStatement m_produto;
    InsertStatement m_parametroLote;
    InsertStatement m_tabela;
    InsertStatement m_item;
    InsertStatement m_ordem;
    InsertStatement m_lote;
    InsertStatement m_loteEstorno;
    InsertStatement m_inventario;
    InsertStatement m_pesagemDesossa;
    InsertStatement m_pesagemProduto;
    InsertStatement m_movimento;
    InsertStatement m_custo;
    // Each writer starts again at 1, so a second writer on the same database would hand out
    // numbers already used.
    int m_nextLot = 1;
};

} // namespace hostdb
