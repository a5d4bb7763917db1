/*
 * A window that sets deboning entry against production for one company, line, site and period, as
 * a chart with a grid and as a comparison by product with the previous period. The constructor
 * builds the widgets, the in-memory queries and two chained reports, but leaves them empty; Fill
 * must run before anything is shown or printed. Fill computes m_yield once and derives from it the
 * spans of the chart, the rows of the grid and, on demand, the rows by product. The chart waits in
 * m_chart until the window is visible. Both reports read the same queries as the grids and receive
 * their labels just before they print.
 */
#include "TF_RendimentoDesossa.h"

#include "Application.h"
#include "DataGrid.h"
#include "DateFormat.h"
#include "DeboningReportTemplate.h"
#include "GridExport.h"
#include "Helpers.h"
#include "Query.h"
#include "QueryPipeline.h"
#include "Report.h"
#include "ReportPrinting.h"
#include "ReportRendimentoCorteTemplate.h"
#include "ReportRendimentoTemplate.h"
#include "TF_Preview.h"
#include "YieldChart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Display masks: three decimals for weights, none for counts, two for percentages.
const QString Weight = QStringLiteral("##,###,##0.000");
const QString Count = QStringLiteral("##,###,##0");
const QString Percent = QStringLiteral("##,###,##0.00");

// The order is a contract: fillRows appends its values in this order and the constructor picks
// grid columns by position, so a field added or moved here must be moved in both.
const QStringList Fields{QStringLiteral("DATA"),
                         QStringLiteral("DATA_FINAL"),
                         QStringLiteral("ENTRADA_PESO"),
                         QStringLiteral("ENTRADA_QUANTIDADE"),
                         QStringLiteral("PRODUCAO_PESO"),
                         QStringLiteral("PRODUCAO_QUANTIDADE"),
                         QStringLiteral("REPROCESSO_PESO"),
                         QStringLiteral("REPROCESSO_QUANTIDADE"),
                         QStringLiteral("RENDIMENTO"),
                         QStringLiteral("DIFERENCA"),
                         QStringLiteral("P_EMPRESA"),
                         QStringLiteral("P_PERIODO"),
                         QStringLiteral("DIAS")};
// The grid's figures, from entry weight to difference.
const QStringList FigureFields = Fields.mid(2, 8);

// Same contract as Fields, with fillCuts as the writer and buildCuts as the reader. The figures
// taken below are positions 4 to 10, PESO to VARIACAO, so an insertion before or among them
// changes that slice.
const QStringList CutFields{QStringLiteral("CODIGO_FAMILIA"),
                            QStringLiteral("DESCRICAO_FAMILIA"),
                            QStringLiteral("CODIGO_PRODUTO"),
                            QStringLiteral("DESCRICAO_PRODUTO"),
                            QStringLiteral("PESO"),
                            QStringLiteral("RENDIMENTO"),
                            QStringLiteral("PARTICIPACAO"),
                            QStringLiteral("PESO_ANTERIOR"),
                            QStringLiteral("RENDIMENTO_ANTERIOR"),
                            QStringLiteral("PARTICIPACAO_ANTERIOR"),
                            QStringLiteral("VARIACAO"),
                            QStringLiteral("P_EMPRESA"),
                            QStringLiteral("P_PERIODO")};
const QStringList CutFigureFields = CutFields.mid(4, 7);

// A missing value becomes a null that still has the type double, so the field stays numeric and an
// absent yield is not mistaken for a yield of zero.
QVariant number(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

// `band` is a position in the band list handed to newGrid together with the columns, counted from
// 0.
GridColumn column(const QString &field, const QString &caption, int width, int band)
{
    GridColumn c;
    c.fieldName = field;
    c.caption = caption;
    c.width = width;
    c.band = band;
    c.headerAlignment = Qt::AlignCenter;
    return c;
}

// The parent owns the grid. The query is only attached here; its rows arrive later, through
// openRows.
DataGrid *newGrid(QWidget *parent, const QString &name, Query *query,
                  const QList<GridBand> &bands, const QList<GridColumn> &columns)
{
    auto *grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setBands(bands);
    grid->setColumns(columns);
    grid->setQuery(query);
    return grid;
}

QString periodText(const DeboningYield::Filters &filters)
{
    return DeboningReportTemplate::periodText(filters.start, filters.end);
}

} // namespace

