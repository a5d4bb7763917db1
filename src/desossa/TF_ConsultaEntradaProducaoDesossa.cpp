#include "TF_ConsultaEntradaProducaoDesossa.h"

TF_ConsultaEntradaProducaoDesossa *F_ConsultaEntradaProducaoDesossa = nullptr;

TF_ConsultaEntradaProducaoDesossa::TF_ConsultaEntradaProducaoDesossa(QWidget *parent)
    : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_ConsultaEntradaProducaoDesossa"));
    setWindowTitle(QStringLiteral("Consulta de Produção da Desossa"));
    resize(1000, 640);
}
