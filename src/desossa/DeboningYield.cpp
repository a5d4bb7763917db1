/*
 * Reduces three SQL statements to sums per day, merges their rows into one set of figures per
 * date, and derives from them a total, a list of products and longer spans. `compute` rewrites,
 * binds and opens each statement, then hands all three to `fromQueries`, which tells them apart by
 * position alone. They share one map keyed by date, so a date found by just one statement still
 * gets a day, with zeros for the others. The production rows are read twice, for the days and for
 * the cuts. `spans` works later on the finished days and needs no query.
 */
#include "DeboningYield.h"

#include "Query.h"
#include "Statements.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace {

using Figures = DeboningYield::Figures;
// Where a statement's weight and count go in a day's figures.
using Slot = double Figures::*;

// The member pointers let one loop serve the three statements, each call adding to its own pair of
// fields. `days[...]` creates a zeroed entry for a new date, and the sums allow many rows a date,
// as production has with its row per product. A value without a date gives a null QDate, which
// sorts before every real one.
void addRows(const Query &query, Slot weight, Slot count, QMap<QDate, Figures> &days)
{
    const int date = query.fieldIndex(QStringLiteral("DATA"));
    const int peso = query.fieldIndex(QStringLiteral("PESO"));
    const int quantidade = query.fieldIndex(QStringLiteral("QUANTIDADE"));
    for (int row = 0; row < query.recordCount(); ++row) {
        Figures &day = days[query.value(row, date).toDateTime().date()];
        day.*weight += query.value(row, peso).toDouble();
        day.*count += query.value(row, quantidade).toDouble();
    }
}

// The first row of a product supplies its names; later rows with the same family and product code
// add only weight and count, whatever their day.
QList<DeboningYield::Cut> cutsOf(const Query &production)
{
    const auto field = [&](const char *name) {
        return production.fieldIndex(QLatin1String(name));
    };
    const int familyCode = field("CODIGO_FAMILIA");
    const int family = field("DESCRICAO_FAMILIA");
    const int productCode = field("CODIGO_PRODUTO");
    const int product = field("DESCRICAO_PRODUTO");
    const int peso = field("PESO");
    const int quantidade = field("QUANTIDADE");
    QList<DeboningYield::Cut> cuts;
    // Holds positions rather than pointers, since appending to `cuts` may move its elements.
    QHash<QString, qsizetype> index;
    // A product's rows mostly come one after another: the previous row's cut is tried first.
    qsizetype last = -1;
    for (int row = 0; row < production.recordCount(); ++row) {
        const double code = production.value(row, familyCode).toDouble();
        const QString productKey = production.value(row, productCode).toString();
        if (last < 0 || cuts.at(last).familyCode != code || cuts.at(last).productCode != productKey) {
            const DeboningYield::Cut cut{code, production.value(row, family).toString(), productKey,
                                         production.value(row, product).toString(), 0, 0};
            auto found = index.constFind(cut.key());
            if (found == index.cend()) {
                // The size is read before the append, so it is the position the new cut is about
                // to take.
                found = index.insert(cut.key(), cuts.size());
                cuts.append(cut);
            }
            last = *found;
        }
        cuts[last].weight += production.value(row, peso).toDouble();
        cuts[last].count += production.value(row, quantidade).toDouble();
    }
    // Sorting has to wait until the loop is over: it moves the cuts, and the positions in `index`
    // and `last` no longer hold afterwards.
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

} // namespace

// `compute` opens these by index and passes them on in the same order, so swapping two would add
// their weights to the wrong fields. `sql` also compares against the names to choose its
// rewriting.
const QStringList DeboningYield::statements{QStringLiteral("Q_EntradaAgrupado"),
                                            QStringLiteral("Q_Producao"),
                                            QStringLiteral("Q_Reprocesso")};

QString DeboningYield::Cut::key() const
{
    // The slash keeps pairs apart that would run together: family 1 with product "23" gives
    // "1/23", family 12 with product "3" gives "12/3".
    return QString::number(familyCode) + QLatin1Char('/') + productCode;
}

