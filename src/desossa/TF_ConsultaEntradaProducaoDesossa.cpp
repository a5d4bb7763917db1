#include "TF_ConsultaEntradaProducaoDesossa.h"

#include "Abort.h"
#include "Application.h"
#include "DataGrid.h"
#include "DateEdit.h"
#include "DisplayFormats.h"
#include "Error.h"
#include "GridExport.h"
#include "Helpers.h"
#include "LookupCombo.h"
#include "OrderSearch.h"
#include "PageControl.h"
#include "PrintRequest.h"
#include "Query.h"
#include "QueryPipeline.h"
#include "RadioGroup.h"
#include "Report.h"
#include "ReportEntradaTemplate.h"
#include "ReportPrinting.h"
#include "ReportProducaoTemplate.h"
#include "ReportReprocessoTemplate.h"
#include "Statements.h"
#include "TF_Preview.h"
#include "TF_PesquisaGlobal5.h"
#include "TF_PesquisaGlobal5Report.h"
#include "TF_RendimentoDesossa.h"
#include "TNumEdit.h"

#include <QCheckBox>
#include <array>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TF_ConsultaEntradaProducaoDesossa *F_ConsultaEntradaProducaoDesossa = nullptr;

namespace {

constexpr int FilterPanelWithSite = 159;
constexpr int FilterPanelWithoutSite = 131;
constexpr int RowPitch = 26;

QLabel *caption(const QString &text, int row, QWidget *panel)
{
    auto *label = new QLabel(text, panel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(8, 4 + row * RowPitch, 112, 21);
    return label;
}

void place(QWidget *widget, int row, int x, int width)
{
    widget->setGeometry(x, 4 + row * RowPitch, width, 21);
}

QLabel *boldNavyLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; }"));
    return label;
}

void showError(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, parent->windowTitle(), message, QMessageBox::Ok, parent);
    box.exec();
}

GridColumn column(const QString &field, const QString &caption, int width, int band = -1)
{
    GridColumn c;
    c.fieldName = field;
    c.caption = caption;
    c.width = width;
    c.band = band;
    c.headerAlignment = Qt::AlignCenter;
    return c;
}

} // namespace

