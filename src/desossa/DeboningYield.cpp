#include "DeboningYield.h"

#include "Query.h"
#include "Statements.h"

#include <QDateTime>
#include <QMap>

#include <memory>

namespace {

using Figures = DeboningYield::Figures;
// Where a statement's weight and count go in a day's figures.
using Slot = double Figures::*;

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

} // namespace

const QStringList DeboningYield::statements{QStringLiteral("Q_EntradaAgrupado"),
                                            QStringLiteral("Q_Producao"),
                                            QStringLiteral("Q_Reprocesso")};

std::optional<double> DeboningYield::Figures::yield() const
{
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
    std::unique_ptr<Query> queries[3];
    for (int i = 0; i < 3; ++i) {
        queries[i] = std::make_unique<Query>();
        queries[i]->setObjectName(statements.at(i));
        queries[i]->setSql(Statements::lines(statements.at(i)));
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
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        yield.m_days.append({it.key(), it.value()});
        yield.m_total += it.value();
    }
    return yield;
}
