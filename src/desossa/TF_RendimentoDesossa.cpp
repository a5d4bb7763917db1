#include "TF_RendimentoDesossa.h"

#include "Application.h"
#include "DataGrid.h"
#include "DateFormat.h"
#include "GridExport.h"
#include "Helpers.h"
#include "Query.h"
#include "QueryPipeline.h"
#include "Report.h"
#include "ReportPrinting.h"
#include "ReportRendimentoTemplate.h"
#include "TF_Preview.h"
#include "YieldChart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLabel>
#include <QLineSeries>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

const QString Weight = QStringLiteral("##,###,##0.000");
const QString Count = QStringLiteral("##,###,##0");
const QString Percent = QStringLiteral("##,###,##0.00");

const QStringList Fields{QStringLiteral("DATA"),
                         QStringLiteral("ENTRADA_PESO"),
                         QStringLiteral("ENTRADA_QUANTIDADE"),
                         QStringLiteral("PRODUCAO_PESO"),
                         QStringLiteral("PRODUCAO_QUANTIDADE"),
                         QStringLiteral("REPROCESSO_PESO"),
                         QStringLiteral("REPROCESSO_QUANTIDADE"),
                         QStringLiteral("RENDIMENTO"),
                         QStringLiteral("DIFERENCA"),
                         QStringLiteral("P_EMPRESA"),
                         QStringLiteral("P_PERIODO")};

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

QString periodText(const DeboningYield::Filters &filters)
{
    return QStringLiteral("%1 à %2").arg(filters.start.toString(DateFormat::shortDate()),
                                         filters.end.toString(DateFormat::shortDate()));
}

} // namespace

