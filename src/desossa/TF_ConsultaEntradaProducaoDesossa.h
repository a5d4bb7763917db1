#pragma once

#include "TF_Consult_Form5.h"

// "Consulta de Produção da Desossa": the deboning production query screen.
class TF_ConsultaEntradaProducaoDesossa final : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TF_ConsultaEntradaProducaoDesossa(QWidget *parent = nullptr);
};

extern TF_ConsultaEntradaProducaoDesossa *F_ConsultaEntradaProducaoDesossa;