TF_ConsultaEntradaProducaoDesossa::TF_ConsultaEntradaProducaoDesossa(QWidget *parent)
    : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_ConsultaEntradaProducaoDesossa"));
    setWindowTitle(QStringLiteral("Consulta de Produção da Desossa"));
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(1143, 636 + Panel_ToolBar->height());
    b_detalhe->hide();
    b_grafico->hide();
    b_rendimento = addSpeedButton(QStringLiteral("b_rendimento"), QStringLiteral("Rendimento"),
                                  QStringLiteral("Rendimento da desossa no período"),
                                  style()->standardIcon(QStyle::SP_FileDialogInfoView));

    Q_Empresa = query(QStringLiteral("Q_Empresa"), QStringLiteral("Q_Empresa"));
    Q_Linha = query(QStringLiteral("Q_Linha"), QStringLiteral("Q_Linha"));
    Q_LocalP = query(QStringLiteral("Q_LocalP"), QStringLiteral("Q_LocalP"));
    Q_EntradaAnalitico = query(QStringLiteral("Q_EntradaAnalitico"), QStringLiteral("Q_EntradaAnalitico"));
    Q_EntradaAgrupado = query(QStringLiteral("Q_EntradaAgrupado"), QStringLiteral("Q_EntradaAgrupado"));
    Q_Entrada = query(QStringLiteral("Q_Entrada"), QStringLiteral("Q_EntradaAgrupado"));
    Q_Entrada_Impressao = query(QStringLiteral("Q_Entrada_Impressao"), QStringLiteral("Q_EntradaAgrupado"));
    Q_Producao = query(QStringLiteral("Q_Producao"), QStringLiteral("Q_Producao"));
    Q_Producao_Impressao = query(QStringLiteral("Q_Producao_Impressao"), QStringLiteral("Q_Producao"));
    Q_Reprocesso = query(QStringLiteral("Q_Reprocesso"), QStringLiteral("Q_Reprocesso"));
    Q_Reprocesso_Impressao = query(QStringLiteral("Q_Reprocesso_Impressao"), QStringLiteral("Q_Reprocesso"));
    qryReimpressao = query(QStringLiteral("qryReimpressao"), QStringLiteral("qryReimpressao"));
    Q_ItensProduzidos = query(QStringLiteral("Q_ItensProduzidos"), QStringLiteral("Q_ItensProduzidos"));
    const auto formats = [](DisplayFormats::Kind kind) {
        return [kind](Query &q) { DisplayFormats::apply(q, kind); };
    };
    for (Query *q : {Q_EntradaAnalitico, Q_EntradaAgrupado, Q_Entrada, Q_Entrada_Impressao})
        q->afterOpen = formats(DisplayFormats::Kind::Entrada);
    for (Query *q : {Q_Producao, Q_Producao_Impressao})
        q->afterOpen = formats(DisplayFormats::Kind::Producao);
    for (Query *q : {Q_Reprocesso, Q_Reprocesso_Impressao, qryReimpressao})
        q->afterOpen = formats(DisplayFormats::Kind::Reprocesso);
    Q_ItensProduzidos->afterOpen = formats(DisplayFormats::Kind::ItensProduzidos);

    auto *body = static_cast<QVBoxLayout *>(layout());
    Panel2 = buildFilterPanel();
    body->addWidget(Panel2);

    pgCtrl = new PageControl(this);
    pgCtrl->setObjectName(QStringLiteral("pgCtrl"));
    pgCtrl->addTab(buildEntryTab(), QStringLiteral("Entrada"));
    cxGrid2DBTableView1 = productionGrid(QStringLiteral("cxGrid2DBTableView1"), Q_Producao, QStringLiteral("Caixas"));
    cxGrid3DBTableView1 = productionGrid(QStringLiteral("cxGrid3DBTableView1"), Q_Reprocesso, QStringLiteral("Quantidade"));
    cxGridDBTableView1 = productionGrid(QStringLiteral("cxGridDBTableView1"), qryReimpressao, QStringLiteral("Quantidade"));
    pgCtrl->addTab(cxGrid2DBTableView1, QStringLiteral("Produção"));
    pgCtrl->addTab(cxGrid3DBTableView1, QStringLiteral("Reprocesso"));
    pgCtrl->addTab(cxGridDBTableView1, QStringLiteral("Reimpressão"));
    pgCtrl->addTab(buildOrderTab(), QStringLiteral("Ordens de Produção"));
    for (int i = 0; i < pgCtrl->count(); ++i)
        pgCtrl->widget(i)->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
    body->addWidget(pgCtrl, 1);

    Application &app = Application::instance();
    connect(DBLookupComboBox2, &LookupCombo::closeUp, this, app.guard(this, [this] { DBLookupComboBox2CloseUp(DBLookupComboBox2); }));
    connect(dbLookLocalP, &LookupCombo::closeUp, this, app.guard(this, [this] { dbLookLocalPCloseUp(dbLookLocalP); }));
    connect(b_familia, &QToolButton::clicked, this, app.guard(this, [this] { b_familiaClick(b_familia); }));
    NumEdit2->OnExit = [this](QObject *sender) { NumEdit2Exit(sender); };
    connect(dtDataFinal, &DateEdit::exited, this, app.guard(this, [this] { dtDataFinalExit(dtDataFinal); }));
    connect(cxRadioGroup1, &RadioGroup::clicked, this, app.guard(this, [this] { cxRadioGroup1Click(cxRadioGroup1); }));
    connect(cbEntradaAnaliticaPeso, &QCheckBox::clicked, this,
            app.guard(this, [this] { cbEntradaAnaliticaPesoClick(cbEntradaAnaliticaPeso); }));
    connect(pgCtrl, &QTabWidget::currentChanged, this, app.guard(this, [this] { pgCtrlChange(pgCtrl); }));
    NumEdit1->OnEnter = [this](QObject *sender) { NumEdit1Enter(sender); };
    NumEdit1->OnExit = [this](QObject *sender) { NumEdit1Exit(sender); };
    NumEdit1->OnKeyDown = [this](QObject *sender, int &key, Qt::KeyboardModifiers shift) {
        NumEdit1KeyDown(sender, key, shift);
    };
    connect(SpeedButton6, &QToolButton::clicked, this, app.guard(this, [this] { SpeedButton6Click(SpeedButton6); }));
    connect(b_imprime, &QToolButton::clicked, this, app.guard(this, [this] { b_imprimeClick(b_imprime); }));
    connect(b_rendimento, &QToolButton::clicked, this,
            app.guard(this, [this] { b_rendimentoClick(b_rendimento); }));
    for (DateEdit *edit : {dtDataInicial, dtDataFinal})
        connect(edit, &DateEdit::dateChanged, this, [this] { b_rendimento->setEnabled(periodIsValid()); });

    buildReports();
}

TF_ConsultaEntradaProducaoDesossa::~TF_ConsultaEntradaProducaoDesossa() = default;

void TF_ConsultaEntradaProducaoDesossa::buildReports()
{
    BDE_Entrada = std::make_unique<QueryPipeline>(Q_Entrada_Impressao);
    BDE_Producao = std::make_unique<QueryPipeline>(Q_Producao_Impressao);
    BDE_Reprocesso = std::make_unique<QueryPipeline>(Q_Reprocesso_Impressao);
    BDE_Reimpressao = std::make_unique<QueryPipeline>(qryReimpressao);
    ReportEntrada = std::make_unique<Report>(BDE_Entrada.get());
    ReportProducao = std::make_unique<Report>(BDE_Producao.get());
    ReportReprocesso = std::make_unique<Report>(BDE_Reprocesso.get());
    ReportReimpressao = std::make_unique<Report>(BDE_Reimpressao.get());
    ReportEntradaTemplate::build(*ReportEntrada);
    ReportProducaoTemplate::build(*ReportProducao);
    ReportReprocessoTemplate::buildReprocesso(*ReportReprocesso);
    ReportReprocessoTemplate::buildReimpressao(*ReportReimpressao);

    ReportEntrada->setBeforePrint([this](Report &) { ReportEntradaBeforePrint(this); });
    ReportProducao->setBeforePrint([this](Report &) { ReportProducaoBeforePrint(this); });
    ReportReprocesso->setBeforePrint([this](Report &) { ReportReprocessoBeforePrint(this); });
    ReportReimpressao->setBeforePrint([this](Report &) { ReportReimpressaoBeforePrint(this); });
    const auto siteHeader = [](Report &report, const QString &name, auto handler) {
        report.band(name)->setBeforePrint([handler](ReportBand &, int) { handler(); });
    };
    siteHeader(*ReportEntrada, QStringLiteral("ppGHEntradaDesossaLocal"),
               [this] { ppGHEntradaDesossaLocalBeforePrint(this); });
    siteHeader(*ReportProducao, QStringLiteral("ppGHProducao"),
               [this] { ppGHProducaoBeforePrint(this); });
    siteHeader(*ReportReprocesso, QStringLiteral("ppGHReprocesso"),
               [this] { ppGHReprocessoBeforePrint(this); });
    siteHeader(*ReportReimpressao, QStringLiteral("ppGHReimpressao"),
               [this] { ppGHReimpressaoBeforePrint(this); });
}

