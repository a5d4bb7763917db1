#pragma once

class Query;

// The display formats the screen's queries set on their numeric fields when they open.
class DisplayFormats final
{
public:
    enum class Kind {
        Entrada,         // Q_Entrada, its print twin and the two statements copied into them
        Producao,        // Q_Producao and its print twin
        Reprocesso,      // Q_Reprocesso, its print twin and qryReimpressao
        ItensProduzidos, // Q_ItensProduzidos
    };

    // Fields are found by name, letter case ignored; a missing one throws the query's
    // field-not-found Error.
    static void apply(Query &query, Kind kind);
};
