/*
 * Writes a demo plant: a catalogue of companies, lines and products, nine days of activity counted
 * back from today, and then special cases around today. fill drives it all through one Demo, which
 * carries the writer, the random numbers, the users and the day to the functions that write.
 * writeLineDay returns the ids of what it wrote as a LineDay. The functions for incomplete tables,
 * reprocesses, reprints, cancellations and reversals hang rows on those ids, so they run after the
 * day loop.
 */
#include "DemoPlant.h"

#include "PlantRandom.h"
#include "PlantWriter.h"
#include "SqliteTransaction.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace hostdb {

namespace {

using Lot = PlantWriter::Lot;

// Days with activity, counted back from today.
constexpr int DaysBack[] = {27, 20, 14, 9, 6, 3, 2, 1, 0};
// Days the room yielded poorly: lighter boxes out of the same carcasses. The weights are
// chosen so that entry against production comes to some 70-75% on the other days.
constexpr int LowYieldDaysBack[] = {14, 3};
// A site number that LOCAL_PRODUCAO does not know.
constexpr int UnknownSite = 9;
constexpr int StockMovementType = 50;
// A type that no group names: a movement of it shares material 501 with those of type 50, yet
// falls outside what group 4 describes.
constexpr int TransferMovementType = 60;

struct ItemPlan {
    int product;
    const char *unit;
    double programmed;
    int lots; // produced each day; the first one is shipped
    const char *status; // today's; earlier orders are concluded
    bool labelDated; // programmed by label date, without a production date
};

// One production line's day, repeated on each day in DaysBack. line, company, family, site,
// warehouse and the products are ids that writeCatalogue has to create; carcass is the product of
// the line's carcass weighings, 1 or 2.
struct LinePlan {
    int line;
    const char *name;
    int company;
    int family;
    std::optional<int> site;
    int warehouse;
    int carcass;
    std::vector<ItemPlan> items;
};

// Lines 1 and 2 are the user's; line 3 is not assigned to the user; line 6 belongs to a
// company the user may not see.
const std::vector<LinePlan> &linePlans()
{
    static const std::vector<LinePlan> plans = {
        {1, "Dianteiro", 1, 1, 1, 1, 1,
         {{3, "U", 40, 4, "A", false}, {4, "P", 300, 3, "A", false}, {5, "U", 5, 3, "A", false}}},
        {2, "Traseiro", 1, 2, 2, 1, 2,
         {{6, "U", 30, 4, "A", false}, {7, "P", 20, 2, "A", false}, {8, "U", 10, 2, "P", true}}},
        {3, "Miúdos", 1, 3, 3, 2, 1, {{9, "U", 20, 3, "A", false}, {10, "U", 10, 2, "A", false}}},
        {5, "Açores", 2, 1, std::nullopt, 3, 1,
         {{3, "U", 25, 3, "A", false}, {4, "P", 200, 2, "A", false}}},
        {6, "Campo Verde", 3, 2, std::nullopt, 4, 2,
         {{6, "U", 20, 2, "A", false}, {7, "U", 20, 2, "A", false}}},
    };
    return plans;
}

// group leads to the family, and material links a product to the stock movements, which name a
// material and no product.
struct ProductEntry {
    int id;
    const char *code;
    const char *description;
    std::optional<int> group;
    std::optional<int> material;
    double price; // daily cost of company 1; 0: the product has no cost rows
};

const std::vector<ProductEntry> &products()
{
    static const std::vector<ProductEntry> entries = {
        {1, "1001", "Quarto Dianteiro Bovino", 1, std::nullopt, 14.20},
        {2, "1002", "Quarto Traseiro Bovino", 2, std::nullopt, 16.80},
        {3, "2001", "Acém Resfriado", 1, std::nullopt, 10.00},
        {4, "2002", "Paleta Resfriada", 1, std::nullopt, 18.50},
        {5, "2003", "Peito Resfriado", 1, std::nullopt, 17.30},
        {6, "3001", "Alcatra Resfriada", 2, std::nullopt, 32.90},
        {7, "3002", "Contrafilé Resfriado", 2, std::nullopt, 38.40},
        {8, "3003", "Picanha Resfriada", 2, std::nullopt, 0},
        {9, "4001", "Fígado Congelado", 3, std::nullopt, 9.80},
        {10, "4002", "Coração Congelado", 3, std::nullopt, 8.60},
        {11, "5001", "Sebo Industrial", 4, 501, 2.10},
        {12, "5002", "Sebo Industrial a Granel", 4, 501, 2.10},
        {13, "5003", "Osso Bovino", 4, 502, 0.90},
        {14, "6001", "Retalho Bovino", 5, std::nullopt, 0},
        {15, "6002", "Aparas Diversas", std::nullopt, std::nullopt, 0},
        {16, "7001", "Maminha Especial", 6, std::nullopt, 0},
    };
    return entries;
}

// What one line did on one day, for the rows that refer back to it.
struct LineDay {
    int table = 0;
    int order = 0;
    // 0 means none yet; writeLineDay relies on that to keep the first id only.
    int firstLot = 0;
};

// Handed on by non-const reference because drawing numbers changes random. writer is itself a
// reference, so a Demo may not outlive the PlantWriter in fill. fill lists the values in this
// order, and a new field in the middle shifts them.
struct Demo {
    PlantWriter &writer;
    PlantRandom random;
    QString user;
    QString otherUser;
    QDate today;
};

// Seconds since midnight. Minutes above 59 simply carry over, which callers use to space rows:
// at(6, 250) is 21600 + 15000 = 36600, that is 10:10.
int at(int hour, int minute, int second = 0)
{
    return hour * 3600 + minute * 60 + second;
}

// Writes each kind of row after the kinds it refers to: companies before lines and warehouses,
// families before groups, groups before products. The ids are fixed here and must match those in
// linePlans and products.
void writeCatalogue(Demo &demo)
{
    PlantWriter &w = demo.writer;
    w.company(1, QStringLiteral("Frigorífico Vale do Sol Ltda"), 1);
    w.company(2, QStringLiteral("Carnes Açores Comércio Ltda"), 0);
    w.company(3, QStringLiteral("Cooperativa Campo Verde"), std::nullopt);
    for (int company : {1, 2})
        w.permitCompany(demo.user, company);
    for (int company : {1, 2, 3})
        w.permitCompany(demo.otherUser, company);

    w.site(1, QStringLiteral("Sala de Desossa 1"));
    w.site(2, QStringLiteral("Sala de Desossa 2"));
    w.site(3, QStringLiteral("Sala de Miúdos"));

    w.line(1, QStringLiteral("Desossa Dianteiro"), 1, QStringLiteral("D"));
    w.line(2, QStringLiteral("Desossa Traseiro"), 1, QStringLiteral("D"));
    w.line(3, QStringLiteral("Desossa Miúdos"), 1, QStringLiteral("D"));
    w.line(4, QStringLiteral("Abate Bovino"), 1, QStringLiteral("A"));
    w.line(5, QStringLiteral("Desossa Açores"), 2, QStringLiteral("D"));
    w.line(6, QStringLiteral("Desossa Campo Verde"), 3, QStringLiteral("D"));
    for (int line : {1, 2, 4, 5, 6})
        w.assignLine(line, demo.user);
    for (int line : {1, 2, 3, 4, 5, 6})
        w.assignLine(line, demo.otherUser);

    w.warehouse(1, QStringLiteral("Câmara Fria 1"), 1);
    w.warehouse(2, QStringLiteral("Câmara Fria 2"), 1);
    w.warehouse(3, QStringLiteral("Câmara Açores"), 2);
    w.warehouse(4, QStringLiteral("Câmara Campo Verde"), 3);

    w.family(1, 10, QStringLiteral("Dianteiro"), 68.5, true);
    w.family(2, 20, QStringLiteral("Traseiro"), 71.0, true);
    w.family(3, 30, QStringLiteral("Miúdos"), 95.0, true);
    w.family(4, 40, QStringLiteral("Cortes Especiais"), 60.0, false);
    w.family(5, 50, QStringLiteral("Subprodutos"), 100.0, true);

    // Group 2 gives an empty text where the others give P or M. Group 5 has no family, which
    // leaves product 14 without one; product 15 has no group at all.
    const QString production = QStringLiteral("P");
    w.group(1, QStringLiteral("Cortes do Dianteiro"), 1, production, std::nullopt);
    w.group(2, QStringLiteral("Cortes do Traseiro"), 2, QString(), std::nullopt);
    w.group(3, QStringLiteral("Miúdos"), 3, production, std::nullopt);
    w.group(4, QStringLiteral("Subprodutos de Estoque"), 5, QStringLiteral("M"),
            StockMovementType);
    w.group(5, QStringLiteral("Diversos"), std::nullopt, production, std::nullopt);
    w.group(6, QStringLiteral("Cortes Especiais"), 4, production, std::nullopt);

    for (const ProductEntry &p : products()) {
        w.product(p.id, QString::fromUtf8(p.code), QString::fromUtf8(p.description), p.group,
                  p.material);
    }
    w.lotParameters();
}

// Makes the plain production lot from which the special ones are derived; callers change the
// fields that differ and set the table where there is one. On a low-yield day the factor 0.8 moves
// the weight range from 21.5-31.5 to 17.2-25.2.
Lot lotOf(Demo &demo, const LinePlan &plan, int product, const QDate &day)
{
    const int back = int(day.daysTo(demo.today));
    const double scale = std::find(std::begin(LowYieldDaysBack), std::end(LowYieldDaysBack), back)
            != std::end(LowYieldDaysBack)
        ? 0.8
        : 1.0;
    Lot lot;
    lot.product = product;
    lot.parameter = PlantWriter::Producao;
    lot.line = plan.line;
    lot.site = plan.site;
    lot.warehouse = plan.warehouse;
    lot.produced = day;
    lot.weight = demo.random.measure(21.5 * scale, 31.5 * scale);
    lot.tare = demo.random.measure(0.9, 1.3);
    lot.pieces = demo.random.integer(4, 12);
    lot.production = true;
    return lot;
}

// Draws a weighing of the plan's carcass with all tares filled. The hook, trolley and beam tares
// are fixed values that writeLineDay varies; the two product tares are random.
PlantWriter::CarcassWeighing carcassWeighingOf(Demo &demo, int order, const LinePlan &plan,
                                               double moment, const QString &user)
{
    PlantWriter::CarcassWeighing weighing;
    weighing.order = order;
    weighing.product = plan.carcass;
    weighing.site = plan.site;
    weighing.at = moment;
    weighing.weight = demo.random.measure(70.0, 95.0);
    weighing.hookTare = 1.5;
    weighing.trolleyTare = 0.5;
    weighing.beamTare = 3.0;
    weighing.productHookTare = demo.random.measure(0.2, 0.4);
    weighing.productTrolleyTare = demo.random.measure(0.1, 0.3);
    weighing.user = user;
    return weighing;
}

// Leaves parameter and reversedAt untouched; writeDayOutsideLines sets them for the leftover and
// the reversed weighings. The user is demo.user even for company 3, which that user is not
// permitted.
PlantWriter::ProductWeighing productWeighingOf(Demo &demo, int company, int product,
                                               double moment)
{
    PlantWriter::ProductWeighing weighing;
    weighing.company = company;
    weighing.product = product;
    weighing.at = moment;
    weighing.weight = demo.random.measure(10.0, 25.0);
    weighing.tare = demo.random.measure(0.5, 1.0);
    weighing.pieces = demo.random.integer(1, 30);
    weighing.user = demo.user;
    return weighing;
}

// Writes the chain of one line's day. The table comes first, as the order and the items need its
// id; lots then hang on the table and the item, carcass weighings on the order.
LineDay writeLineDay(Demo &demo, const LinePlan &plan, const QDate &day)
{
    PlantWriter &w = demo.writer;
    LineDay done;
    PlantWriter::ProductionTable table;
    table.description = QStringLiteral("OP %1 %2")
                            .arg(QString::fromUtf8(plan.name), day.toString(u"dd/MM"));
    table.company = plan.company;
    table.line = plan.line;
    table.family = plan.family;
    table.programmed = day;
    done.table = w.productionTable(table);
    done.order = w.order(plan.company, done.table, day);

    for (const ItemPlan &itemPlan : plan.items) {
        PlantWriter::TableItem item;
        item.table = done.table;
        item.product = itemPlan.product;
        item.unit = QString::fromLatin1(itemPlan.unit);
        item.programmed = itemPlan.programmed;
        if (itemPlan.labelDated)
            item.labelled = PlantWriter::moment(day, at(5, 30));
        else
            item.produced = PlantWriter::day(day);
        item.status = QString::fromLatin1(day == demo.today ? itemPlan.status : "C");
        const int itemId = w.tableItem(item);
        for (int k = 0; k < itemPlan.lots; ++k) {
            Lot lot = lotOf(demo, plan, itemPlan.product, day);
            lot.table = done.table;
            lot.item = itemId;
            lot.shipped = k == 0;
            const int id = w.lot(lot);
            if (!done.firstLot)
                done.firstLot = id;
        }
    }

    // Six weighings by three users, in five combinations of the three weighing tares.
    const QString users[] = {demo.user, QStringLiteral("BALANCA01"), QStringLiteral("JSILVA")};
    for (int k = 0; k < 6; ++k) {
        PlantWriter::CarcassWeighing weighing = carcassWeighingOf(
            demo, done.order, plan, PlantWriter::moment(day, at(6, 50 * k)), users[k % 3]);
        // For k from 0 to 5 the hook tare alternates and the trolley tare changes every second
        // time. k = 4 repeats the tares of k = 0, and k = 5 would repeat k = 1 but for its missing
        // beam tare.
        weighing.hookTare = k % 2 ? 2.0 : 1.5;
        weighing.trolleyTare = k / 2 % 2 ? 0.8 : 0.5;
        if (k == 5)
            weighing.beamTare.reset();
        w.carcassWeighing(weighing);
    }
    return done;
}

// Writes rows that hang on no production table: product weighings, stock movements and daily
// costs, plus a few cases for yesterday and today alone.
void writeDayOutsideLines(Demo &demo, const QDate &day)
{
    PlantWriter &w = demo.writer;
    struct Weighings {
        int company;
        int product;
        int count;
    };
    // Products 14 and 15 have no family; company 3 is not the user's.
    const Weighings weighings[] = {{1, 9, 2}, {1, 14, 1}, {1, 15, 1}, {2, 10, 2}, {3, 9, 1}};
    // Runs on across the kinds, so the seven weighings fall every half hour from 07:00 to 10:00
    // without sharing a moment.
    int slot = 0;
    for (const Weighings &kind : weighings) {
        for (int k = 0; k < kind.count; ++k, ++slot) {
            w.productWeighing(productWeighingOf(demo, kind.company, kind.product,
                                                PlantWriter::moment(day, at(7, 30 * slot))));
        }
    }

    struct Movements {
        int material;
        int warehouse;
        int type;
        int count;
    };
    // Material 501 belongs to two products; warehouse 4 is of company 3.
    const Movements movements[] = {{501, 1, StockMovementType, 2},
                                   {502, 3, StockMovementType, 1},
                                   {501, 1, TransferMovementType, 1},
                                   {502, 4, StockMovementType, 1}};
    // Also counts across the kinds: the five movements of a day end in 1 to 5, and the day in the
    // name keeps them apart from other days'.
    int document = 0;
    for (const Movements &kind : movements) {
        for (int k = 0; k < kind.count; ++k) {
            PlantWriter::StockMovement movement;
            movement.material = kind.material;
            movement.warehouse = kind.warehouse;
            movement.movementType = kind.type;
            movement.day = day;
            movement.quantity = demo.random.measure(45.0, 95.0);
            movement.pieces = demo.random.integer(10, 40);
            movement.document = QStringLiteral("MV-%1-%2").arg(day.toString(u"yyMMdd"))
                                    .arg(++document);
            w.stockMovement(movement);
        }
    }

    for (const ProductEntry &p : products()) {
        if (p.price > 0)
            w.cost(1, p.id, day, p.price);
    }

    // A reversal on another day than the weighing: weighed yesterday at 11:00, reversed today at
    // 09:00. The branch below holds the same-day case, 10:00 and 17:00.
    if (day == demo.today.addDays(-1)) {
        PlantWriter::ProductWeighing reversed =
            productWeighingOf(demo, 1, 10, PlantWriter::moment(day, at(11, 0)));
        reversed.reversedAt = PlantWriter::moment(demo.today, at(9, 0));
        w.productWeighing(reversed);
    } else if (day == demo.today) {
        PlantWriter::ProductWeighing reversed =
            productWeighingOf(demo, 1, 9, PlantWriter::moment(day, at(10, 0)));
        reversed.reversedAt = PlantWriter::moment(day, at(17, 0));
        w.productWeighing(reversed);
        PlantWriter::ProductWeighing leftover =
            productWeighingOf(demo, 1, 9, PlantWriter::moment(day, at(10, 30)));
        leftover.parameter = PlantWriter::ProducaoSobra;
        w.productWeighing(leftover);
        // A second cost row of product 3 today, company 2's.
        w.cost(2, 3, day, 12.0);
    }
}

// Production tables of today without a family and without a line, each with one order.
void writeIncompleteTables(Demo &demo, const LineDay &front)
{
    PlantWriter &w = demo.writer;
    const LinePlan &frontPlan = linePlans()[0];
    const LinePlan &backPlan = linePlans()[1];

    PlantWriter::ProductionTable noFamily;
    noFamily.description = QStringLiteral("OP Diversos sem família");
    noFamily.company = 1;
    noFamily.line = frontPlan.line;
    noFamily.programmed = demo.today;
    const int noFamilyTable = w.productionTable(noFamily);
    PlantWriter::TableItem item;
    item.table = noFamilyTable;
    item.product = 14;
    item.unit = QStringLiteral("U");
    item.programmed = 5;
    item.produced = PlantWriter::day(demo.today);
    item.status = QStringLiteral("A");
    const int noFamilyItem = w.tableItem(item);
    Lot lot = lotOf(demo, frontPlan, 14, demo.today);
    lot.table = noFamilyTable;
    lot.item = noFamilyItem;
    w.lot(lot);
    const int noFamilyOrder = w.order(1, noFamilyTable, demo.today);
    w.carcassWeighing(carcassWeighingOf(demo, noFamilyOrder, frontPlan,
                                        PlantWriter::moment(demo.today, at(9, 0)), demo.user));

    PlantWriter::ProductionTable noLine;
    noLine.description = QStringLiteral("OP Traseiro sem linha");
    noLine.company = 1;
    noLine.family = backPlan.family;
    noLine.programmed = demo.today;
    const int noLineTable = w.productionTable(noLine);
    // The item is reused: unit, quantity, date and status carry over from above, and only table
    // and product change. This table gets no lot.
    item.table = noLineTable;
    item.product = 6;
    w.tableItem(item);
    const int noLineOrder = w.order(1, noLineTable, demo.today);
    w.carcassWeighing(carcassWeighingOf(demo, noLineOrder, backPlan,
                                        PlantWriter::moment(demo.today, at(9, 30)), demo.user));

    // The last seconds of the day: the entry tab counts both, as it counts the period to
    // 0.99999 of the last day; a bound of 0.9999 (23:59:51) would drop the first.
    for (int second : {at(23, 59, 55), at(23, 59, 50)}) {
        // Of the day's 86400 seconds, 86395 are 0.99994 and 86390 are 0.99988, so the two lie on
        // either side of 0.9999.
        w.carcassWeighing(carcassWeighingOf(demo, front.order, frontPlan,
                                            PlantWriter::moment(demo.today, second), demo.user));
    }
    // A weighing on a site LOCAL_PRODUCAO does not know.
    PlantWriter::CarcassWeighing unknownSite = carcassWeighingOf(
        demo, front.order, frontPlan, PlantWriter::moment(demo.today, at(9, 45)), demo.user);
    unknownSite.site = UnknownSite;
    w.carcassWeighing(unknownSite);
}

// A reprocess lot of line 1: made from an earlier lot, or under a production order.
Lot reprocessOf(Demo &demo, int product, const QDate &day, std::optional<int> previousLot,
                std::optional<int> table)
{
    Lot lot = lotOf(demo, linePlans()[0], product, day);
    lot.parameter = PlantWriter::Reprocesso;
    lot.previousLot = previousLot;
    // Callers give previousLot or table, not both. With a previous lot the lot is marked reprocess
    // and not production; without one it is the other way round, though parameter is Reprocesso in
    // both cases.
    lot.reprocess = previousLot.has_value();
    lot.production = !lot.reprocess;
    lot.table = table;
    return lot;
}

// The two signs of a reprint are independent: flagged sets the reprint mark, byOperation replaces
// the parameter, and either may come without the other. production stays true from lotOf.
Lot reprintOf(Demo &demo, int product, int table, bool flagged, bool byOperation)
{
    Lot lot = lotOf(demo, linePlans()[1], product, demo.today);
    lot.table = table;
    lot.reprint = flagged;
    if (byOperation)
        lot.parameter = PlantWriter::Reimpressao;
    return lot;
}

void writeReprocessAndReprints(Demo &demo, const LineDay &front, const LineDay &back)
{
    PlantWriter &w = demo.writer;
    const QDate &today = demo.today;

    // Product 4: two lots from an earlier lot and one under the production order.
    w.lot(reprocessOf(demo, 4, today, front.firstLot, std::nullopt));
    w.lot(reprocessOf(demo, 4, today, front.firstLot, std::nullopt));
    w.lot(reprocessOf(demo, 4, today, std::nullopt, front.table));
    // The cancelled lots use other products, 5 here and 8 below, so those written here for
    // products 4 and 6 are all uncancelled.
    Lot cancelled = reprocessOf(demo, 5, today, front.firstLot, std::nullopt);
    cancelled.cancelled = true;
    cancelled.cancelledAt = PlantWriter::moment(today, at(15, 0));
    w.lot(cancelled);

    // Product 6 reprinted by flag, by operation, and one lot both ways.
    w.lot(reprintOf(demo, 6, back.table, true, false));
    w.lot(reprintOf(demo, 6, back.table, false, true));
    w.lot(reprintOf(demo, 6, back.table, true, true));
    Lot reprinted = reprintOf(demo, 8, back.table, true, false);
    reprinted.cancelled = true;
    reprinted.cancelledAt = PlantWriter::moment(today, at(16, 0));
    w.lot(reprinted);
}

void writeCancellations(Demo &demo, const LineDay &front, const LineDay &yesterday)
{
    PlantWriter &w = demo.writer;
    const LinePlan &frontPlan = linePlans()[0];
    const QDate &today = demo.today;
    // Produced on day but cancelled today in each case; cancelledAt is in seconds, as at gives
    // them. The id returned lets the code below attach a carcass weighing to one lot and an
    // inventory cancellation to another.
    auto cancelledLot = [&](const QDate &day, int table, int cancelledAt) {
        Lot lot = lotOf(demo, frontPlan, 3, day);
        lot.table = table;
        lot.cancelled = true;
        lot.cancelledAt = PlantWriter::moment(today, cancelledAt);
        return w.lot(lot);
    };
    cancelledLot(today, front.table, at(11, 30));
    const int weighed = cancelledLot(today, front.table, at(12, 0));
    PlantWriter::CarcassWeighing weighing = carcassWeighingOf(
        demo, front.order, frontPlan, PlantWriter::moment(today, at(12, 5)),
        QStringLiteral("BALANCA01"));
    weighing.lot = weighed;
    w.carcassWeighing(weighing);
    const int counted = cancelledLot(today, front.table, at(12, 30));
    w.inventoryCancellation(counted, PlantWriter::moment(today, at(18, 0)), demo.otherUser);
    cancelledLot(today.addDays(-1), yesterday.table, at(8, 0));

    // Lots of product 5 without a site, on a site LOCAL_PRODUCAO does not know, and a leftover.
    const std::optional<int> sites[] = {std::nullopt, UnknownSite, frontPlan.site};
    for (const std::optional<int> &site : sites) {
        Lot lot = lotOf(demo, frontPlan, 5, today);
        lot.table = front.table;
        lot.site = site;
        if (site == frontPlan.site)
            lot.parameter = PlantWriter::ProducaoSobra;
        w.lot(lot);
    }
}

// Lots produced today and reversed today, and lots produced yesterday and reversed today: a
// production lot, a reprocess from an earlier lot and a reprocess under the order.
void writeReversals(Demo &demo, const LineDay &front, const LineDay &yesterday)
{
    // Looped by address, so the test below tells today's ids from yesterday's by identity and not
    // by value.
    for (const LineDay *day : {&front, &yesterday}) {
        const bool sameDay = day == &front;
        const QDate produced = sameDay ? demo.today : demo.today.addDays(-1);
        Lot production = lotOf(demo, linePlans()[0], 3, produced);
        production.table = day->table;
        const Lot lots[] = {production,
                            reprocessOf(demo, 4, produced, day->firstLot, std::nullopt),
                            reprocessOf(demo, 4, produced, std::nullopt, day->table)};
        int minute = 0;
        for (const Lot &lot : lots) {
            // Gives 16:10, 16:20 and 16:30 for today's lots and 07:10, 07:20 and 07:30 for
            // yesterday's; all six reversals fall on today.
            minute += 10;
            demo.writer.reversedLot(
                lot, PlantWriter::moment(demo.today, at(sameDay ? 16 : 7, minute)));
        }
    }
}

} // namespace