Query *TF_ConsultaEntradaProducaoDesossa::query(const QString &name, const QString &statement)
{
    auto *q = new Query(this);
    q->setObjectName(name);
    q->setSql(Statements::lines(statement));
    return q;
}

QWidget *TF_ConsultaEntradaProducaoDesossa::buildFilterPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setFixedHeight(FilterPanelWithSite);
    constexpr int field = 128;

    caption(QStringLiteral("Empresa"), 0, panel);
    DBLookupComboBox2 = new LookupCombo(panel);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setListSource(Q_Empresa, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
    place(DBLookupComboBox2, 0, field, 456);

    caption(QStringLiteral("Linha de Produção"), 1, panel);
    DBLookupComboBox1 = new LookupCombo(panel);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setListSource(Q_Linha, QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("DESCRICAO"));
    place(DBLookupComboBox1, 1, field, 456);

    caption(QStringLiteral("Família"), 2, panel);
    NumEdit2 = new TNumEdit(panel);
    NumEdit2->setObjectName(QStringLiteral("NumEdit2"));
    NumEdit2->setAlignment(TNumEdit::TAlignment::Right);
    NumEdit2->setDecimals(0);
    NumEdit2->setShowSeparator(false);
    place(NumEdit2, 2, field, 80);
    b_familia = new QToolButton(panel);
    b_familia->setObjectName(QStringLiteral("b_familia"));
    b_familia->setAutoRaise(true);
    b_familia->setFocusPolicy(Qt::NoFocus);
    b_familia->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    place(b_familia, 2, field + 84, 24);
    Label8 = boldNavyLabel(QStringLiteral("Label8"), QStringLiteral("<Todas>"), panel);
    place(Label8, 2, field + 112, 344);

    caption(QStringLiteral("Período"), 3, panel);
    dtDataInicial = new DateEdit(panel);
    dtDataInicial->setObjectName(QStringLiteral("dtDataInicial"));
    place(dtDataInicial, 3, field, 126);
    dtDataFinal = new DateEdit(panel);
    dtDataFinal->setObjectName(QStringLiteral("dtDataFinal"));
    place(dtDataFinal, 3, field + 132, 126);

    caption(QStringLiteral("Formato"), 4, panel);
    cxRadioGroup1 = new RadioGroup({QStringLiteral("Analítico"), QStringLiteral("Sintético")}, 2, panel);
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    cxRadioGroup1->setItemIndex(1);
    place(cxRadioGroup1, 4, field, 258);

    caption(QStringLiteral("Local de Produção"), 5, panel);
    dbLookLocalP = new LookupCombo(panel);
    dbLookLocalP->setObjectName(QStringLiteral("dbLookLocalP"));
    dbLookLocalP->setListSource(Q_LocalP, QStringLiteral("ID_LOCAL_PRODUCAO"), QStringLiteral("DESCRICAO"));
    place(dbLookLocalP, 5, field, 456);

    setTabOrder(DBLookupComboBox2, DBLookupComboBox1);
    setTabOrder(DBLookupComboBox1, NumEdit2);
    setTabOrder(NumEdit2, dtDataInicial);
    setTabOrder(dtDataInicial, dtDataFinal);
    setTabOrder(dtDataFinal, dbLookLocalP);
    setTabOrder(dbLookLocalP, cxRadioGroup1);
    return panel;
}

