#pragma once

#include "TF_Consult_Form5.h"

#include <QDate>
#include <QVariant>

#include <functional>
#include <memory>

class DataGrid;
class DateEdit;
class LookupCombo;
class PageControl;
class QCheckBox;
class QLabel;
class Query;
class QueryPipeline;
class RadioGroup;
class Report;
class TF_RendimentoDesossa;
class TNumEdit;

// "Consulta de Produção da Desossa": the deboning production query screen.
class TF_ConsultaEntradaProducaoDesossa final : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TF_ConsultaEntradaProducaoDesossa(QWidget *parent = nullptr);
    ~TF_ConsultaEntradaProducaoDesossa() override;

    bool UsandoLocalProducao = false;
    double v_numEdit_vl_antigo = 0;

    // "Rendimento", after "Imprime": the yield window over the screen's choices.
    QToolButton *b_rendimento;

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

    // The four reports, each reading a print query where it keeps its rows.
    std::unique_ptr<QueryPipeline> BDE_Entrada;
    std::unique_ptr<QueryPipeline> BDE_Producao;
    std::unique_ptr<QueryPipeline> BDE_Reprocesso;
    std::unique_ptr<QueryPipeline> BDE_Reimpressao;
    std::unique_ptr<Report> ReportEntrada;
    std::unique_ptr<Report> ReportProducao;
    std::unique_ptr<Report> ReportReprocesso;
    std::unique_ptr<Report> ReportReimpressao;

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
    void b_imprimeClick(QObject *Sender);
    void b_rendimentoClick(QObject *Sender);
    void ReportEntradaBeforePrint(QObject *Sender);
    void ReportProducaoBeforePrint(QObject *Sender);
    void ReportReprocessoBeforePrint(QObject *Sender);
    void ReportReimpressaoBeforePrint(QObject *Sender);
    void ppGHEntradaDesossaLocalBeforePrint(QObject *Sender);
    void ppGHProducaoBeforePrint(QObject *Sender);
    void ppGHReprocessoBeforePrint(QObject *Sender);
    void ppGHReimpressaoBeforePrint(QObject *Sender);

    // The report of a date tab (0 to 3); none on the order tab.
    Report *reportOfTab(int page) const;
    // The yield window over the screen's company, line, site and period, filled, not shown.
    std::unique_ptr<TF_RendimentoDesossa> yieldWindow();

    // The date-bearing grids of tabs 0 to 3.
    QList<DataGrid *> dateGrids() const;

    // The chosen company's lines, the choice back to every line.
    void reloadLines();

private:
    // The choices a search reads, and what shows them beside the rows.
    struct Selection
    {
        QVariant company;
        QVariant line;
        QVariant site;
        long double family = 0;
        QString familyLabel;
        QDate start;
        QDate end;
        int format = -1;
        bool detail = false;
        bool detailEnabled = true;
        int page = 0;
    };
    Selection selection() const;
    // Puts the controls back without running their handlers: no search starts.
    void restoreSelection(const Selection &selection);

    bool ProducaoPorLocal();
    bool periodIsValid() const;
    // One message per mistake: a search whose start ran the end date's exit, which reported
    // the period, adds none of its own.
    void reportPeriod(const QString &message);
    // The labels and date bands every report sets before it generates; the period as
    // `query` was bound, after `periodCaption`.
    void fillReportLabels(Report &report, const QString &userLabel, const QString &lineLabel,
                          const QString &familyLabel, const QString &dateGroup,
                          const Query &query, const QString &periodCaption);
    void showSiteHeader(Report &report, const QString &header, const Query &query);
    void runSearch();
    void keepingFocus(const std::function<void()> &search);
    // The date tab's grid query and its print twin (none on the last date tab).
    Query *screenQueryOf(int page) const;
    Query *printQueryOf(int page) const;
    // Runs the date tab's statement into its queries; true when it found rows.
    bool searchTab(int page, const QString &format);
    void bindFilters(Query &query, const QString &format);

    bool m_periodReported = false;
    // The choices that gave the rows shown; a search stopped or failed puts them back.
    Selection m_shown;
};

extern TF_ConsultaEntradaProducaoDesossa *F_ConsultaEntradaProducaoDesossa;
