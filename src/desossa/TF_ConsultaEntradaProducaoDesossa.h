#pragma once

#include <QDialog>

// "Consulta de Produção da Desossa": the deboning production query screen.
class TF_ConsultaEntradaProducaoDesossa final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ConsultaEntradaProducaoDesossa(QWidget *parent = nullptr);
};

extern TF_ConsultaEntradaProducaoDesossa *F_ConsultaEntradaProducaoDesossa;
