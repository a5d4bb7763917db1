#include "TF_ConsultaEntradaProducaoDesossa.h"

TF_ConsultaEntradaProducaoDesossa *F_ConsultaEntradaProducaoDesossa = nullptr;

TF_ConsultaEntradaProducaoDesossa::TF_ConsultaEntradaProducaoDesossa(QWidget *parent)
    : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("F_ConsultaEntradaProducaoDesossa"));
    setWindowTitle(QStringLiteral("Consulta de Produção da Desossa"));
    resize(1000, 640);
}
