#pragma once

#include "TF_Single_Form5.h"

#include <memory>

class DataGrid;
class QueryPipeline;
class Query;
class Report;

// "Inconsistências Contábeis": what the on-line accounting recorded when an operation failed,
// in a grid and in a report that prints straight to the printer.
class TF_ProcessarContabilizacaoInconsistencia final : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    QWidget *ToolButton1;
    QToolButton *B_Imprime;
    DataGrid *cxGrid1DBTableView1;
    Query *Q_Inconsistencia;
    std::unique_ptr<QueryPipeline> Q_Relatorio;
    std::unique_ptr<Report> Relatorio;

    void FormCreate(QObject *Sender);
    void B_ImprimeClick(QObject *Sender);
    void RelatorioBeforePrint(QObject *Sender);

private:
    void buildRelatorio();
};

extern TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia;
