/*
 * Fills a database with a synthetic year inside one savepoint: the explicit indexes are dropped,
 * the catalogue, orders, daily rows and costs written, and the indexes built again; ANALYZE
 * follows once the savepoint is released. A Plant carries the writer, the generator and the lists
 * the steps share. writeCatalogue has to run before writeOrders, because it collects the deboning
 * lines the tables are divided among. Cancelled lots collected by writeLots are picked up by
 * writeCarcassWeighings. The random values come from one seeded generator, so an added, removed or
 * moved draw changes the rows that follow.
 */
#include "PlantYear.h"

#include "PlantRandom.h"
#include "PlantWriter.h"
#include "SqliteTransaction.h"

#include <QElapsedTimer>
#include <QList>

#include <sqlite3.h>

#include <cmath>
#include <optional>
#include <vector>

namespace hostdb {

namespace {

using Lot = PlantWriter::Lot;

constexpr int Days = 365;
constexpr int Tables = 2000;
constexpr int ItemsPerTable = 8;
constexpr int LotsPerFourItems = 175; // 43.75 an item: 700,000 lots
constexpr int CarcassWeighingsPerOrder = 150;
constexpr int ProductWeighings = 100000;
constexpr int StockMovements = 50000;
// A deboning room's boxes weigh about this share of the carcasses it takes in (80 to 130 kg,
// 105 on average); the stock ledger's subproducts and the product weighings add a little. Of
// a table's lots, about this share are production the yield counts (the rest reprocess,
// reprints, leftovers, cancelled).
constexpr double BoxYield = 0.74;
constexpr double MeanCarcass = 105;
constexpr double CountedLots = 0.925;
// The fifth of a table's boxes made the next day are its last, light trimmings; so are the
// boxes of a table whose carcasses the entry does not count (no line or no family). Either
// would otherwise lift a day's yield with boxes whose carcasses it does not hold.
constexpr double LightBox = 0.05;

constexpr int Companies = 3;
constexpr int LinesPerCompany = 4; // the last one slaughters, the others debone
constexpr int Sites = 6;
constexpr int Families = 12; // the last one is inactive and idle
constexpr int CutsPerFamily = 20; // the first is the carcass piece weighed in
constexpr int StockProducts = 20;
constexpr int Materials = 15; // fewer than the stock products: some have two
constexpr int LooseProducts = 10; // without family
// Product ids run in one sequence: 1 to 240 are the families' cuts, 241 to 260 the stock products
// and 261 to 270 the loose ones. Code below tells the kinds apart by these bounds, so the ranges
// have to stay contiguous.
constexpr int FirstStockProduct = Families * CutsPerFamily + 1;
constexpr int FirstLooseProduct = FirstStockProduct + StockProducts;
constexpr int ProductCount = FirstLooseProduct + LooseProducts - 1;
constexpr int FirstMaterial = 9001;
constexpr int StockGroup = 2 * Families + 1;
constexpr int LooseGroup = StockGroup + 1;
constexpr int StockMovementType = 50;
constexpr int TransferMovementType = 60;
// A line of company 1 the user does not work on.
constexpr int ForeignLine = 3;

const char *const FamilyNames[Families] = {
    "Dianteiro", "Traseiro", "Ponta de Agulha", "Miúdos", "Cortes Nobres", "Cortes Populares",
    "Carne Industrial", "Ossos", "Gorduras", "Porcionados", "Exportação", "Descontinuados",
};

const char *const CompanyNames[Companies] = {
    "Frigorífico Planalto Ltda",
    "Frigorífico Planalto - Unidade Oeste",
    "Cooperativa Rio Claro",
};

// Line ids count through the companies four at a time: 4 gives 3 / 4 + 1 = 1 and 5 gives 4 / 4 + 1
// = 2. writeCatalogue numbers the lines by the inverse formula, so the two must change together.
int companyOfLine(int line)
{
    return (line - 1) / LinesPerCompany + 1;
}

// Company 1 records production per site, company 3 has sites of its own, company 2 none.
std::optional<int> siteOfLine(int line)
{
    const int company = companyOfLine(line);
    const int position = (line - 1) % LinesPerCompany + 1;
    if (company == 2)
        return std::nullopt;
    return company == 1 ? position : Sites / 2 + position;
}

int carcassOf(int family)
{
    return (family - 1) * CutsPerFamily + 1;
}

struct Plant {
    PlantWriter &writer;
    PlantRandom random;
    QDate firstDay;
    QDate lastDay;
    QStringList weighers;
    std::vector<int> deboningLines;
    std::vector<int> cancelledLots; // some of them are weighed afterwards
};

void writeCatalogue(Plant &plant, const QString &user, const QString &otherUser)
{
    PlantWriter &w = plant.writer;
    for (int company = 1; company <= Companies; ++company) {
        w.company(company, QString::fromUtf8(CompanyNames[company - 1]),
                  company == 1 ? std::optional<int>(1)
                               : company == 2 ? std::optional<int>(0) : std::nullopt);
        w.permitCompany(otherUser, company);
        if (company != Companies)
            w.permitCompany(user, company);
        for (int k = 1; k <= 2; ++k) {
            w.warehouse(2 * (company - 1) + k, QStringLiteral("Câmara %1.%2").arg(company).arg(k),
                        company);
        }
        for (int k = 1; k <= LinesPerCompany; ++k) {
            const int line = (company - 1) * LinesPerCompany + k;
            const bool slaughter = k == LinesPerCompany;
            w.line(line,
                   slaughter ? QStringLiteral("Abate %1").arg(company)
                             : QStringLiteral("Desossa %1.%2").arg(company).arg(k),
                   company, slaughter ? QStringLiteral("A") : QStringLiteral("D"));
            w.assignLine(line, otherUser);
            if (line != ForeignLine)
                w.assignLine(line, user);
            if (!slaughter)
                plant.deboningLines.push_back(line);
        }
    }
    for (int site = 1; site <= Sites; ++site)
        w.site(site, QStringLiteral("Sala de Desossa %1").arg(site));

    for (int family = 1; family <= Families; ++family) {
        const QString name = QString::fromUtf8(FamilyNames[family - 1]);
        w.family(family, family * 10, name, 55.0 + family * 3.0, family != Families);
        w.group(2 * family - 1, name + QStringLiteral(" - Produção"), family,
                QStringLiteral("P"), std::nullopt);
        w.group(2 * family, name + QStringLiteral(" - Diversos"), family, QString(),
                std::nullopt);
        for (int k = 1; k <= CutsPerFamily; ++k) {
            w.product(carcassOf(family) + k - 1, QString::number(family * 1000 + k),
                      k == 1 ? QStringLiteral("%1 com Osso").arg(name)
                             : QStringLiteral("%1 - Corte %2").arg(name).arg(k, 2, 10,
                                                                            QLatin1Char('0')),
                      k <= CutsPerFamily / 2 ? 2 * family - 1 : 2 * family, std::nullopt);
        }
    }
    w.group(StockGroup, QStringLiteral("Subprodutos de Estoque"), 8, QStringLiteral("M"),
            StockMovementType);
    w.group(LooseGroup, QStringLiteral("Diversos"), std::nullopt, QStringLiteral("P"),
            std::nullopt);
    for (int k = 0; k < StockProducts; ++k) {
        // The remainder wraps after fifteen, so the last five stock products reuse materials 9001
        // to 9005, and those five belong to two products each.
        const int material = FirstMaterial + k % Materials;
        w.product(FirstStockProduct + k, QString::number(90001 + k),
                  QStringLiteral("Subproduto %1 - Material %2").arg(k + 1).arg(material),
                  StockGroup, material);
    }
    for (int k = 0; k < LooseProducts; ++k) {
        w.product(FirstLooseProduct + k, QString::number(95001 + k),
                  QStringLiteral("Aparas %1").arg(k + 1),
                  k % 2 ? std::optional<int>(LooseGroup) : std::nullopt, std::nullopt);
    }
    w.lotParameters();
}

const QString &anyWeigher(Plant &plant)
{
    return plant.weighers.at(plant.random.integer(0, int(plant.weighers.size()) - 1));
}

// Mostly production; some reprocess, reprints and leftovers.
void setKind(Plant &plant, Lot &lot, int lastLot)
{
    // One draw picks the kind. The reprocess branch needs an earlier lot to point to, so while
    // lastLot is still 0 a draw below 20 falls to the next branch and the lot stays production.
    const int kind = plant.random.integer(0, 999);
    lot.production = true;
    lot.parameter = PlantWriter::Producao;
    if (kind < 20 && lastLot > 0) {
        lot.production = false;
        lot.reprocess = true;
        lot.parameter = PlantWriter::Reprocesso;
        lot.previousLot = plant.random.integer(qMax(1, lastLot - 5000), lastLot);
        lot.table.reset();
        lot.item.reset();
    } else if (kind < 40) {
        lot.parameter = PlantWriter::Reprocesso;
    } else if (kind < 50) {
        lot.parameter = PlantWriter::Reimpressao;
    } else if (kind < 80) {
        lot.parameter = PlantWriter::ProducaoSobra;
    }
    lot.reprint = plant.random.chance(10);
    lot.shipped = lot.production && plant.random.chance(600);
}

// A moment on the day or, when later is true and the range allows, one to three days after.
double momentAfter(Plant &plant, const QDate &day, bool later)
{
    QDate when = day;
    if (later)
        when = qMin(day.addDays(plant.random.integer(1, 3)), plant.lastDay);
    return PlantWriter::moment(when, plant.random.integer(6 * 3600, 22 * 3600));
}

// Spreads 175 lots over four items in whole numbers: the first item of each four gets 175 / 4 = 43
// and the other three 44, and 43 + 3 * 44 = 175. This holds while LotsPerFourItems leaves a
// remainder of 3 when divided by four.
int lotsOfItem(int itemIndex)
{
    return itemIndex % 4 ? LotsPerFourItems / 4 + 1 : LotsPerFourItems / 4;
}

// The last fifth of an item is produced the next day.
bool nextDay(const Plant &plant, const QDate &day, int lot, int count)
{
    // In whole numbers, so nothing is rounded: of 44 lots, those from index 36 on (180 >= 176)
    // move, eight in all. Production of the last day stays there, as the year has no day after it.
    return lot * 5 >= count * 4 && day < plant.lastDay;
}

// What a table's boxes made on its day weigh on average, so that with the light ones of the
// next day they yield `BoxYield` of its carcasses.
double boxWeight(const Plant &plant, const QDate &day, int table)
{
    // Counts the table's boxes as full-box equivalents, with the same lotsOfItem and nextDay that
    // writeLots uses; the yield is met while both agree on which boxes are light.
    double boxes = 0;
    for (int j = 0; j < ItemsPerTable; ++j) {
        const int count = lotsOfItem(table * ItemsPerTable + j);
        for (int k = 0; k < count; ++k)
            boxes += nextDay(plant, day, k, count) ? LightBox : 1;
    }
    // A table before the last day has 350 lots, 64 of them light: 286 + 64 * 0.05 = 289.2 boxes.
    // Its carcasses weigh 150 * 105 = 15750 kg, 74% of that is 11655 kg, and divided by 289.2 *
    // 0.925 this gives about 43.6 kg a box. On the last day all 350 are full and the mean is 36
    // kg.
    return BoxYield * CarcassWeighingsPerOrder * MeanCarcass / (boxes * CountedLots);
}

// Writes one item's lots, each from a fresh copy of base, so what one lot changes or clears does
// not reach the next. lastLot is carried on from item to item and table to table, which lets
// setKind point a reprocess lot at a lot of an earlier order.
void writeLots(Plant &plant, int itemId, int itemIndex, double weight, bool counted,
               const Lot &base, int &lastLot)
{
    PlantWriter &w = plant.writer;
    const int count = lotsOfItem(itemIndex);
    for (int k = 0; k < count; ++k) {
        Lot lot = base;
        lot.item = itemId;
        // Decided before the date moves: for a table made the day before the last, the moved date
        // would be the last day and nextDay would then answer false.
        const bool light = !counted || nextDay(plant, lot.produced, k, count);
        if (nextDay(plant, lot.produced, k, count))
            lot.produced = lot.produced.addDays(1);
        lot.warehouse += k % 2;
        // A few of the per-site company's lots carry no site.
        if (lot.site && companyOfLine(*lot.line) == 1 && plant.random.chance(50))
            lot.site.reset();
        const double mean = light ? weight * LightBox : weight;
        lot.weight = plant.random.measure(mean * 0.8, mean * 1.2);
        lot.tare = plant.random.measure(0.8, 1.6);
        lot.pieces = plant.random.integer(1, 20);
        setKind(plant, lot, lastLot);
        if (plant.random.chance(15)) {
            lot.cancelled = true;
            lot.cancelledAt = momentAfter(plant, lot.produced, plant.random.chance(500));
        }
        lastLot = w.lot(lot);
        if (lot.cancelled) {
            // Two fates in ten write an inventory cancellation at the lot's own cancellation
            // moment, two keep the lot for a later carcass weighing to name, and the other six add
            // nothing.
            const int fate = plant.random.integer(0, 9);
            if (fate < 2)
                w.inventoryCancellation(lastLot, *lot.cancelledAt, plant.weighers.first());
            else if (fate < 4)
                plant.cancelledLots.push_back(lastLot);
        }
        if (plant.random.chance(10)) {
            // The reversal is a second record built from the same lot after it was stored. A
            // cancellation drawn above is cleared so that it is not carried into the reversal.
            lot.cancelled = false;
            lot.cancelledAt.reset();
            w.reversedLot(lot, momentAfter(plant, lot.produced, plant.random.chance(500)));
        }
    }
}

void writeCarcassWeighings(Plant &plant, int order, std::optional<int> family,
                           std::optional<int> site, const QDate &day)
{
    static const double hookTares[] = {1.5, 2.0, 2.5};
    static const double beamTares[] = {3.0, 3.5};
    PlantRandom &random = plant.random;
    for (int k = 0; k < CarcassWeighingsPerOrder; ++k) {
        PlantWriter::CarcassWeighing weighing;
        weighing.order = order;
        weighing.product = family ? carcassOf(*family) : FirstLooseProduct;
        weighing.site = site;
        weighing.at = PlantWriter::moment(day, random.integer(5 * 3600, 22 * 3600));
        weighing.weight = random.measure(80.0, 130.0);
        weighing.hookTare = hookTares[random.integer(0, 2)];
        weighing.trolleyTare = random.chance(500) ? 0.5 : 0.8;
        if (!random.chance(200))
            weighing.beamTare = beamTares[random.integer(0, 1)];
        weighing.productHookTare = random.measure(0.2, 0.4);
        weighing.productTrolleyTare = random.measure(0.1, 0.3);
        weighing.user = anyWeigher(plant);
        if (!plant.cancelledLots.empty() && random.chance(10)) {
            weighing.lot = plant.cancelledLots[std::size_t(
                random.integer(0, int(plant.cancelledLots.size()) - 1))];
        }
        plant.writer.carcassWeighing(weighing);
    }
}

void writeOrders(Plant &plant)
{
    PlantWriter &w = plant.writer;
    int lastLot = 0;
    for (int t = 0; t < Tables; ++t) {
        // Tables fall on the days in order, five or six a day: table 0 on the first day, and 1999
        // * 365 / 2000 = 364 puts the last one on the last day.
        const QDate day = plant.firstDay.addDays(qint64(t) * Days / Tables);
        const int line = plant.deboningLines[std::size_t(t) % plant.deboningLines.size()];
        PlantWriter::ProductionTable table;
        table.company = companyOfLine(line);
        if (t % 211 != 210)
            table.line = line;
        // Steps of 5 modulo 11 pass through all eleven active families before repeating (1, 6, 11,
        // 5 and so on); the inactive twelfth is never reached.
        if (t % 97 != 96)
            table.family = 1 + (t * 5) % (Families - 1);
        table.description = QStringLiteral("OP %1 - %2").arg(t + 1).arg(
            table.family ? QString::fromUtf8(FamilyNames[*table.family - 1])
                         : QStringLiteral("Diversos"));
        table.programmed = day;
        const int tableId = w.productionTable(table);
        const int order = w.order(table.company, tableId, day);
        const bool recent = day.daysTo(plant.lastDay) < 3;

        Lot base;
        base.table = tableId;
        // The lots keep a line even where their table has none; writeLots dereferences it.
        base.line = table.line ? table.line : std::optional<int>(line);
        base.site = siteOfLine(line);
        base.warehouse = 2 * table.company - 1;
        base.produced = day;
        const bool counted = table.line && table.family;
        const double weight = boxWeight(plant, day, t);
        for (int j = 0; j < ItemsPerTable; ++j) {
            PlantWriter::TableItem item;
            item.table = tableId;
            // The 1 skips the carcass piece. Steps of 3 modulo 19 give the eight items eight
            // different cuts: for t = 0 the offsets are 0, 3, 6, 9, 12, 15, 18 and 2.
            item.product = table.family
                               ? carcassOf(*table.family) + 1 + (t + 3 * j) % (CutsPerFamily - 1)
                               : FirstLooseProduct + j % LooseProducts;
            item.unit = j % 4 == 3 ? QStringLiteral("P") : QStringLiteral("U");
            item.programmed = item.unit == QLatin1String("U") ? plant.random.integer(40, 200)
                                                              : plant.random.integer(500, 4000);
            if (j == ItemsPerTable - 1)
                item.labelled = PlantWriter::moment(day, 5 * 3600);
            else
                item.produced = PlantWriter::day(day);
            item.status = recent ? (j == 2 ? QStringLiteral("P") : QStringLiteral("A"))
                                 : QStringLiteral("C");
            const int itemId = w.tableItem(item);
            base.product = item.product;
            writeLots(plant, itemId, t * ItemsPerTable + j, weight, counted, base, lastLot);
        }
        writeCarcassWeighings(plant, order, table.family, siteOfLine(line), day);
    }
}

// Spreads count rows over the year's days as evenly as whole numbers allow.
int rowsOnDay(int count, int day)
{
    // The difference of two running totals, so the days add up to count exactly. 100,000 rows give
    // 273 on day 0 and 547 - 273 = 274 on day 1.
    return int((qint64(day) + 1) * count / Days - qint64(day) * count / Days);
}

void writeDailyRows(Plant &plant)
{
    PlantWriter &w = plant.writer;
    PlantRandom &random = plant.random;
    int document = 0;
    for (int d = 0; d < Days; ++d) {
        const QDate day = plant.firstDay.addDays(d);
        for (int k = rowsOnDay(ProductWeighings, d); k > 0; --k) {
            PlantWriter::ProductWeighing weighing;
            const int company = random.integer(0, 9);
            weighing.company = company < 6 ? 1 : company < 9 ? 2 : 3;
            // Draws from 1 to 250 and moves 241 to 250 up to 261 to 270, which passes over the
            // stock products; their materials appear in the stock movements below instead.
            const int product = random.integer(1, FirstStockProduct - 1 + LooseProducts);
            weighing.product = product < FirstStockProduct
                                   ? product
                                   : FirstLooseProduct + product - FirstStockProduct;
            weighing.parameter = random.chance(50) ? PlantWriter::ProducaoSobra
                                                   : PlantWriter::Producao;
            weighing.at = PlantWriter::moment(day, random.integer(6 * 3600, 22 * 3600));
            weighing.weight = random.measure(0.3, 1.0);
            weighing.tare = random.measure(0.5, 1.2);
            weighing.pieces = random.integer(1, 30);
            weighing.user = anyWeigher(plant);
            if (random.chance(20))
                weighing.reversedAt = momentAfter(plant, day, random.chance(500));
            w.productWeighing(weighing);
        }
        for (int k = rowsOnDay(StockMovements, d); k > 0; --k) {
            PlantWriter::StockMovement movement;
            movement.material = random.integer(FirstMaterial, FirstMaterial + Materials - 1);
            movement.warehouse = random.integer(1, 2 * Companies);
            movement.movementType = random.chance(850) ? StockMovementType
                                                       : TransferMovementType;
            movement.day = day;
            movement.quantity = random.measure(1.0, 4.0);
            movement.pieces = random.integer(0, 100);
            movement.document = QStringLiteral("MV-%1").arg(++document, 6, 10, QLatin1Char('0'));
            w.stockMovement(movement);
        }
    }
}

// One cost a month for every product, for each of the two companies that value stock.
void writeCosts(Plant &plant)
{
    // A base price for each product, drawn once, so that a product's costs stay within about 5% of
    // it across months and companies. Product 1 is at index 0.
    std::vector<double> prices;
    for (int product = 1; product <= ProductCount; ++product)
        prices.push_back(plant.random.measure(2.0, 45.0));
    // Starts at the first of the month the year begins in. A year that ends in mid-month touches
    // thirteen calendar months, one that ends on 31 December twelve.
    for (QDate month(plant.firstDay.year(), plant.firstDay.month(), 1); month <= plant.lastDay;
         month = month.addMonths(1)) {
        for (int product = 1; product <= ProductCount; ++product) {
            for (int company = 1; company <= 2; ++company) {
                const double drift = 1.0 + plant.random.integer(-50, 50) / 1000.0;
                plant.writer.cost(company, product, month,
                                  std::round(prices[std::size_t(product - 1)] * drift * 100.0)
                                      / 100.0);
            }
        }
    }
}

// The explicit indexes of the schema, to drop before the rows go in and build afterwards.
bool takeIndexes(sqlite3 *db, QList<QByteArray> *definitions, QString *error)
{
    sqlite3_stmt *statement = nullptr;
    // The indexes SQLite makes itself for UNIQUE and PRIMARY KEY constraints have no SQL text;
    // they cannot be dropped and stay in place.
    const char *sql =
        "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    QList<QByteArray> names;
    // Names and definitions are collected and the statement finalized before the first DROP, since
    // SQLite refuses to drop an index while a SELECT is still running on the connection. The text
    // pointers last only until the next step, so the byte arrays take copies.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        names << reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        *definitions << reinterpret_cast<const char *>(sqlite3_column_text(statement, 1));
    }
    sqlite3_finalize(statement);
    for (const QByteArray &name : names) {
        if (!SqliteTransaction::execute(db, "DROP INDEX \"" + name + '"', error))
            return false;
    }
    return true;
}

} // namespace