QWidget *TF_ConsultaEntradaProducaoDesossa::buildEntryTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *strip = new QWidget(page);
    strip->setObjectName(QStringLiteral("pnlEntrada"));
    strip->setFixedHeight(23);
    cbEntradaAnaliticaPeso = new QCheckBox(QStringLiteral("Detalhar Peso à Peso"), strip);
    cbEntradaAnaliticaPeso->setObjectName(QStringLiteral("cbEntradaAnaliticaPeso"));
    cbEntradaAnaliticaPeso->move(6, 3);
    layout->addWidget(strip);

    auto *grid = new DataGrid(page);
    grid->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setBands({{}, {QStringLiteral("Tara Pesagem"), {}}, {QStringLiteral("Tara Produto"), {}}, {}});
    grid->setColumns({column(QStringLiteral("DATA"), QStringLiteral("Data"), 80, 0),
                      column(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 70, 0),
                      column(QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição"), 260, 0),
                      column(QStringLiteral("PESO"), QStringLiteral("Peso"), 90, 0),
                      column(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80, 0),
                      column(QStringLiteral("MEDIA"), QStringLiteral("Média"), 80, 0),
                      column(QStringLiteral("TARA_GANCHEIRA"), QStringLiteral("Gancheira"), 75, 1),
                      column(QStringLiteral("TARA_CARRETILHA"), QStringLiteral("Carretilha"), 75, 1),
                      column(QStringLiteral("TARA_BALANCIM"), QStringLiteral("Balancim"), 75, 1),
                      column(QStringLiteral("TARA_GANCHEIRA_PRODUTO"), QStringLiteral("Gancheira"), 75, 2),
                      column(QStringLiteral("TARA_CARRETILHA_PRODUTO"), QStringLiteral("Carretilha"), 75, 2),
                      column(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100, 3)});
    grid->setQuery(Q_Entrada);
    grid->setFooterSums({{grid->columnOf(QStringLiteral("PESO")), QStringLiteral("##,###,##0.000")},
                         {grid->columnOf(QStringLiteral("QUANTIDADE")), QStringLiteral("0")}});
    layout->addWidget(grid, 1);
    cxGrid1DBBandedTableView1 = grid;
    return page;
}

DataGrid *TF_ConsultaEntradaProducaoDesossa::productionGrid(const QString &name, Query *source,
                                                            const QString &boxesCaption)
{
    auto *grid = new DataGrid(this);
    grid->setObjectName(name);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setColumns({column(QStringLiteral("DATA"), QStringLiteral("Data"), 80),
                      column(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 80),
                      column(QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição"), 340),
                      column(QStringLiteral("QUANTIDADE"), boxesCaption, 90),
                      column(QStringLiteral("QUANTIDADE_PECA"), QStringLiteral("Peças"), 90),
                      column(QStringLiteral("PESO"), QStringLiteral("Peso"), 110),
                      column(QStringLiteral("MEDIA"), QStringLiteral("Média"), 90),
                      column(QStringLiteral("TARA_MEDIA"), QStringLiteral("Tara"), 90)});
    grid->setQuery(source);
    grid->setFooterSums({{grid->columnOf(QStringLiteral("QUANTIDADE")), QStringLiteral("0")},
                         {grid->columnOf(QStringLiteral("QUANTIDADE_PECA")), QStringLiteral("0")},
                         {grid->columnOf(QStringLiteral("PESO")), QStringLiteral("##,###,##0.000")}});
    return grid;
}

QWidget *TF_ConsultaEntradaProducaoDesossa::buildOrderTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *strip = new QWidget(page);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setFixedHeight(41);
    // Laid out in a row, so that the caption takes the room its font needs.
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 9, 8, 9);
    row->setSpacing(4);
    row->addWidget(new QLabel(QStringLiteral("Número da Ordem de Produção:"), strip));
    NumEdit1 = new TNumEdit(strip);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setAlignment(TNumEdit::TAlignment::Right);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setFixedSize(100, 21);
    row->addWidget(NumEdit1);
    SpeedButton6 = new QToolButton(strip);
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    SpeedButton6->setAutoRaise(true);
    SpeedButton6->setFocusPolicy(Qt::NoFocus);
    SpeedButton6->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpeedButton6->setFixedSize(24, 23);
    row->addWidget(SpeedButton6);
    Label3 = boldNavyLabel(QStringLiteral("Label3"), QStringLiteral("<Nenhuma>"), strip);
    row->addWidget(Label3, 1);
    layout->addWidget(strip);

    auto *grid = new DataGrid(page);
    grid->setObjectName(QStringLiteral("cxGrid5DBBandedTableView1"));
    QFont bandFont(QStringLiteral("Tahoma"));
    bandFont.setPixelSize(13);
    bandFont.setBold(true);
    const GridLook bandLook{QColor(58, 110, 165), Qt::white, bandFont};
    grid->setBands({{}, {QStringLiteral("Produção"), bandLook}, {QStringLiteral("Expedição"), bandLook}});
    grid->setColumns({column(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 80, 0),
                      column(QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição"), 300, 0),
                      column(QStringLiteral("DATA_PRODUCAO_ETIQUETA"), QStringLiteral("Data Etiqueta/Produção"), 140, 0),
                      column(QStringLiteral("QUANTIDADE_PRODUZIR"), QStringLiteral("Programada"), 100, 1),
                      column(QStringLiteral("QUANTIDADE_PRODUZIDA"), QStringLiteral("Produzida"), 100, 1),
                      column(QStringLiteral("SALDO_PRODUCAO"), QStringLiteral("Saldo"), 100, 1),
                      column(QStringLiteral("QUANTIDADE_PRODUZIDA"), QStringLiteral("Produzida"), 100, 2),
                      column(QStringLiteral("QUANTIDADE_EXPEDIDA"), QStringLiteral("Expedido"), 100, 2),
                      column(QStringLiteral("SALDO_EXPEDICAO"), QStringLiteral("Saldo"), 100, 2)});
    grid->setQuery(Q_ItensProduzidos);
    grid->setExportName(QStringLiteral("Ordem"));
    layout->addWidget(grid, 1);
    cxGrid5DBBandedTableView1 = grid;

    auto *bottom = new QWidget(page);
    bottom->setFixedHeight(20);
    layout->addWidget(bottom);
    return page;
}