bool DeboningYield::Cut::operator<(const Cut &other) const
{
    if (familyCode != other.familyCode)
        return familyCode < other.familyCode;
    // Codes are texts of digits at every plant seen, but a text is ordered as a text.
    bool numbers = false;
    bool otherNumbers = false;
    // When both codes read as whole numbers, 9 comes before 10; compared as texts, "10" would come
    // first.
    const qlonglong code = productCode.toLongLong(&numbers);
    const qlonglong otherCode = other.productCode.toLongLong(&otherNumbers);
    return numbers && otherNumbers ? code < otherCode : productCode < other.productCode;
}

std::optional<double> DeboningYield::Figures::yield() const
{
    // Guards the division. With 1000 in and 750 out the result is 75.
    if (entryWeight == 0)
        return std::nullopt;
    return productionWeight / entryWeight * 100;
}

double DeboningYield::Figures::difference() const
{
    return productionWeight - entryWeight;
}

DeboningYield::Figures &DeboningYield::Figures::operator+=(const Figures &other)
{
    entryWeight += other.entryWeight;
    entryCount += other.entryCount;
    productionWeight += other.productionWeight;
    productionCount += other.productionCount;
    reprocessWeight += other.reprocessWeight;
    reprocessCount += other.reprocessCount;
    return *this;
}

bool DeboningYield::Figures::implausible() const
{
    // Without entry there is no percentage to judge, so any production at all counts as
    // implausible, while a day with reprocess alone does not. Exactly 40% and exactly 100% still
    // pass.
    const std::optional<double> value = yield();
    if (!value)
        return productionWeight != 0;
    return *value > 100 || *value < 40;
}

DeboningYield::Grouping DeboningYield::grouping(const QDate &start, const QDate &end)
{
    // `daysTo` leaves out the first day, hence the 1: from the 1st to the 31st is 30 + 1 = 31
    // days. A period of 42 days is still shown by day and 43 by week; 183 is by week and 184 by
    // month.
    const qint64 days = start.daysTo(end) + 1;
    if (days <= 42)
        return Grouping::Day;
    return days <= 183 ? Grouping::Week : Grouping::Month;
}

// Compares each day with the last span only, which works because `m_days` is in ascending order:
// days of one week or month are neighbours.
QList<DeboningYield::Span> DeboningYield::spans(Grouping grouping, const QDate &start,
                                                const QDate &end) const
{
    QList<Span> spans;
    for (const Day &day : m_days) {
        QDate first = day.date;
        QDate last = day.date;
        if (day.date.isValid() && grouping == Grouping::Week) {
            // Qt counts Monday as 1. Wednesday 15 May 2024 is day 3, so it goes back 2 days to
            // Monday the 13th, and the span ends on Sunday the 19th.
            first = day.date.addDays(1 - day.date.dayOfWeek());
            last = first.addDays(6);
        } else if (day.date.isValid() && grouping == Grouping::Month) {
            first = QDate(day.date.year(), day.date.month(), 1);
            // Going to the next month's first day and back one finds the month's end whatever its
            // length, 29 February in 2024 for instance.
            last = first.addMonths(1).addDays(-1);
        }
        // A null date must skip the cut to the period: `std::max` would turn it into `start` and
        // mix undated rows with the first span. Days of one week or month are all cut to the same
        // `first`, so the comparison below still joins them.
        if (first.isValid()) {
            first = std::max(first, start);
            last = std::min(last, end);
        }
        if (spans.isEmpty() || spans.last().first != first)
            spans.append({first, last, {}, 0});
        spans.last().figures += day.figures;
        // Judged day by day, because a sum can hide a bad day: with entry of 100 on each of two
        // days and production of 120 and 60, the span yields 90% yet counts one implausible day.
        spans.last().implausibleDays += day.figures.implausible() ? 1 : 0;
    }
    return spans;
}

