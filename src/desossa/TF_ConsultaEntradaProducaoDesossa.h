#pragma once

#include "TF_Consult_Form5.h"

class DataGrid;
class DateEdit;
class LookupCombo;
class PageControl;
class QCheckBox;
class QLabel;
class Query;
class RadioGroup;
class TNumEdit;

// "Consulta de Produção da Desossa": the deboning production query screen.
class TF_ConsultaEntradaProducaoDesossa final : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TF_ConsultaEntradaProducaoDesossa(QWidget *parent = nullptr);

    bool UsandoLocalProducao = false;
    double v_numEdit_vl_antigo = 0;

    // Filters.
    QWidget *Panel2;
    LookupCombo *DBLookupComboBox2;
    LookupCombo *DBLookupComboBox1;
    TNumEdit *NumEdit2;
    QToolButton *b_familia;
    QLabel *Label8;
    DateEdit *dtDataInicial;
    DateEdit *dtDataFinal;
    RadioGroup *cxRadioGroup1;
    LookupCombo *dbLookLocalP;

    // Tabs and grids.
    PageControl *pgCtrl;
    QCheckBox *cbEntradaAnaliticaPeso;
    DataGrid *cxGrid1DBBandedTableView1;
    DataGrid *cxGrid2DBTableView1;
    DataGrid *cxGrid3DBTableView1;
    DataGrid *cxGridDBTableView1;
    DataGrid *cxGrid5DBBandedTableView1;
    TNumEdit *NumEdit1;
    QToolButton *SpeedButton6;
    QLabel *Label3;

    // Lists and tabs' queries; the two entry statements are held, never opened.
    Query *Q_Empresa;
    Query *Q_Linha;
    Query *Q_LocalP;
    Query *Q_EntradaAnalitico;
    Query *Q_EntradaAgrupado;
    Query *Q_Entrada;
    Query *Q_Entrada_Impressao;
    Query *Q_Producao;
    Query *Q_Producao_Impressao;
    Query *Q_Reprocesso;
    Query *Q_Reprocesso_Impressao;
    Query *qryReimpressao;
    Query *Q_ItensProduzidos;

    void FormShow(QObject *Sender) override;
    void B_LocalizaClick(QObject *Sender) override;
    void DBLookupComboBox2CloseUp(QObject *Sender);
    void dbLookLocalPCloseUp(QObject *Sender);
    void b_familiaClick(QObject *Sender);
    void NumEdit2Exit(QObject *Sender);
    void dtDataFinalExit(QObject *Sender);
    void cxRadioGroup1Click(QObject *Sender);
    void cbEntradaAnaliticaPesoClick(QObject *Sender);
    void pgCtrlChange(QObject *Sender);
    void NumEdit1Enter(QObject *Sender);
    void NumEdit1Exit(QObject *Sender);
    void NumEdit1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void SpeedButton6Click(QObject *Sender);

    // The date-bearing grids of tabs 0 to 3.
    QList<DataGrid *> dateGrids() const;

private:
    bool ProducaoPorLocal();
    // The chosen company's lines, the choice back to every line.
    void reloadLines();
    void runSearch();
    void bindFilters(Query &query, const QString &format);
    QWidget *buildFilterPanel();
    QWidget *buildEntryTab();
    QWidget *buildOrderTab();
    DataGrid *productionGrid(const QString &name, Query *query, const QString &boxesCaption);
    Query *query(const QString &name, const QString &statement);
};

extern TF_ConsultaEntradaProducaoDesossa *F_ConsultaEntradaProducaoDesossa;