QList<DataGrid *> TF_ConsultaEntradaProducaoDesossa::dateGrids() const
{
    return {cxGrid1DBBandedTableView1, cxGrid2DBTableView1, cxGrid3DBTableView1, cxGridDBTableView1};
}

void TF_ConsultaEntradaProducaoDesossa::FormShow(QObject *Sender)
{
    TF_Consult_Form5::FormShow(Sender);
    const QDate today = QDate::currentDate();
    dtDataInicial->setDate(today);
    dtDataFinal->setDate(today);
    Q_Empresa->open();
    DBLookupComboBox2->setKeyValue(EmpresaAtual());
    reloadLines();
    Q_LocalP->close();
    Q_LocalP->open();
    dbLookLocalP->setKeyValue(0);
    UsandoLocalProducao = ProducaoPorLocal();
    dbLookLocalP->setEnabled(UsandoLocalProducao);
    Panel2->setFixedHeight(UsandoLocalProducao ? FilterPanelWithSite : FilterPanelWithoutSite);
    {
        const QSignalBlocker quiet(pgCtrl); // not a tab change
        pgCtrl->setCurrentIndex(0);
    }
    b_imprime->setEnabled(false);
    b_rendimento->setEnabled(periodIsValid());
    runSearch();
}

bool TF_ConsultaEntradaProducaoDesossa::ProducaoPorLocal()
{
    try {
        Query query;
        query.setSql({QStringLiteral("select nvl(p.producao_por_local,0) producao_por_local"),
                      QStringLiteral("  from korax_pcp.parametros p"),
                      QStringLiteral(" where p.codigo_empresa = :codigo_empresa")});
        query.setParam(QStringLiteral("codigo_empresa"), DBLookupComboBox2->keyValue().toInt(),
                       Query::ParamType::Integer);
        query.open();
        return !query.isEmpty()
            && query.fieldByName(QStringLiteral("producao_por_local")).asInteger() == 1;
    } catch (...) {
        return false; // no site filter rather than no screen
    }
}

void TF_ConsultaEntradaProducaoDesossa::runSearch()
{
    B_Localiza->click();
}

void TF_ConsultaEntradaProducaoDesossa::bindFilters(Query &query, const QString &format)
{
    query.setParam(QStringLiteral("codigo_empresa"),
                   Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(), Query::ParamType::Float);
    query.setParam(QStringLiteral("data_inicial"), dtDataInicial->date(), Query::ParamType::Date);
    query.setParam(QStringLiteral("data_final"), dtDataFinal->date(), Query::ParamType::Date);
    query.setParam(QStringLiteral("ID_LOCAL_PRODUCAO"), dbLookLocalP->keyValue().toInt(), Query::ParamType::Integer);
    query.setParam(QStringLiteral("ID_LINHA_PRODUCAO"),
                   Q_Linha->fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value(), Query::ParamType::Float);
    query.setParam(QStringLiteral("CODIGO_FAMILIA"), double(NumEdit2->Value()), Query::ParamType::Float);
    query.setParam(QStringLiteral("formato"), format, Query::ParamType::Text);
}

void TF_ConsultaEntradaProducaoDesossa::B_LocalizaClick(QObject *Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    const QDate start = dtDataInicial->date();
    const QDate end = dtDataFinal->date();
    if (!start.isValid() || !end.isValid()) {
        showError(this, QStringLiteral("Data inicial e/ou final inválida !"));
        dtDataInicial->setFocus();
        throw Abort();
    }
    if (end < start) {
        showError(this, QStringLiteral("Data inicial não pode ser maior que a final !"));
        dtDataInicial->setFocus();
        throw Abort();
    }
    const QString format = cxRadioGroup1->itemIndex() == 0 ? QStringLiteral("A") : QStringLiteral("S");
    bool found = false;
    const int page = pgCtrl->currentIndex();
    if (page >= 0 && page <= 3) {
        DataGrid *grid = dateGrids().at(page);
        Query *screenQuery = std::array{Q_Entrada, Q_Producao, Q_Reprocesso, qryReimpressao}[size_t(page)];
        Query *printQuery = std::array<Query *, 4>{Q_Entrada_Impressao, Q_Producao_Impressao,
                                                   Q_Reprocesso_Impressao, nullptr}[size_t(page)];
        LimpaClausulaIn(0);
        QString remembered;
        for (int row : grid->selectedRows()) {
            const QVariant product = grid->value(row, QStringLiteral("CODIGO_PRODUTO"));
            remembered = product.toString();
            InsereClausulaIn(0, product);
        }
        if (page == 0) {
            Q_Entrada->close();
            Q_Entrada_Impressao->close();
            const QStringList statement = cbEntradaAnaliticaPeso->isChecked() ? Q_EntradaAnalitico->sql()
                                                                              : Q_EntradaAgrupado->sql();
            Q_Entrada->setSql(statement);
            Q_Entrada_Impressao->setSql(statement);
        } else {
            screenQuery->close();
        }
        bindFilters(*screenQuery, format);
        screenQuery->open();
        if (printQuery) {
            printQuery->close();
            bindFilters(*printQuery, format);
            // Bound as the screen query was a moment ago: it reads that run's rows.
            printQuery->openSharing(*screenQuery);
        }
        try {
            for (Query *q : {screenQuery, printQuery}) {
                if (q && !q->locate(QStringLiteral("codigo_produto"), remembered))
                    q->first();
            }
        } catch (...) {
            // A product that can't be found again leaves the queries on their first rows.
        }
        found = screenQuery->recordCount() > 0;
    }
    b_imprime->setEnabled(found);
    if (page >= 0 && page <= 3) {
        const QString tab = PrintRequest::tabs.at(page);
        dateGrids().at(page)->setExportName(
            GridExport::periodName(tab.left(1).toUpper() + tab.mid(1), start, end));
    }
    for (DataGrid *grid : dateGrids()) {
        const int data = grid->columnOf(QStringLiteral("DATA"));
        grid->setColumnVisible(data, false);
        grid->setGroupColumn(format == QLatin1String("A") ? data : -1);
        if (format == QLatin1String("A"))
            grid->expandAll();
    }
}

