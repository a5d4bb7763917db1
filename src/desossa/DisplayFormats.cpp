/*
 * Sets the display formats of a query's numeric fields from constant tables that pair a field name
 * with a format. `apply` chooses the tables by kind and `set` looks up each of their fields in the
 * query, so a query must have every field of the tables its kind uses.
 */
#include "DisplayFormats.h"

#include "Query.h"

#include <span>

namespace {

struct FieldFormat {
    const char *field;
    const char *format;
};

// Single weights show three decimals and their totals one.
const char *const Weight = "##,###,##0.000";
const char *const WeightTotal = "##,###,##0.0";
const char *const Count = "##,###,##0";
const char *const Money = "##,###,##0.00";
const char *const OrderQuantity = "#,0.000";

// TARA_BALANCIM of the entry keeps no format: the number shows as the database returns it.
const FieldFormat Entrada[] = {
    {"PESO", Weight},
    {"MEDIA", Weight},
    {"TARA_CARRETILHA", Weight},
    {"TARA_GANCHEIRA", Weight},
    {"TARA_CARRETILHA_PRODUTO", Weight},
    {"TARA_GANCHEIRA_PRODUTO", Weight},
    {"PESO_TOTAL", WeightTotal},
    {"QUANTIDADE", Count},
    {"QUANTIDADE_TOTAL", Count},
    {"VALOR_UNITARIO", Money},
};

// Serves production as well as reprocess, so a field added here must exist in the queries of both
// kinds.
const FieldFormat Reprocesso[] = {
    {"PESO", Weight},
    {"MEDIA", Weight},
    {"TARA_MEDIA", Weight},
    {"PESO_TOTAL", WeightTotal},
    {"QUANTIDADE", Count},
    {"QUANTIDADE_TOTAL", Count},
    {"QUANTIDADE_PECA", Count},
    {"QUANTIDADE_PECA_TOTAL", Count},
};

const FieldFormat ValorProducao[] = {
    {"VALOR_UNITARIO", Money},
    {"VALOR_TOTAL_ITEM", Money},
};

const FieldFormat ItensProduzidos[] = {
    {"QUANTIDADE_PRODUZIR", OrderQuantity},
    {"QUANTIDADE_PRODUZIDA", OrderQuantity},
    {"SALDO_PRODUCAO", OrderQuantity},
    {"QUANTIDADE_EXPEDIDA", OrderQuantity},
    {"SALDO_EXPEDICAO", OrderQuantity},
};

// The span carries each table's length, so tables of different sizes need no count or end mark.
void set(Query &query, std::span<const FieldFormat> formats)
{
    for (const FieldFormat &f : formats)
        query.fieldByName(QLatin1String(f.field)).setDisplayFormat(QLatin1String(f.format));
}

} // namespace

void DisplayFormats::apply(Query &query, Kind kind)
{
    switch (kind) {
    case Kind::Entrada:
        set(query, Entrada);
        break;
    // The two tables have no field in common, so neither call overrides a format set by the other.
    case Kind::Producao:
        // The production figures are the reprocess ones, valued.
        set(query, Reprocesso);
        set(query, ValorProducao);
        break;
    case Kind::Reprocesso:
        set(query, Reprocesso);
        break;
    case Kind::ItensProduzidos:
        set(query, ItensProduzidos);
        break;
    }
}
