#pragma once

#include "pgStyle.h"

#include <QString>
#include <QVariant>

// What a caller sets before opening the multi-select search dialog; the initial values are
// those a reset gives back, so the parameters serve one opening only.
struct TParametrosPesquisa
{
    QString Sql;
    // Multiple selection: the column, counting from 0 with SEL at 0, returned per marked row.
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    // Written in capitals; empty means none, unless the statement mentions ATIVO.
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;
};