TF_RendimentoDesossa::TF_RendimentoDesossa(const Subject &subject, QWidget *parent)
    : TF_Single_Form5(parent)
    , m_subject(subject)
{
    setObjectName(QStringLiteral("F_RendimentoDesossa"));
    setWindowTitle(QStringLiteral("Rendimento da Desossa"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1000, 720);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    b_imprime = addSpeedButton(
        QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
        QStringLiteral("Imprimir o rendimento do período"),
        QIcon::fromTheme(QStringLiteral("document-print"),
                         style()->standardIcon(QStyle::SP_DialogSaveButton)));
    b_imprime->setEnabled(false);

    auto *body = static_cast<QVBoxLayout *>(layout());
    auto *heading = new QWidget(this);
    heading->setObjectName(QStringLiteral("Panel1"));
    auto *lines = new QVBoxLayout(heading);
    lines->setContentsMargins(8, 6, 8, 6);
    lines->setSpacing(2);
    L_Filtros = new QLabel(QStringLiteral("Empresa: %1    Linha de Produção: %2    "
                                          "Local de Produção: %3    Período: %4")
                               .arg(subject.company, subject.line, subject.site,
                                    periodText(subject.filters)),
                           heading);
    L_Filtros->setObjectName(QStringLiteral("L_Filtros"));
    L_Filtros->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; }"));
    L_Familia = new QLabel(QStringLiteral("O filtro de família não se aplica: a entrada e a "
                                          "produção classificam as famílias de formas "
                                          "diferentes."),
                           heading);
    L_Familia->setObjectName(QStringLiteral("L_Familia"));
    lines->addWidget(L_Filtros);
    lines->addWidget(L_Familia);
    body->addWidget(heading);

    ChartView = new QChartView(this);
    ChartView->setObjectName(QStringLiteral("ChartView"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    body->addWidget(ChartView, 3);
    L_Dia = new QLabel(QStringLiteral("Passe o mouse sobre um dia do gráfico para ver os seus números."), this);
    L_Dia->setObjectName(QStringLiteral("L_Dia"));
    L_Dia->setContentsMargins(8, 2, 8, 4);
    body->addWidget(L_Dia);

    Q_Rendimento = new Query(this);
    Q_Rendimento->setObjectName(QStringLiteral("Q_Rendimento"));
    Q_Rendimento->afterOpen = [](Query &query) {
        for (const QString &field : Fields.mid(1, 8)) {
            const QString format = field == QLatin1String("RENDIMENTO") ? Percent
                : field.endsWith(QLatin1String("QUANTIDADE"))           ? Count
                                                                        : Weight;
            query.fieldByName(field).setDisplayFormat(format);
        }
    };
    cxGridRendimento = new DataGrid(this);
    cxGridRendimento->setObjectName(QStringLiteral("cxGridRendimento"));
    cxGridRendimento->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridRendimento->setBands({{}, {QStringLiteral("Entrada"), {}}, {QStringLiteral("Produção"), {}},
                                {QStringLiteral("Reprocesso"), {}}, {}});
    cxGridRendimento->setColumns(
        {column(Fields.at(0), QStringLiteral("Data"), 90, 0),
         column(Fields.at(1), QStringLiteral("Peso (kg)"), 110, 1),
         column(Fields.at(2), QStringLiteral("Quantidade"), 80, 1),
         column(Fields.at(3), QStringLiteral("Peso (kg)"), 110, 2),
         column(Fields.at(4), QStringLiteral("Caixas"), 80, 2),
         column(Fields.at(5), QStringLiteral("Peso (kg)"), 110, 3),
         column(Fields.at(6), QStringLiteral("Quantidade"), 80, 3),
         column(Fields.at(7), QStringLiteral("Rendimento (%)"), 110, 4),
         column(Fields.at(8), QStringLiteral("Diferença (kg)"), 120, 4)});
    cxGridRendimento->setQuery(Q_Rendimento);
    const auto at = [this](int field) { return cxGridRendimento->columnOf(Fields.at(field)); };
    cxGridRendimento->setFooterSums({{at(1), Weight},
                                     {at(2), Count},
                                     {at(3), Weight},
                                     {at(4), Count},
                                     {at(5), Weight},
                                     {at(6), Count},
                                     FooterSummary::ratio(at(7), at(3), at(1), 100, Percent),
                                     {at(8), Weight}});
    body->addWidget(cxGridRendimento, 2);

    BDE_Rendimento = std::make_unique<QueryPipeline>(Q_Rendimento);
    ReportRendimento = std::make_unique<Report>(BDE_Rendimento.get());
    ReportRendimentoTemplate::build(*ReportRendimento);
    ReportRendimento->setBeforePrint([this](Report &) { ReportRendimentoBeforePrint(this); });

    connect(b_imprime, &QToolButton::clicked, this,
            Application::instance().guard(this, [this] { b_imprimeClick(b_imprime); }));
}

TF_RendimentoDesossa::~TF_RendimentoDesossa() = default;

void TF_RendimentoDesossa::Fill()
{
    m_yield = DeboningYield::compute(m_subject.filters);
    const QString company = QStringLiteral("Empresa: ") + m_subject.company;
    const QString period = QStringLiteral("Período: ") + periodText(m_subject.filters);
    QList<QVariantList> rows;
    for (const DeboningYield::Day &day : m_yield.days()) {
        const DeboningYield::Figures &f = day.figures;
        const std::optional<double> yield = f.yield();
        rows.append({day.date.isValid() ? QVariant(day.date.startOfDay()) : QVariant(),
                     f.entryWeight, f.entryCount, f.productionWeight, f.productionCount,
                     f.reprocessWeight, f.reprocessCount,
                     yield ? QVariant(*yield) : QVariant(QMetaType::fromType<double>()),
                     f.difference(), company, period});
    }
    Q_Rendimento->openRows(Fields, rows);
    cxGridRendimento->setExportName(GridExport::periodName(
        QStringLiteral("Rendimento"), m_subject.filters.start, m_subject.filters.end));

    QChart *chart = YieldChart::build(m_yield);
    QChart *old = ChartView->chart();
    ChartView->setChart(chart);
    delete old;
    const QList<QAbstractSeries *> series = chart->series();
    for (QBarSet *set : static_cast<QBarSeries *>(series.at(0))->barSets()) {
        connect(set, &QBarSet::hovered, this,
                [this](bool status, int index) { showHover(index, status); });
    }
    connect(static_cast<QLineSeries *>(series.at(1)), &QLineSeries::hovered, this,
            [this](const QPointF &point, bool state) { showHover(qRound(point.x()), state); });
    b_imprime->setEnabled(!rows.isEmpty());
}

QString TF_RendimentoDesossa::hoverText(int day) const
{
    if (day < 0 || day >= m_yield.days().size())
        return {};
    return YieldChart::dayText(m_yield.days().at(day));
}

void TF_RendimentoDesossa::showHover(int day, bool shown)
{
    if (!shown) {
        QToolTip::hideText();
        return;
    }
    const QString text = hoverText(day);
    QToolTip::showText(QCursor::pos(), text, ChartView);
    // Also in a line under the chart, where it stays until another day is hovered.
    L_Dia->setText(QString(text).replace(QLatin1Char('\n'), QStringLiteral("    ")));
}

void TF_RendimentoDesossa::b_imprimeClick(QObject *)
{
    TF_Preview preview(this);
    preview.Execute(ReportRendimento.get());
}

void TF_RendimentoDesossa::ReportRendimentoBeforePrint(QObject *)
{
    Report &report = *ReportRendimento;
    report.element(QStringLiteral("ppNomeUsuario"))->setText(QStringLiteral("Usuário: ") + UsuarioAtual());
    report.element(QStringLiteral("ppLinhaProducao"))
        ->setText(QStringLiteral("Linha de Produção: %1    Local de Produção: %2")
                      .arg(m_subject.line, m_subject.site));
    report.element(QStringLiteral("ppFamilia"))->setText(QStringLiteral("Família: não se aplica"));
    ReportElement *chart = report.element(QStringLiteral("ppGrafico"));
    chart->setImage(YieldChart::render(m_yield, QSizeF(report.printableWidth(), chart->height())));
}

void TF_RendimentoDesossa::PrintToPdf(const QString &path)
{
    ReportPrinting::writePdf(*ReportRendimento, path);
}