void TF_ConsultaEntradaProducaoDesossa::DBLookupComboBox2CloseUp(QObject *)
{
    reloadLines();
}

void TF_ConsultaEntradaProducaoDesossa::reloadLines()
{
    Q_Linha->close();
    Q_Linha->setParam(QStringLiteral("codigo_empresa"),
                      Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(), Query::ParamType::Float);
    Q_Linha->open();
    DBLookupComboBox1->setKeyValue(0);
}

void TF_ConsultaEntradaProducaoDesossa::dbLookLocalPCloseUp(QObject *)
{
    runSearch();
}

void TF_ConsultaEntradaProducaoDesossa::b_familiaClick(QObject *)
{
    NumEdit2->setFocus();
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql =
        QStringLiteral("SELECT codigo_familia \"Código\", descricao \"Descrição\",\n"
                       "       rendimento_total \"Rendimento %\", ativo\n"
                       "  FROM korax_pcp.familia");
    const std::optional<QStringList> chosen = F_PesquisaGlobal5Report->Open();
    if (!chosen || chosen->isEmpty())
        return;
    NumEdit2->setValue(QLocale().toDouble(chosen->first()));
    NumEdit2Exit(b_familia);
}

void TF_ConsultaEntradaProducaoDesossa::NumEdit2Exit(QObject *)
{
    const double code = double(NumEdit2->Value());
    if (code <= 0) {
        Label8->setText(QStringLiteral("<Todas>"));
        return;
    }
    Label8->setText(BuscaValor(QStringLiteral("KORAX_PCP.FAMILIA"), QStringLiteral("DESCRICAO"),
                               QStringLiteral("CODIGO_FAMILIA"), QString(),
                               QString::number(code, 'f', 0))
                        .toString());
}

void TF_ConsultaEntradaProducaoDesossa::dtDataFinalExit(QObject *)
{
    const QDate start = dtDataInicial->date();
    const QDate end = dtDataFinal->date();
    if (!start.isValid() || !end.isValid() || end < start) {
        showError(this, QStringLiteral("Preencha corretamente as datas!"));
        dtDataInicial->setFocus();
        return;
    }
    runSearch();
}

void TF_ConsultaEntradaProducaoDesossa::cxRadioGroup1Click(QObject *)
{
    const bool analytic = cxRadioGroup1->itemIndex() == 0;
    if (!analytic && cbEntradaAnaliticaPeso->isChecked())
        cbEntradaAnaliticaPeso->click(); // unchecking counts as a click: it searches too
    cbEntradaAnaliticaPeso->setEnabled(analytic);
    runSearch();
}

void TF_ConsultaEntradaProducaoDesossa::cbEntradaAnaliticaPesoClick(QObject *)
{
    runSearch();
}

void TF_ConsultaEntradaProducaoDesossa::pgCtrlChange(QObject *)
{
    runSearch();
}

void TF_ConsultaEntradaProducaoDesossa::NumEdit1Enter(QObject *)
{
    v_numEdit_vl_antigo = double(NumEdit1->Value());
}

void TF_ConsultaEntradaProducaoDesossa::NumEdit1KeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F3)
        SpeedButton6->click();
}