bool DemoPlant::fill(sqlite3 *db, const QDate &today, const QString &user, QString *error)
{
    return SqliteTransaction::run(db, error, [&](QString *failure) {
        PlantWriter writer(db);
        // The seed is a constant and the random values all come from this one generator in program
        // order, so an extra draw early on changes the values after it.
        Demo demo{writer, PlantRandom(20240611), user.toUpper(), QStringLiteral("OPERADOR"),
                  today};
        writeCatalogue(demo);
        std::vector<LineDay> yesterday;
        std::vector<LineDay> current;
        for (int back : DaysBack) {
            const QDate day = today.addDays(-back);
            // Keeps the ids of the day written before. As DaysBack ends in 1, 0, that is the day
            // before today once the loop is over; the first pass moves an empty vector. clear
            // gives current a known state after the move.
            yesterday = std::move(current);
            current.clear();
            for (const LinePlan &plan : linePlans())
                current.push_back(writeLineDay(demo, plan, day));
            writeDayOutsideLines(demo, day);
        }
        writeIncompleteTables(demo, current[0]);
        writeReprocessAndReprints(demo, current[0], current[1]);
        writeCancellations(demo, current[0], yesterday[0]);
        writeReversals(demo, current[0], yesterday[0]);
        // The writes above are not checked one by one: finish gives the single result, and it goes
        // back to SqliteTransaction::run.
        return writer.finish(failure);
    });
}

} // namespace hostdb