bool PlantYear::fill(sqlite3 *db, const QDate &lastDay, const QString &user, QString *error,
                     Phases *phases)
{
    Phases measured;
    QElapsedTimer clock;
    // The index drops are inside the savepoint too, so a failure in any step of the work brings
    // the indexes back along with the old contents.
    const bool filled = SqliteTransaction::run(db, error, [&](QString *failure) {
        clock.start();
        QList<QByteArray> indexes;
        if (!takeIndexes(db, &indexes, failure))
            return false;
        PlantWriter writer(db);
        const QString upperUser = user.toUpper();
        // The fixed seed makes a fill repeatable. Both ends count, so the first day is 364 days
        // before the last.
        Plant plant{writer, PlantRandom(19700101), lastDay.addDays(1 - Days), lastDay,
                    {upperUser, QStringLiteral("BALANCA01"), QStringLiteral("BALANCA02"),
                     QStringLiteral("BALANCA03"), QStringLiteral("JSILVA"),
                     QStringLiteral("MSOUZA")},
                    {}, {}};
        writeCatalogue(plant, upperUser, QStringLiteral("OPERADOR"));
        writeOrders(plant);
        writeDailyRows(plant);
        writeCosts(plant);
        // None of the write steps returns a result, so the outcome of the inserts is checked here,
        // before the indexes are rebuilt.
        if (!writer.finish(failure))
            return false;
        measured.insertSeconds = clock.restart() / 1000.0;
        for (const QByteArray &definition : indexes) {
            if (!SqliteTransaction::execute(db, definition, failure))
                return false;
        }
        measured.indexSeconds = clock.restart() / 1000.0;
        return true;
    });
    if (!filled)
        return false;
    // Starting again leaves the release of the savepoint out of the timings. ANALYZE comes after
    // the rebuild because it gathers statistics for the indexes as well.
    clock.start();
    if (!SqliteTransaction::execute(db, "ANALYZE", error))
        return false;
    measured.analyzeSeconds = clock.elapsed() / 1000.0;
    if (phases)
        *phases = measured;
    return true;
}

} // namespace hostdb