void TF_ConsultaEntradaProducaoDesossa::NumEdit1Exit(QObject *)
{
    const double number = double(NumEdit1->Value());
    if (NumEdit1->text() == QLatin1String("0,00") || number == v_numEdit_vl_antigo)
        return;
    Q_ItensProduzidos->close();
    const QString table = QStringLiteral("KORAX_PCP.TABELA_PCP");
    const QString key = QStringLiteral("ID_TABELA_PCP");
    if (BuscaValor(table, key, key, QString(), number).isNull()) {
        Label3->setText(QStringLiteral("<Nenhuma>"));
        return;
    }
    Label3->setText(BuscaValor(table, QStringLiteral("DESCRICAO"), key, QString(), number).toString());
    cxGrid5DBBandedTableView1->setExportName(QStringLiteral("Ordem_") + QString::number(number, 'f', 0));
    v_numEdit_vl_antigo = number;
    B_LocalizaClick(this);
    LimpaClausulaIn(0);
    Q_ItensProduzidos->setParam(QStringLiteral("sequencial"), number, Query::ParamType::Float);
    Q_ItensProduzidos->setParam(QStringLiteral("ID_LOCAL_PRODUCAO"), dbLookLocalP->keyValue().toInt(),
                                Query::ParamType::Integer);
    Q_ItensProduzidos->setParam(QStringLiteral("ID_LINHA_PRODUCAO"),
                                Q_Linha->fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value(),
                                Query::ParamType::Float);
    Q_ItensProduzidos->setParam(QStringLiteral("CODIGO_FAMILIA"), double(NumEdit2->Value()),
                                Query::ParamType::Float);
    Q_ItensProduzidos->open();
}

void TF_ConsultaEntradaProducaoDesossa::SpeedButton6Click(QObject *)
{
    NumEdit1->setFocus();
    OrderSearch::Filter filter;
    filter.startDate = dtDataInicial->text();
    filter.endDate = dtDataFinal->text();
    filter.company = Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
    filter.line = Q_Linha->fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asFloat();
    filter.family = double(NumEdit2->Value());
    const QVariant order = F_PesquisaGlobal5->Open(OrderSearch::statement(filter), 1, 2, 1, pgWordSearch, QString());
    if (order.isNull())
        return;
    NumEdit1->setValue(order.toDouble());
    NumEdit1Exit(SpeedButton6);
}

Report *TF_ConsultaEntradaProducaoDesossa::reportOfTab(int page) const
{
    const std::array reports{ReportEntrada.get(), ReportProducao.get(), ReportReprocesso.get(),
                             ReportReimpressao.get()};
    return page >= 0 && page < int(reports.size()) ? reports.at(size_t(page)) : nullptr;
}

void TF_ConsultaEntradaProducaoDesossa::b_imprimeClick(QObject *)
{
    Report *report = reportOfTab(pgCtrl->currentIndex());
    if (!report)
        return;
    {
        TF_Preview preview(this);
        preview.Execute(report);
    }
    // An order being keyed in is loaded now, as leaving its field would.
    if (NumEdit1->Value() != 0)
        NumEdit1Exit(b_imprime);
}

bool TF_ConsultaEntradaProducaoDesossa::periodIsValid() const
{
    const QDate start = dtDataInicial->date();
    const QDate end = dtDataFinal->date();
    return start.isValid() && end.isValid() && start <= end;
}

std::unique_ptr<TF_RendimentoDesossa> TF_ConsultaEntradaProducaoDesossa::yieldWindow()
{
    TF_RendimentoDesossa::Subject subject;
    subject.filters.company = Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
    subject.filters.line = Q_Linha->fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asFloat();
    subject.filters.site = dbLookLocalP->keyValue().toInt();
    subject.filters.start = dtDataInicial->date();
    subject.filters.end = dtDataFinal->date();
    subject.company = DBLookupComboBox2->currentText();
    subject.line = DBLookupComboBox1->currentText();
    subject.site = dbLookLocalP->currentText();
    auto window = std::make_unique<TF_RendimentoDesossa>(subject, this);
    window->Fill();
    return window;
}