// Builds everything but reads no data. The subject is copied into m_subject, and its filters serve
// every later step, so one window keeps to one period.
TF_RendimentoDesossa::TF_RendimentoDesossa(const Subject &subject, QWidget *parent)
    : TF_Single_Form5(parent)
    , m_subject(subject)
{
    setObjectName(QStringLiteral("F_RendimentoDesossa"));
    setWindowTitle(tr("Rendimento da Desossa"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip(tr("Fechar a janela"));
    b_imprime = addSpeedButton(
        QStringLiteral("b_imprime"), tr("&Imprime"),
        tr("Imprimir o rendimento do período"),
        QIcon::fromTheme(QStringLiteral("document-print"),
                         style()->standardIcon(QStyle::SP_DialogSaveButton)));
    // Stays off until Fill finds at least one span to print.
    b_imprime->setEnabled(false);
    b_dias = addSpeedButton(QStringLiteral("b_dias"), tr("&Dias"),
                            tr("Uma linha por dia na grade, em vez de uma por "
                                           "semana ou por mês"),
                            QIcon::fromTheme(QStringLiteral("view-list-details"),
                                             style()->standardIcon(
                                                 QStyle::SP_FileDialogDetailedView)));
    b_dias->setCheckable(true);
    b_dias->setEnabled(false);
    // Toggling refills the grid only. The chart keeps the grouping chosen by Fill.
    connect(b_dias, &QToolButton::toggled, this,
            Application::instance().guard(this, [this] { fillRows(); }));

    // The cast is unchecked: it relies on the base form having installed a vertical box layout.
    auto *body = static_cast<QVBoxLayout *>(layout());
    auto *heading = new QWidget(this);
    heading->setObjectName(QStringLiteral("Panel1"));
    auto *lines = new QVBoxLayout(heading);
    lines->setContentsMargins(8, 6, 8, 6);
    lines->setSpacing(2);
    L_Filtros = new QLabel(tr("Empresa: %1    Linha de Produção: %2    "
                                          "Local de Produção: %3    Período: %4")
                               .arg(subject.company, subject.line, subject.site,
                                    periodText(subject.filters)),
                           heading);
    L_Filtros->setObjectName(QStringLiteral("L_Filtros"));
    L_Filtros->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; }"));
    L_Familia = new QLabel(tr("O filtro de família não se aplica: a entrada e a "
                                          "produção classificam as famílias de formas "
                                          "diferentes."),
                           heading);
    L_Familia->setObjectName(QStringLiteral("L_Familia"));
    lines->addWidget(L_Filtros);
    lines->addWidget(L_Familia);
    body->addWidget(heading);

    pgRendimento = new QTabWidget(this);
    pgRendimento->setObjectName(QStringLiteral("pgRendimento"));
    body->addWidget(pgRendimento, 1);
    auto *days = new QWidget(pgRendimento);
    days->setObjectName(QStringLiteral("tsPeriodo"));
    pgRendimento->addTab(days, tr("Entrada e Produção"));
    // From here on `body` is the first tab's layout, no longer the window's. Widgets created below
    // with the window as parent move to the tab's page when they are added to it.
    body = new QVBoxLayout(days);
    body->setContentsMargins(0, 0, 0, 0);

    ChartView = new QChartView(this);
    ChartView->setObjectName(QStringLiteral("ChartView"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    // The stretch factors 3 here and 2 on the grid share the tab's height between them; the hover
    // line in between takes only what it needs.
    body->addWidget(ChartView, 3);
    L_Dia = new QLabel(tr("Passe o mouse sobre um dia do gráfico para ver os seus números."), this);
    L_Dia->setObjectName(QStringLiteral("L_Dia"));
    L_Dia->setContentsMargins(8, 2, 8, 4);
    body->addWidget(L_Dia);

    Q_Rendimento = new Query(this);
    Q_Rendimento->setObjectName(QStringLiteral("Q_Rendimento"));
    // RENDIMENTO is tested by name and the counts by their ending; whatever is left, DIFERENCA
    // included, is a weight in kilos.
    Q_Rendimento->afterOpen = [](Query &query) {
        for (const QString &field : FigureFields) {
            const QString format = field == QLatin1String("RENDIMENTO") ? Percent
                : field.endsWith(QLatin1String("QUANTIDADE"))           ? Count
                                                                        : Weight;
            query.fieldByName(field).setDisplayFormat(format);
        }
    };
    // The last argument of each column points into the band list: 0 and 4 are the untitled bands
    // at either end, 1 to 3 are entry, production and reprocessing.
    cxGridRendimento = newGrid(
        this, QStringLiteral("cxGridRendimento"), Q_Rendimento,
        {{}, {tr("Entrada"), {}}, {tr("Produção"), {}},
         {tr("Reprocesso"), {}}, {}},
        {column(Fields.at(0), tr("Data"), 90, 0),
         column(Fields.at(1), tr("Até"), 90, 0),
         column(Fields.at(2), tr("Peso (kg)"), 110, 1),
         column(Fields.at(3), tr("Quantidade"), 80, 1),
         column(Fields.at(4), tr("Peso (kg)"), 110, 2),
         column(Fields.at(5), tr("Caixas"), 80, 2),
         column(Fields.at(6), tr("Peso (kg)"), 110, 3),
         column(Fields.at(7), tr("Quantidade"), 80, 3),
         column(Fields.at(8), tr("Rendimento (%)"), 110, 4),
         column(Fields.at(9), tr("Diferença (kg)"), 120, 4)});
    // Turns a position in Fields into the grid's own column number, so footers and colours do not
    // depend on the order in which the columns were declared.
    const auto at = [this](int field) { return cxGridRendimento->columnOf(Fields.at(field)); };
    // The yield's footer is a ratio of the two weight totals, since percentages cannot be added.
    // With 100 kg in and 80 out on one row, and 300 in and 210 out on another, it gives 290 / 400
    // * 100 = 72.50, neither the sum 150 nor the plain average 75.
    cxGridRendimento->setFooterSums({{at(2), Weight},
                                     {at(3), Count},
                                     {at(4), Weight},
                                     {at(5), Count},
                                     {at(6), Weight},
                                     {at(7), Count},
                                     FooterSummary::ratio(at(8), at(4), at(2), 100, Percent),
                                     {at(9), Weight}});
    // A yield no deboning room makes is a fault in the weights the supervisor must see.
    cxGridRendimento->setCellColours([this, at](int row, int column) -> CellColours {
        // The grid's row number is used directly as an index into m_rows, so m_rows must keep the
        // order of the rows given to the query. The bounds test also covers the time before the
        // first Fill, when m_rows is empty.
        if (column != at(8) || row < 0 || row >= m_rows.size() || !m_rows.at(row).implausibleDays)
            return {};
        return {Qt::white, QColor(200, 0, 0)};
    });
    body->addWidget(cxGridRendimento, 2);

    // Has to come before the reports and the sizing below: it creates Q_Cortes, which the second
    // pipeline reads, and cxGridCortes, which openingSize measures.
    buildCuts();

    BDE_Rendimento = std::make_unique<QueryPipeline>(Q_Rendimento);
    ReportRendimento = std::make_unique<Report>(BDE_Rendimento.get());
    ReportRendimentoTemplate::build(*ReportRendimento);
    // Labels and chart are set when the report is about to print, not now, because the figures do
    // not exist yet.
    ReportRendimento->setBeforePrint([this](Report &) { ReportRendimentoBeforePrint(this); });
    BDE_Cortes = std::make_unique<QueryPipeline>(Q_Cortes);
    ReportCortes = std::make_unique<Report>(BDE_Cortes.get());
    ReportRendimentoCorteTemplate::build(*ReportCortes);
    ReportCortes->setBeforePrint([this](Report &) { ReportCortesBeforePrint(this); });
    // Chains the product report behind the first, so callers hand over only ReportRendimento. The
    // window still owns both.
    ReportRendimento->setNext(ReportCortes.get());

    connect(b_imprime, &QToolButton::clicked, this,
            Application::instance().guard(this, [this] { b_imprimeClick(b_imprime); }));
    resize(openingSize(screen()->availableGeometry().size()));
}

// Takes the wider of the two grids, so that neither tab opens with columns cut off, and limits the
// result to the available screen. The columns add up to 980 and 1180 pixels, so 1180 plus the
// chrome is wanted; on a screen with 1024 by 700 available the window opens at 1024 by 700.
QSize TF_RendimentoDesossa::openingSize(const QSize &room) const
{
    int columns = 0;
    for (const DataGrid *grid : {cxGridRendimento, cxGridCortes}) {
        int width = 0;
        for (const GridColumn &column : grid->columns())
            width += column.width;
        columns = std::max(columns, width);
    }
    // Beside the columns: the row indicator, a vertical scroll bar and the frames.
    const int chrome = cxGridRendimento->verticalHeader()->sizeHint().width()
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4 * cxGridRendimento->frameWidth()
        + 2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    return QSize(std::min(columns + chrome, room.width()), std::min(720, room.height()));
}

// Defined here, where the included headers complete the types: destroying a unique_ptr needs the
// full type of what it holds.
TF_RendimentoDesossa::~TF_RendimentoDesossa() = default;

// Adds the second tab, whose index 1 is what Fill and the tab-change handler test for. Tabs
// inserted before it would break both tests.
void TF_RendimentoDesossa::buildCuts()
{
    auto *cuts = new QWidget(pgRendimento);
    cuts->setObjectName(QStringLiteral("tsCortes"));
    pgRendimento->addTab(cuts, tr("Rendimento por Corte"));
    auto *layout = new QVBoxLayout(cuts);
    layout->setContentsMargins(0, 0, 0, 0);
    L_PeriodoAnterior = new QLabel(cuts);
    L_PeriodoAnterior->setObjectName(QStringLiteral("L_PeriodoAnterior"));
    L_PeriodoAnterior->setContentsMargins(8, 4, 8, 4);
    // The text depends only on the subject's filters, so it is set once; ReportCortesBeforePrint
    // copies it from this label.
    L_PeriodoAnterior->setText(tr("Período anterior: ")
                               + periodText(YieldByCut::previousPeriod(m_subject.filters)));
    layout->addWidget(L_PeriodoAnterior);

    Q_Cortes = new Query(this);
    Q_Cortes->setObjectName(QStringLiteral("Q_Cortes"));
    // The prefix catches both PESO and PESO_ANTERIOR; the yields, the shares and the variation all
    // take the percentage mask. The lambda is captured by value below because afterOpen outlives
    // this method.
    const auto format = [](const QString &field) {
        return field.startsWith(QLatin1String("PESO")) ? Weight : Percent;
    };
    Q_Cortes->afterOpen = [format](Query &query) {
        for (const QString &field : CutFigureFields)
            query.fieldByName(field).setDisplayFormat(format(field));
    };
    cxGridCortes = newGrid(
        cuts, QStringLiteral("cxGridCortes"), Q_Cortes,
        {{}, {tr("Período"), {}}, {tr("Período Anterior"), {}}, {}},
        {column(CutFields.at(1), tr("Família"), 150, 0),
         column(CutFields.at(2), tr("Código"), 70, 0),
         column(CutFields.at(3), tr("Produto"), 220, 0),
         column(CutFields.at(4), tr("Peso (kg)"), 110, 1),
         column(CutFields.at(5), tr("Rendimento (%)"), 100, 1),
         column(CutFields.at(6), tr("Participação (%)"), 110, 1),
         column(CutFields.at(7), tr("Peso (kg)"), 110, 2),
         column(CutFields.at(8), tr("Rendimento (%)"), 100, 2),
         column(CutFields.at(9), tr("Participação (%)"), 110, 2),
         column(CutFields.at(10), tr("Variação (p.p.)"), 100, 3)});
    // Shares add up: the products' yields sum to the period's.
    QList<FooterSummary> sums;
    for (const QString &field : CutFigureFields)
        sums.append({cxGridCortes->columnOf(field), format(field)});
    cxGridCortes->setFooterSums(sums);
    layout->addWidget(cxGridCortes);
    // The previous period's statements run only when the products are first asked for.
    connect(pgRendimento, &QTabWidget::currentChanged, this, [this](int tab) {
        // guard returns a callable, hence the second pair of parentheses that runs it at once.
        // Returning to the tab costs nothing, as fillCuts leaves early once its rows are there.
        if (tab == 1)
            Application::instance().guard(this, [this] { fillCuts(); })();
    });
}

// Computes the period and refreshes whatever depends on it. The order matters: m_yield and
// m_grouping come before m_spans, and all three before fillRows and the chart.
void TF_RendimentoDesossa::Fill()
{
    const DeboningYield::Filters &filters = m_subject.filters;
    m_yield = DeboningYield::compute(filters);
    // A year's rows are summed in one long stretch after the last statement: the windows
    // paint once before the grid and the chart are filled, rather than after both.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_grouping = DeboningYield::grouping(filters.start, filters.end);
    m_spans = m_yield.spans(m_grouping, filters.start, filters.end);
    // When the chart is already by day, the grid has a row per day anyway and the button would
    // change nothing.
    b_dias->setEnabled(m_grouping != DeboningYield::Grouping::Day);
    fillRows();
    // Rows by product belong to the previous m_yield, so they are marked stale. If their tab is
    // already open, no tab change will come to refill them, so it is done here.
    m_cutsFilled = false;
    if (pgRendimento->currentIndex() == 1)
        fillCuts();
    cxGridRendimento->setExportName(GridExport::periodName(
        tr("Rendimento"), filters.start, filters.end));

    // Replaces a chart that was built but not yet shown; one already on screen belongs to
    // ChartView and is deleted by showChart.
    m_chart.reset(YieldChart::build(m_spans, m_yield.total(), m_grouping));
    const QList<QAbstractSeries *> series = m_chart->series();
    // The casts rely on YieldChart::build adding the bar series first and the line second. A bar
    // reports its index, which is taken as the span's index in m_spans.
    for (QBarSet *set : static_cast<QBarSeries *>(series.at(0))->barSets()) {
        connect(set, &QBarSet::hovered, this,
                [this](bool status, int index) { showHover(index, status); });
    }
    // The line reports a chart position instead of an index, so x is rounded to the nearest span:
    // 2.4 selects span 2 and 2.6 selects span 3.
    connect(static_cast<QLineSeries *>(series.at(1)), &QLineSeries::hovered, this,
            [this](const QPointF &point, bool state) { showHover(qRound(point.x()), state); });
    b_imprime->setEnabled(!m_spans.isEmpty());
    // A hidden window leaves the chart in m_chart, and showEvent picks it up.
    if (isVisible())
        showChart();
}

void TF_RendimentoDesossa::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    showChart();
}

// A chart lays out its axes and labels for the view's size: a view not yet shown is still a
// few pixels wide, and the chart would be laid out twice, once for nothing. Never shown, as when
// the report is printed unattended, it is never laid out.
void TF_RendimentoDesossa::showChart()
{
    // Empty before the first Fill, and again once the chart has been handed to the view, so
    // showing the window a second time does nothing here.
    if (!m_chart)
        return;
    // setChart takes ownership of the new chart and gives the old one back to the caller, so the
    // old pointer is fetched first and deleted afterwards. The first time, it is the empty chart
    // the view was created with.
    QChart *old = ChartView->chart();
    ChartView->setChart(m_chart.release());
    delete old;
}

// Fills the grid from m_yield without computing it again, by day when b_dias is down and otherwise
// by the chart's spans. ReportRendimento reads the same query, so its rows follow the button too.
void TF_RendimentoDesossa::fillRows()
{
    const DeboningYield::Filters &filters = m_subject.filters;
    const bool days = b_dias->isChecked() || m_grouping == DeboningYield::Grouping::Day;
    m_rows = days ? m_yield.spans(DeboningYield::Grouping::Day, filters.start, filters.end)
                  : m_spans;
    const QString company = tr("Empresa: ") + m_subject.company;
    const QString period = tr("Período: ") + periodText(filters);
    // An invalid date becomes an empty value; a valid one becomes the first moment of that day.
    const auto date = [](const QDate &day) {
        return day.isValid() ? QVariant(day.startOfDay()) : QVariant();
    };
    QList<QVariantList> rows;
    for (const DeboningYield::Span &span : std::as_const(m_rows)) {
        const DeboningYield::Figures &f = span.figures;
        const std::optional<double> yield = f.yield();
        const QString first = span.first.toString(DateFormat::shortDate());
        // Values stand in the order of Fields. The last three have no grid column. The closing
        // text holds a single date when the span starts and ends on the same day, and otherwise
        // both dates joined by "a".
        rows.append({date(span.first), date(span.last), f.entryWeight, f.entryCount,
                     f.productionWeight, f.productionCount, f.reprocessWeight, f.reprocessCount,
                     number(yield), f.difference(), company, period,
                     span.first == span.last
                         ? first
                         : tr("%1 a %2").arg(
                               first, span.last.toString(DateFormat::shortDate()))});
    }
    Q_Rendimento->openRows(Fields, rows);
    // With a row per day both dates are equal, so the second column is hidden.
    cxGridRendimento->setColumnVisible(cxGridRendimento->columnOf(Fields.at(1)), !days);
}

// Needs m_yield from Fill, which it compares with the same computation over the previous period.
// It is called from the tab, from Fill and from the product report, and works only the first time
// after each Fill.
void TF_RendimentoDesossa::fillCuts()
{
    if (m_cutsFilled)
        return;
    const DeboningYield previous =
        DeboningYield::compute(YieldByCut::previousPeriod(m_subject.filters));
    m_byCut = YieldByCut(m_yield, previous);
    const QString company = tr("Empresa: ") + m_subject.company;
    const QString period = tr("Período: ") + periodText(m_subject.filters);
    QList<QVariantList> rows;
    for (const YieldByCut::Row &row : m_byCut.rows()) {
        const DeboningYield::Cut &cut = row.cut;
        // Values stand in the order of CutFields. Yields, shares and the variation pass through
        // number(), so one that cannot be given stays null, while weights are written as they are.
        rows.append({cut.familyCode, cut.family, cut.productCode, cut.product,
                     row.current.weight, number(row.current.yield),
                     number(row.current.production), row.previous.weight,
                     number(row.previous.yield), number(row.previous.production),
                     number(row.change()), company, period});
    }
    Q_Cortes->openRows(CutFields, rows);
    cxGridCortes->setExportName(GridExport::periodName(
        tr("RendimentoCorte"), m_subject.filters.start, m_subject.filters.end));
    // Set last, so that if a statement above throws, the next call tries again instead of leaving
    // the tab empty.
    m_cutsFilled = true;
}

// Takes an index into m_spans, the chart's spans, and not into m_rows, which may hold days. An
// index outside the list gives an empty text.
QString TF_RendimentoDesossa::hoverText(int span) const
{
    if (span < 0 || span >= m_spans.size())
        return {};
    return YieldChart::spanText(m_spans.at(span));
}

void TF_RendimentoDesossa::showHover(int span, bool shown)
{
    // Leaving a bar or the line hides only the tooltip; L_Dia keeps the last text.
    if (!shown) {
        QToolTip::hideText();
        return;
    }
    const QString text = hoverText(span);
    QToolTip::showText(QCursor::pos(), text, ChartView);
    // Also in a line under the chart, where it stays until another span is hovered.
    L_Dia->setText(QString(text).replace(QLatin1Char('\n'), QStringLiteral("    ")));
}

void TF_RendimentoDesossa::b_imprimeClick(QObject *)
{
    // The preview lives on the stack and is gone when this handler returns. The product report
    // follows through the chain set in the constructor.
    TF_Preview preview(this);
    preview.Execute(ReportRendimento.get());
}

// Looks up elements by the names ReportRendimentoTemplate gives them, so a renamed element must be
// changed here as well.
void TF_RendimentoDesossa::ReportRendimentoBeforePrint(QObject *)
{
    Report &report = *ReportRendimento;
    report.element(QStringLiteral("ppNomeUsuario"))->setText(tr("Usuário: ") + UsuarioAtual());
    report.element(QStringLiteral("ppLinhaProducao"))
        ->setText(tr("Linha de Produção: %1    Local de Produção: %2")
                      .arg(m_subject.line, m_subject.site));
    report.element(QStringLiteral("P_PERIODO"))
        ->setText(tr("Período: ") + periodText(m_subject.filters));
    report.element(QStringLiteral("ppFamilia"))->setText(tr("Família: não se aplica"));
    ReportBand &chart = report.group(QStringLiteral("ppGroupGrafico"))->header();
    // The chart is drawn afresh from m_spans at the page's width instead of being taken from
    // ChartView, so it prints even if the window was never shown. It keeps the chart's grouping
    // even when the rows below are by day.
    chart.setElements(YieldChart::draw(m_spans, m_yield.total(), m_grouping,
                                       QSizeF(report.printableWidth(),
                                              ReportRendimentoTemplate::chartHeight),
                                       report.locale()));
}

void TF_RendimentoDesossa::ReportCortesBeforePrint(QObject *)
{
    // Must come first: the product tab may never have been opened, and then Q_Cortes would have no
    // rows to print. This can run the previous period's statements in the middle of printing.
    fillCuts();
    Report &report = *ReportCortes;
    report.element(QStringLiteral("ppNomeUsuario"))
        ->setText(tr("Usuário: ") + UsuarioAtual());
    report.element(QStringLiteral("ppLinhaProducao"))
        ->setText(tr("Linha de Produção: %1    Local de Produção: %2")
                      .arg(m_subject.line, m_subject.site));
    report.element(QStringLiteral("P_PERIODO"))
        ->setText(tr("Período: ") + periodText(m_subject.filters));
    report.element(QStringLiteral("ppPeriodoAnterior"))->setText(L_PeriodoAnterior->text());
}

// Writes the chained reports to a file with no preview. Fill must have run, since rows, chart and
// products all come from m_yield; the window need not be visible.
void TF_RendimentoDesossa::PrintToPdf(const QString &path)
{
    ReportPrinting::writePdf(*ReportRendimento, path);
}