QStringList DeboningYield::sql(const QString &statement)
{
    // Production is summed per product too, for the cuts.
    const QString summary = statement == QLatin1String("Q_Producao")
        ? QStringLiteral("yield/Q_RendimentoCorte")
        : QStringLiteral("yield/Q_RendimentoDia");
    QString tab = Statements::text(statement);
    // The tab's order is its last clause, at the statement's own level; the sums need none, and
    // it costs a sort of every row.
    const qsizetype order = tab.lastIndexOf(QLatin1String("\n ORDER BY "));
    if (order >= 0)
        tab.truncate(order);
    // Nor do they read the tab's grand totals, which cost another pass over every row.
    static const QRegularExpression grandTotal(QStringLiteral("SUM\\(SUM\\([^()]*\\)\\) OVER\\(\\)"));
    // NULL keeps the column in the select list, so only its calculation goes: `SUM(SUM(X)) OVER()`
    // becomes `NULL`. The pattern takes only an inner argument without parentheses.
    tab.replace(grandTotal, QStringLiteral("NULL"));
    // The entry tab dates its rows by their production order's day, which may lie outside the
    // period of the weighings it lists: a day's entry in the yield is what was weighed that day.
    if (statement == QLatin1String("Q_EntradaAgrupado")) {
        // The word boundaries limit the match to the whole name: `O.DATA_X` is left alone, since
        // an underscore counts as part of the word.
        static const QRegularExpression orderDay(QStringLiteral("\\bO\\.DATA\\b"));
        tab.replace(orderDay, QStringLiteral("TRUNC(P.DATA_MOVIMENTO)"));
    }
    // `arg` puts the edited tab statement at the summary's place mark, so this comes after all the
    // edits above.
    return Statements::text(summary).arg(tab).split(QLatin1Char('\n'));
}

void DeboningYield::bind(Query &query, const Filters &filters)
{
    query.setParam(QStringLiteral("codigo_empresa"), filters.company, Query::ParamType::Float);
    query.setParam(QStringLiteral("data_inicial"), filters.start, Query::ParamType::Date);
    query.setParam(QStringLiteral("data_final"), filters.end, Query::ParamType::Date);
    query.setParam(QStringLiteral("ID_LOCAL_PRODUCAO"), filters.site, Query::ParamType::Integer);
    query.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), filters.line, Query::ParamType::Float);
    // Entry and production families are different classifications: no family filter.
    query.setParam(QStringLiteral("CODIGO_FAMILIA"), 0.0, Query::ParamType::Float);
    query.setParam(QStringLiteral("formato"), QStringLiteral("A"), Query::ParamType::Text);
}

DeboningYield DeboningYield::compute(const Filters &filters)
{
    // The queries live until this function returns. `fromQueries` copies the values it needs, so
    // the result does not depend on them.
    std::unique_ptr<Query> queries[3];
    for (int i = 0; i < 3; ++i) {
        queries[i] = std::make_unique<Query>();
        queries[i]->setObjectName(statements.at(i));
        queries[i]->setSql(sql(statements.at(i)));
        bind(*queries[i], filters);
        queries[i]->open();
    }
    return fromQueries(*queries[0], *queries[1], *queries[2]);
}

DeboningYield DeboningYield::fromQueries(const Query &entry, const Query &production,
                                         const Query &reprocess)
{
    QMap<QDate, Figures> days;
    addRows(entry, &Figures::entryWeight, &Figures::entryCount, days);
    addRows(production, &Figures::productionWeight, &Figures::productionCount, days);
    addRows(reprocess, &Figures::reprocessWeight, &Figures::reprocessCount, days);
    DeboningYield yield;
    // QMap iterates in ascending key order, which gives `m_days` the order that `spans` relies on.
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        yield.m_days.append({it.key(), it.value()});
        yield.m_total += it.value();
    }
    yield.m_cuts = cutsOf(production);
    return yield;
}
