/*
 * Creates the deboning screen's queries, widgets and reports and stores a pointer to each in the
 * screen's own fields, where the screen and DeboningScreenRequest reach them. The queries come
 * first, because the lookup combos, the grids and the report pipelines are each handed a query
 * pointer as they are made. The filter panel is placed by pixel rows, while the tabs fill the
 * remaining height through layouts. A layout object lives only for the one build call and keeps
 * nothing but a reference to the screen.
 */
#include "DeboningScreenLayout.h"

#include "DataGrid.h"
#include "DateEdit.h"
#include "DisplayFormats.h"
#include "LookupCombo.h"
#include "PageControl.h"
#include "Query.h"
#include "QueryPipeline.h"
#include "RadioGroup.h"
#include "Report.h"
#include "ReportEntradaTemplate.h"
#include "ReportProducaoTemplate.h"
#include "ReportReprocessoTemplate.h"
#include "Statements.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"
#include "TNumEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Six rows fit here: the last starts at 4 + 5 × 26 = 134, ends at 155 and leaves 4 pixels below.
// Adding a row means adding one RowPitch.
constexpr int FilterPanelWithSite = 159;
// Cuts the panel between the fifth row, which ends at 4 + 4 × 26 + 21 = 129, and the site's row,
// which starts at 134. This works only while the site stays in the last row.
constexpr int FilterPanelWithoutSite = 131;
// Controls are 21 pixels high, so this leaves a gap of 5 between rows.
constexpr int RowPitch = 26;

// The text is aligned to the right edge at 8 + 112 = 120, which leaves 8 pixels before the fields
// at 128. Rows count from 0, so row 3 starts at 4 + 3 × 26 = 82.
QLabel *caption(const QString &text, int row, QWidget *panel)
{
    auto *label = new QLabel(text, panel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(8, 4 + row * RowPitch, 112, 21);
    return label;
}

// Uses the same vertical formula and height as caption, so a field lines up with its caption when
// both get the same row number. A change to one formula must be made in the other.
void place(QWidget *widget, int row, int x, int width)
{
    widget->setGeometry(x, 4 + row * RowPitch, width, 21);
}

// For the labels that show what a typed number stands for. The initial text is what shows before
// anything is looked up, and the QLabel selector limits the style to labels.
QLabel *boldNavyLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; }"));
    return label;
}

// `band` is an index into the list given to setBands, so reordering the bands means renumbering
// the columns. Grids without bands leave it at -1. Headers are centred whatever the data's
// alignment.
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

// The screen must already have a QVBoxLayout as its layout: the cast is unchecked and the result
// is used at once. Meant to run once per screen, since a second call would add another panel and
// another set of tabs.
void DeboningScreenLayout::build(TF_ConsultaEntradaProducaoDesossa &screen)
{
    DeboningScreenLayout layout(screen);
    layout.createQueries();

    auto *body = static_cast<QVBoxLayout *>(screen.layout());
    screen.Panel2 = layout.filterPanel();
    body->addWidget(screen.Panel2);

    PageControl *tabs = screen.pgCtrl = new PageControl(&screen);
    tabs->setObjectName(QStringLiteral("pgCtrl"));
    tabs->addTab(layout.entryTab(), tr("Entrada"));
    // The three grids have the same columns and differ only in their query and in the caption of
    // QUANTIDADE.
    screen.cxGrid2DBTableView1 = layout.productionGrid(QStringLiteral("cxGrid2DBTableView1"),
                                                       screen.Q_Producao, tr("Caixas"));
    screen.cxGrid3DBTableView1 = layout.productionGrid(QStringLiteral("cxGrid3DBTableView1"),
                                                       screen.Q_Reprocesso, tr("Quantidade"));
    screen.cxGridDBTableView1 = layout.productionGrid(QStringLiteral("cxGridDBTableView1"),
                                                      screen.qryReimpressao, tr("Quantidade"));
    // The order of the addTab calls fixes the tab numbers: Entrada is 0, Produção 1, Reprocesso 2,
    // Reimpressão 3 and Ordens de Produção 4. DeboningScreenRequest selects a tab by such an
    // index, so a new tab placed in between shifts the later ones.
    tabs->addTab(screen.cxGrid2DBTableView1, tr("Produção"));
    tabs->addTab(screen.cxGrid3DBTableView1, tr("Reprocesso"));
    tabs->addTab(screen.cxGridDBTableView1, tr("Reimpressão"));
    tabs->addTab(layout.orderTab(), tr("Ordens de Produção"));
    for (int i = 0; i < tabs->count(); ++i)
        tabs->widget(i)->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
    // The stretch of 1 gives the tabs all the spare height; the filter panel has a fixed height.
    body->addWidget(tabs, 1);

    layout.createReports();
}

