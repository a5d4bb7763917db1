#pragma once

#include "DeboningYield.h"
#include "TF_Single_Form5.h"
#include "YieldByCut.h"

#include <memory>

class DataGrid;
class QChart;
class QChartView;
class QLabel;
class QTabWidget;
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
    // Over more than six weeks: the grid's rows a day each instead of a week or a month.
    QToolButton *b_dias;
    QLabel *L_Filtros;
    QLabel *L_Familia;
    // "Entrada e Produção" and "Rendimento por Corte".
    QTabWidget *pgRendimento;
    QChartView *ChartView;
    // The figures of the day last hovered in the chart.
    QLabel *L_Dia;
    DataGrid *cxGridRendimento;
    // The rows the grid and the report read: a span each.
    Query *Q_Rendimento;
    std::unique_ptr<QueryPipeline> BDE_Rendimento;
    std::unique_ptr<Report> ReportRendimento;
    QLabel *L_PeriodoAnterior;
    DataGrid *cxGridCortes;
    // A row per product made in either period.
    Query *Q_Cortes;
    std::unique_ptr<QueryPipeline> BDE_Cortes;
    // The report's second section.
    std::unique_ptr<Report> ReportCortes;

    // Runs the statements and fills the grid and the chart.
    void Fill();
    const DeboningYield &yield() const { return m_yield; }
    DeboningYield::Grouping grouping() const { return m_grouping; }
    // The chart's bars.
    const QList<DeboningYield::Span> &spans() const { return m_spans; }
    // The span's figures as hovering its bars or its point shows them; empty out of range.
    QString hoverText(int span) const;
    void b_imprimeClick(QObject *Sender);
    void ReportRendimentoBeforePrint(QObject *Sender);
    void ReportCortesBeforePrint(QObject *Sender);
    // Runs the previous period's statements and fills the products' grid, once.
    void fillCuts();
    const YieldByCut &byCut() const { return m_byCut; }
    // The report written to `path` without showing anything. Throws Error.
    void PrintToPdf(const QString &path);
    // Wide enough for every column of both grids where `room` allows, as the window opens.
    QSize openingSize(const QSize &room) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showChart();
    void showHover(int span, bool shown);
    void fillRows();
    void buildCuts();

    Subject m_subject;
    DeboningYield m_yield;
    DeboningYield::Grouping m_grouping = DeboningYield::Grouping::Day;
    QList<DeboningYield::Span> m_spans;
    QList<DeboningYield::Span> m_rows;
    YieldByCut m_byCut;
    bool m_cutsFilled = false;
    // Built by Fill, handed to the chart view once the view has its size.
    std::unique_ptr<QChart> m_chart;
};
