#pragma once

#include "DeboningYield.h"
#include "TF_Single_Form5.h"

#include <memory>

class DataGrid;
class QChartView;
class QLabel;
class Query;
class QueryPipeline;
class Report;

// "Rendimento da Desossa": entry against production per day over the deboning screen's
// company, line, site and period, in a chart over a grid, printable through the preview.
class TF_RendimentoDesossa final : public TF_Single_Form5
{
    Q_OBJECT
public:
    // What the window is about, with the screen's captions of its choices.
    struct Subject {
        DeboningYield::Filters filters;
        QString company;
        QString line;
        QString site;
    };

    explicit TF_RendimentoDesossa(const Subject &subject, QWidget *parent = nullptr);
    ~TF_RendimentoDesossa() override;

    QToolButton *b_imprime;
    QLabel *L_Filtros;
    QLabel *L_Familia;
    QChartView *ChartView;
    // The figures of the day last hovered in the chart.
    QLabel *L_Dia;
    DataGrid *cxGridRendimento;
    // The day rows the grid and the report read.
    Query *Q_Rendimento;
    std::unique_ptr<QueryPipeline> BDE_Rendimento;
    std::unique_ptr<Report> ReportRendimento;

    // Runs the statements and fills the grid and the chart.
    void Fill();
    const DeboningYield &yield() const { return m_yield; }
    // The day's figures as hovering its bars or its point shows them; empty out of range.
    QString hoverText(int day) const;
    void b_imprimeClick(QObject *Sender);
    void ReportRendimentoBeforePrint(QObject *Sender);
    // The report written to `path` without showing anything. Throws Error.
    void PrintToPdf(const QString &path);

private:
    void showHover(int day, bool shown);

    Subject m_subject;
    DeboningYield m_yield;
};