void TF_ConsultaEntradaProducaoDesossa::b_rendimentoClick(QObject *)
{
    if (!periodIsValid())
        return;
    // Filled before it shows, so that a failure leaves no empty window behind.
    TF_RendimentoDesossa *window = yieldWindow().release();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void TF_ConsultaEntradaProducaoDesossa::fillReportLabels(Report &report, const QString &userLabel,
                                                         const QString &lineLabel,
                                                         const QString &familyLabel,
                                                         const QString &dateGroup)
{
    report.element(userLabel)->setText(QStringLiteral("Usuário: ") + UsuarioAtual());
    report.element(lineLabel)->setText(QStringLiteral("Linha de Produção: ")
                                       + Q_Linha->fieldByName(QStringLiteral("descricao")).asString());
    report.element(familyLabel)->setText(QStringLiteral("Família: ") + Label8->text());
    ReportGroup *date = report.group(dateGroup);
    date->header().setVisible(cxRadioGroup1->itemIndex() == 0);
    date->footer().setVisible(date->header().isVisible());
}

void TF_ConsultaEntradaProducaoDesossa::ReportEntradaBeforePrint(QObject *)
{
    fillReportLabels(*ReportEntrada, QStringLiteral("ppNomeUsuario"), QStringLiteral("ppLinhaProducao"),
                     QStringLiteral("ppFamilia"), QStringLiteral("ppGroup7"));
}

void TF_ConsultaEntradaProducaoDesossa::ReportProducaoBeforePrint(QObject *)
{
    fillReportLabels(*ReportProducao, QStringLiteral("ppNomeUsuario1"), QStringLiteral("ppLabel51"),
                     QStringLiteral("ppLabel54"), QStringLiteral("ppGroup8"));
}

void TF_ConsultaEntradaProducaoDesossa::ReportReprocessoBeforePrint(QObject *)
{
    fillReportLabels(*ReportReprocesso, QStringLiteral("ppNomeUsuario2"), QStringLiteral("ppLabel56"),
                     QStringLiteral("ppLabel58"), QStringLiteral("ppGroup9"));
}

void TF_ConsultaEntradaProducaoDesossa::ReportReimpressaoBeforePrint(QObject *)
{
    fillReportLabels(*ReportReimpressao, QStringLiteral("ppLabel43"), QStringLiteral("ppLabel59"),
                     QStringLiteral("ppLabel60"), QStringLiteral("ppGroup10"));
}

void TF_ConsultaEntradaProducaoDesossa::showSiteHeader(Report &report, const QString &header,
                                                       const Query &query)
{
    report.band(header)->setVisible(query.param(QStringLiteral("ID_LOCAL_PRODUCAO")).toInt() != 0);
}

void TF_ConsultaEntradaProducaoDesossa::ppGHEntradaDesossaLocalBeforePrint(QObject *)
{
    showSiteHeader(*ReportEntrada, QStringLiteral("ppGHEntradaDesossaLocal"), *Q_Entrada_Impressao);
}

void TF_ConsultaEntradaProducaoDesossa::ppGHProducaoBeforePrint(QObject *)
{
    showSiteHeader(*ReportProducao, QStringLiteral("ppGHProducao"), *Q_Producao_Impressao);
}

void TF_ConsultaEntradaProducaoDesossa::ppGHReprocessoBeforePrint(QObject *)
{
    showSiteHeader(*ReportReprocesso, QStringLiteral("ppGHReprocesso"), *Q_Reprocesso_Impressao);
}

void TF_ConsultaEntradaProducaoDesossa::ppGHReimpressaoBeforePrint(QObject *)
{
    showSiteHeader(*ReportReimpressao, QStringLiteral("ppGHReimpressao"), *qryReimpressao);
}

void TF_ConsultaEntradaProducaoDesossa::applyPrintFilters(const PrintRequest &request)
{
    const auto choose = [](LookupCombo *combo, double key, const QString &what) {
        combo->setKeyValue(key);
        if (combo->currentIndex() < 0)
            throw Error(QStringLiteral("%1 %2 não encontrado entre os que o usuário pode consultar.")
                            .arg(what, QString::number(key, 'f', 0)));
    };
    if (request.company) {
        choose(DBLookupComboBox2, *request.company, QStringLiteral("Empresa"));
        reloadLines();
    }
    if (request.line)
        choose(DBLookupComboBox1, *request.line, QStringLiteral("Linha de produção"));
    if (request.family) {
        NumEdit2->setValue(*request.family);
        NumEdit2Exit(this);
        if (*request.family > 0 && Label8->text().isEmpty())
            throw Error(QStringLiteral("Família %1 não encontrada.")
                            .arg(QString::number(*request.family, 'f', 0)));
    }
    if (request.site && *request.site != 0) {
        if (!UsandoLocalProducao)
            throw Error(QStringLiteral("A empresa não registra a produção por local: não use --site."));
        choose(dbLookLocalP, *request.site, QStringLiteral("Local de produção"));
    }
    if (request.from)
        dtDataInicial->setDate(*request.from);
    if (request.to)
        dtDataFinal->setDate(*request.to);
    if (dtDataFinal->date() < dtDataInicial->date())
        throw Error(QStringLiteral("Data inicial não pode ser maior que a final !"));
    if (!request.format.isEmpty())
        cxRadioGroup1->setItemIndex(request.format == QLatin1String("A") ? 0 : 1);
    cbEntradaAnaliticaPeso->setEnabled(cxRadioGroup1->itemIndex() == 0);
    cbEntradaAnaliticaPeso->setChecked(request.detail);
    const QSignalBlocker quiet(pgCtrl);
    pgCtrl->setCurrentIndex(request.tab);
}

void TF_ConsultaEntradaProducaoDesossa::searchForRequest(const PrintRequest &request)
{
    FormShow(this);
    applyPrintFilters(request);
    B_LocalizaClick(this);
    if (!b_imprime->isEnabled())
        throw Error(QStringLiteral("Nenhum registro encontrado para os filtros informados: nada foi gravado."));
}

void TF_ConsultaEntradaProducaoDesossa::ExportToFile(const PrintRequest &request)
{
    searchForRequest(request);
    const DataGrid &grid = *dateGrids().at(request.tab);
    if (!request.csv.isEmpty())
        GridExport::write(grid, request.csv, GridExport::Format::Csv);
    else
        GridExport::write(grid, request.xlsx, GridExport::Format::Xlsx);
}

void TF_ConsultaEntradaProducaoDesossa::PrintToPdf(const PrintRequest &request)
{
    if (request.yield) {
        // The yield window runs its own statements over the screen's filters.
        FormShow(this);
        applyPrintFilters(request);
        const std::unique_ptr<TF_RendimentoDesossa> window = yieldWindow();
        if (!window->b_imprime->isEnabled())
            throw Error(QStringLiteral("Nenhum registro encontrado para os filtros informados: nada foi gravado."));
        window->PrintToPdf(request.pdf);
        return;
    }
    searchForRequest(request);
    ReportPrinting::writePdf(*reportOfTab(request.tab), request.pdf);
}