// Static, so the height can be asked for after build has finished and its layout object is gone.
int DeboningScreenLayout::filterPanelHeight(bool withSite)
{
    return withSite ? FilterPanelWithSite : FilterPanelWithoutSite;
}

DeboningScreenLayout::DeboningScreenLayout(TF_ConsultaEntradaProducaoDesossa &screen)
    : m_screen(screen)
{
}

// Gives each query its name, its statement and its formatting hook, without opening any. Where the
// grid and the report have separate queries, as Q_Producao and Q_Producao_Impressao, both start
// from the same statement but hold their own results, so printing need not disturb the rows on
// display.
void DeboningScreenLayout::createQueries()
{
    TF_ConsultaEntradaProducaoDesossa &s = m_screen;
    s.Q_Empresa = query(QStringLiteral("Q_Empresa"), QStringLiteral("Q_Empresa"));
    s.Q_Linha = query(QStringLiteral("Q_Linha"), QStringLiteral("Q_Linha"));
    s.Q_LocalP = query(QStringLiteral("Q_LocalP"), QStringLiteral("Q_LocalP"));
    s.Q_EntradaAnalitico = query(QStringLiteral("Q_EntradaAnalitico"), QStringLiteral("Q_EntradaAnalitico"));
    s.Q_EntradaAgrupado = query(QStringLiteral("Q_EntradaAgrupado"), QStringLiteral("Q_EntradaAgrupado"));
    // Starts on the grouped statement, in step with the Sintético choice that filterPanel sets at
    // first.
    s.Q_Entrada = query(QStringLiteral("Q_Entrada"), QStringLiteral("Q_EntradaAgrupado"));
    s.Q_Entrada_Impressao = query(QStringLiteral("Q_Entrada_Impressao"), QStringLiteral("Q_EntradaAgrupado"));
    s.Q_Producao = query(QStringLiteral("Q_Producao"), QStringLiteral("Q_Producao"));
    s.Q_Producao_Impressao = query(QStringLiteral("Q_Producao_Impressao"), QStringLiteral("Q_Producao"));
    s.Q_Reprocesso = query(QStringLiteral("Q_Reprocesso"), QStringLiteral("Q_Reprocesso"));
    s.Q_Reprocesso_Impressao = query(QStringLiteral("Q_Reprocesso_Impressao"), QStringLiteral("Q_Reprocesso"));
    s.qryReimpressao = query(QStringLiteral("qryReimpressao"), QStringLiteral("qryReimpressao"));
    s.Q_ItensProduzidos = query(QStringLiteral("Q_ItensProduzidos"), QStringLiteral("Q_ItensProduzidos"));
    // Builds a hook for one kind of format. The inner lambda copies `kind`, because it runs long
    // after this call has returned and a reference would dangle.
    const auto formats = [](DisplayFormats::Kind kind) {
        return [kind](Query &q) { DisplayFormats::apply(q, kind); };
    };
    for (Query *q : {s.Q_EntradaAnalitico, s.Q_EntradaAgrupado, s.Q_Entrada, s.Q_Entrada_Impressao})
        q->afterOpen = formats(DisplayFormats::Kind::Entrada);
    for (Query *q : {s.Q_Producao, s.Q_Producao_Impressao})
        q->afterOpen = formats(DisplayFormats::Kind::Producao);
    // The reprint query shares the reprocessing formats, as its grid shows the same fields.
    for (Query *q : {s.Q_Reprocesso, s.Q_Reprocesso_Impressao, s.qryReimpressao})
        q->afterOpen = formats(DisplayFormats::Kind::Reprocesso);
    s.Q_ItensProduzidos->afterOpen = formats(DisplayFormats::Kind::ItensProduzidos);
}

