#pragma once

#include <QCoreApplication>

class DataGrid;
class Query;
class QString;
class QWidget;
class TF_ConsultaEntradaProducaoDesossa;

// The deboning screen's queries, filter panel, tabs, grids and reports, created and placed as
// the screen shows them; the screen itself wires its handlers to them.
class DeboningScreenLayout final
{
    Q_DECLARE_TR_FUNCTIONS(DeboningScreenLayout)

public:
    static void build(TF_ConsultaEntradaProducaoDesossa &screen);

    // The filter panel's height, with or without the production site's row.
    static int filterPanelHeight(bool withSite);

private:
    explicit DeboningScreenLayout(TF_ConsultaEntradaProducaoDesossa &screen);

    void createQueries();
    QWidget *filterPanel();
    QWidget *entryTab();
    QWidget *orderTab();
    DataGrid *productionGrid(const QString &name, Query *source, const QString &boxesCaption);
    void createReports();
    Query *query(const QString &name, const QString &statement);

    TF_ConsultaEntradaProducaoDesossa &m_screen;
};