// The screen is the parent and so deletes the query. `name` identifies the object, while
// `statement` is the key of its SQL text; the two differ where several queries share one text.
Query *DeboningScreenLayout::query(const QString &name, const QString &statement)
{
    auto *q = new Query(&m_screen);
    q->setObjectName(name);
    q->setSql(Statements::lines(statement));
    return q;
}

// Builds the rows from top to bottom, and Qt's default tab order follows that creation order, so
// moving a block also changes how the keyboard walks through the fields. The controls are children
// of the panel, which deletes them.
QWidget *DeboningScreenLayout::filterPanel()
{
    auto *panel = new QWidget(&m_screen);
    panel->setObjectName(QStringLiteral("Panel2"));
    // Starts with room for the site's row; filterPanelHeight gives the smaller height for a
    // company without sites.
    panel->setFixedHeight(FilterPanelWithSite);
    constexpr int field = 128;

    caption(tr("Empresa"), 0, panel);
    m_screen.DBLookupComboBox2 = new LookupCombo(panel);
    m_screen.DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    // The first field name is the key, the second the text shown. DeboningScreenRequest chooses
    // entries by that key, so it must remain the code and not the name.
    m_screen.DBLookupComboBox2->setListSource(m_screen.Q_Empresa, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
    place(m_screen.DBLookupComboBox2, 0, field, 456);

    caption(tr("Linha de Produção"), 1, panel);
    m_screen.DBLookupComboBox1 = new LookupCombo(panel);
    m_screen.DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    m_screen.DBLookupComboBox1->setListSource(m_screen.Q_Linha, QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("DESCRICAO"));
    place(m_screen.DBLookupComboBox1, 1, field, 456);

    caption(tr("Família"), 2, panel);
    m_screen.NumEdit2 = new TNumEdit(panel);
    m_screen.NumEdit2->setObjectName(QStringLiteral("NumEdit2"));
    m_screen.NumEdit2->setAlignment(TNumEdit::TAlignment::Right);
    m_screen.NumEdit2->setDecimals(0);
    // The number is a code, not an amount, so 1234 shows without a thousands separator.
    m_screen.NumEdit2->setShowSeparator(false);
    place(m_screen.NumEdit2, 2, field, 80);
    m_screen.b_familia = new QToolButton(panel);
    m_screen.b_familia->setObjectName(QStringLiteral("b_familia"));
    m_screen.b_familia->setAutoRaise(true);
    // Without focus, a click on the button leaves the keyboard focus where it was, and the Tab key
    // skips it.
    m_screen.b_familia->setFocusPolicy(Qt::NoFocus);
    m_screen.b_familia->setIcon(m_screen.style()->standardIcon(QStyle::SP_FileDialogContentsView));
    place(m_screen.b_familia, 2, field + 84, 24);
    m_screen.Label8 = boldNavyLabel(QStringLiteral("Label8"), tr("<Todas>"), panel);
    // Starts 4 pixels after the button, at 128 + 112 = 240, and ends at 584, the right edge of the
    // combos (128 + 456). DeboningScreenRequest takes an empty text here, after a code is entered,
    // to mean that the family was not found.
    place(m_screen.Label8, 2, field + 112, 344);

    caption(tr("Período"), 3, panel);
    m_screen.dtDataInicial = new DateEdit(panel);
    m_screen.dtDataInicial->setObjectName(QStringLiteral("dtDataInicial"));
    place(m_screen.dtDataInicial, 3, field, 126);
    m_screen.dtDataFinal = new DateEdit(panel);
    m_screen.dtDataFinal->setObjectName(QStringLiteral("dtDataFinal"));
    // The two dates with a gap of 6 make 126 + 6 + 126 = 258, the width of the radio group below.
    place(m_screen.dtDataFinal, 3, field + 132, 126);

    caption(tr("Formato"), 4, panel);
    m_screen.cxRadioGroup1 = new RadioGroup({tr("Analítico"), tr("Sintético")}, 2, panel);
    m_screen.cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    // Index 0 is Analítico and 1 is Sintético; DeboningScreenRequest relies on these positions.
    m_screen.cxRadioGroup1->setItemIndex(1);
    place(m_screen.cxRadioGroup1, 4, field, 258);

    // Must remain the last row, since the panel is shortened from the bottom to leave it out.
    caption(tr("Local de Produção"), 5, panel);
    m_screen.dbLookLocalP = new LookupCombo(panel);
    m_screen.dbLookLocalP->setObjectName(QStringLiteral("dbLookLocalP"));
    m_screen.dbLookLocalP->setListSource(m_screen.Q_LocalP, QStringLiteral("ID_LOCAL_PRODUCAO"), QStringLiteral("DESCRICAO"));
    place(m_screen.dbLookLocalP, 5, field, 456);

    return panel;
}

// A strip of fixed height with the detail check box, over a grid that takes the rest. Q_Entrada
// must exist by now.
QWidget *DeboningScreenLayout::entryTab()
{
    auto *page = new QWidget(&m_screen);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *strip = new QWidget(page);
    strip->setObjectName(QStringLiteral("pnlEntrada"));
    strip->setFixedHeight(23);
    m_screen.cbEntradaAnaliticaPeso = new QCheckBox(tr("Detalhar Peso à Peso"), strip);
    m_screen.cbEntradaAnaliticaPeso->setObjectName(QStringLiteral("cbEntradaAnaliticaPeso"));
    m_screen.cbEntradaAnaliticaPeso->move(6, 3);
    layout->addWidget(strip);

    auto *grid = new DataGrid(page);
    grid->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Bands 0 and 3 have no title; 1 and 2 tell apart the two sets of tares, whose columns have
    // the same captions, Gancheira and Carretilha.
    grid->setBands({{}, {tr("Tara Pesagem"), {}}, {tr("Tara Produto"), {}}, {}});
    grid->setColumns({column(QStringLiteral("DATA"), tr("Data"), 80, 0),
                      column(QStringLiteral("CODIGO_PRODUTO"), tr("Produto"), 70, 0),
                      column(QStringLiteral("DESCRICAO_PRODUTO"), tr("Descrição"), 260, 0),
                      column(QStringLiteral("PESO"), tr("Peso"), 90, 0),
                      column(QStringLiteral("QUANTIDADE"), tr("Quantidade"), 80, 0),
                      column(QStringLiteral("MEDIA"), tr("Média"), 80, 0),
                      column(QStringLiteral("TARA_GANCHEIRA"), tr("Gancheira"), 75, 1),
                      column(QStringLiteral("TARA_CARRETILHA"), tr("Carretilha"), 75, 1),
                      column(QStringLiteral("TARA_BALANCIM"), tr("Balancim"), 75, 1),
                      column(QStringLiteral("TARA_GANCHEIRA_PRODUTO"), tr("Gancheira"), 75, 2),
                      column(QStringLiteral("TARA_CARRETILHA_PRODUTO"), tr("Carretilha"), 75, 2),
                      column(QStringLiteral("USUARIO"), tr("Usuário"), 100, 3)});
    grid->setQuery(m_screen.Q_Entrada);
    // Follows setColumns because columnOf finds a field's position among the columns. MEDIA gets
    // no sum, since averages do not add up: 100 in 4 pieces and 30 in 1 average 25 and 30, yet
    // together 26, not 55.
    grid->setFooterSums({{grid->columnOf(QStringLiteral("PESO")), QStringLiteral("##,###,##0.000")},
                         {grid->columnOf(QStringLiteral("QUANTIDADE")), QStringLiteral("0")}});
    layout->addWidget(grid, 1);
    m_screen.cxGrid1DBBandedTableView1 = grid;
    return page;
}

// Shared by the production, reprocessing and reprint tabs, so a column added here appears in all
// three, and each of their queries must supply its field.
DataGrid *DeboningScreenLayout::productionGrid(const QString &name, Query *source,
                                                            const QString &boxesCaption)
{
    auto *grid = new DataGrid(&m_screen);
    grid->setObjectName(name);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setColumns({column(QStringLiteral("DATA"), tr("Data"), 80),
                      column(QStringLiteral("CODIGO_PRODUTO"), tr("Produto"), 80),
                      column(QStringLiteral("DESCRICAO_PRODUTO"), tr("Descrição"), 340),
                      column(QStringLiteral("QUANTIDADE"), boxesCaption, 90),
                      column(QStringLiteral("QUANTIDADE_PECA"), tr("Peças"), 90),
                      column(QStringLiteral("PESO"), tr("Peso"), 110),
                      column(QStringLiteral("MEDIA"), tr("Média"), 90),
                      column(QStringLiteral("TARA_MEDIA"), tr("Tara"), 90)});
    grid->setQuery(source);
    // Only quantities and weight are summed; MEDIA and TARA_MEDIA are means, whose sum would say
    // nothing.
    grid->setFooterSums({{grid->columnOf(QStringLiteral("QUANTIDADE")), QStringLiteral("0")},
                         {grid->columnOf(QStringLiteral("QUANTIDADE_PECA")), QStringLiteral("0")},
                         {grid->columnOf(QStringLiteral("PESO")), QStringLiteral("##,###,##0.000")}});
    return grid;
}

// Has its own order number field above the grid.
QWidget *DeboningScreenLayout::orderTab()
{
    auto *page = new QWidget(&m_screen);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *strip = new QWidget(page);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setFixedHeight(41);
    // Laid out in a row, so that the caption takes the room its font needs.
    auto *row = new QHBoxLayout(strip);
    // Margins of 9 above and below leave 41 - 18 = 23 pixels, exactly the button's height.
    row->setContentsMargins(8, 9, 8, 9);
    row->setSpacing(4);
    row->addWidget(new QLabel(tr("Número da Ordem de Produção:"), strip));
    m_screen.NumEdit1 = new TNumEdit(strip);
    m_screen.NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    m_screen.NumEdit1->setAlignment(TNumEdit::TAlignment::Right);
    m_screen.NumEdit1->setDecimals(0);
    m_screen.NumEdit1->setShowSeparator(true);
    m_screen.NumEdit1->setFixedSize(100, 21);
    row->addWidget(m_screen.NumEdit1);
    m_screen.SpeedButton6 = new QToolButton(strip);
    m_screen.SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    m_screen.SpeedButton6->setAutoRaise(true);
    m_screen.SpeedButton6->setFocusPolicy(Qt::NoFocus);
    m_screen.SpeedButton6->setIcon(m_screen.style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_screen.SpeedButton6->setFixedSize(24, 23);
    row->addWidget(m_screen.SpeedButton6);
    m_screen.Label3 = boldNavyLabel(QStringLiteral("Label3"), tr("<Nenhuma>"), strip);
    // The stretch gives the label the spare width and keeps the controls before it packed to the
    // left.
    row->addWidget(m_screen.Label3, 1);
    layout->addWidget(strip);

    auto *grid = new DataGrid(page);
    grid->setObjectName(QStringLiteral("cxGrid5DBBandedTableView1"));
    QFont bandFont(QStringLiteral("Tahoma"));
    bandFont.setPixelSize(13);
    bandFont.setBold(true);
    const GridLook bandLook{QColor(58, 110, 165), Qt::white, bandFont};
    // Both titled bands share one look; the first, over the product's columns, keeps the default.
    grid->setBands({{}, {tr("Produção"), bandLook}, {tr("Expedição"), bandLook}});
    // QUANTIDADE_PRODUZIDA appears twice, under Produção and under Expedição, so that each balance
    // stands beside its own figures. A field name therefore does not identify a single column in
    // this grid.
    grid->setColumns({column(QStringLiteral("CODIGO_PRODUTO"), tr("Produto"), 80, 0),
                      // 280 rather than 300: with the dates' title at its bold width, the last
                      // "Saldo" then shows whole at the screen's first size.
                      column(QStringLiteral("DESCRICAO_PRODUTO"), tr("Descrição"),
                             280, 0),
                      column(QStringLiteral("DATA_PRODUCAO_ETIQUETA"), tr("Data Etiqueta/Produção"), 140, 0),
                      column(QStringLiteral("QUANTIDADE_PRODUZIR"), tr("Programada"), 100, 1),
                      column(QStringLiteral("QUANTIDADE_PRODUZIDA"), tr("Produzida"), 100, 1),
                      column(QStringLiteral("SALDO_PRODUCAO"), tr("Saldo"), 100, 1),
                      column(QStringLiteral("QUANTIDADE_PRODUZIDA"), tr("Produzida"), 100, 2),
                      column(QStringLiteral("QUANTIDADE_EXPEDIDA"), tr("Expedido"), 100, 2),
                      column(QStringLiteral("SALDO_EXPEDICAO"), tr("Saldo"), 100, 2)});
    grid->setQuery(m_screen.Q_ItensProduzidos);
    grid->setExportName(tr("Ordem"));
    layout->addWidget(grid, 1);
    m_screen.cxGrid5DBBandedTableView1 = grid;

    // An empty strip that keeps 20 pixels free under the grid.
    auto *bottom = new QWidget(page);
    bottom->setFixedHeight(20);
    layout->addWidget(bottom);
    return page;
}

// Chains query, pipeline and report. Each report gets a bare pointer to a pipeline that the screen
// owns, so a pipeline must not be replaced without rebuilding its report.
void DeboningScreenLayout::createReports()
{
    TF_ConsultaEntradaProducaoDesossa &s = m_screen;
    s.BDE_Entrada = std::make_unique<QueryPipeline>(s.Q_Entrada_Impressao);
    s.BDE_Producao = std::make_unique<QueryPipeline>(s.Q_Producao_Impressao);
    s.BDE_Reprocesso = std::make_unique<QueryPipeline>(s.Q_Reprocesso_Impressao);
    // Reprints have no separate printing query: this report reads the same query as the grid on
    // its tab.
    s.BDE_Reimpressao = std::make_unique<QueryPipeline>(s.qryReimpressao);
    s.ReportEntrada = std::make_unique<Report>(s.BDE_Entrada.get());
    s.ReportProducao = std::make_unique<Report>(s.BDE_Producao.get());
    s.ReportReprocesso = std::make_unique<Report>(s.BDE_Reprocesso.get());
    s.ReportReimpressao = std::make_unique<Report>(s.BDE_Reimpressao.get());
    ReportEntradaTemplate::build(*s.ReportEntrada);
    ReportProducaoTemplate::build(*s.ReportProducao);
    ReportReprocessoTemplate::buildReprocesso(*s.ReportReprocesso);
    ReportReprocessoTemplate::buildReimpressao(*s.ReportReimpressao);
}
