/*
 * Builds a window that lists the rows of one stored SQL statement in a grid and prints the same
 * rows through a report. The constructor works in dependency order: toolbar, query, grid, a
 * QueryPipeline over the query and the report over that pipeline; only then does it open the
 * query. FormCreate fills the company and period strings, which reach the paper when
 * RelatorioBeforePrint copies them into two report elements found by name. Grid and report both
 * hang on the one Query, so a change to its statement or state touches both.
 */
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "Application.h"
#include "DataGrid.h"
#include "DateFormat.h"
#include "Error.h"
#include "Helpers.h"
#include "Query.h"
#include "QueryPipeline.h"
#include "Report.h"
#include "ReportPrinting.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia = nullptr;

// The resources live in a static library: referencing their initialiser keeps the linker
// from dropping them. Q_INIT_RESOURCE must be used outside any namespace.
static void initErrorResources()
{
    Q_INIT_RESOURCE(errors);
}

namespace {

// Loads a statement from the resources as a list of lines. Text mode turns CRLF into LF before the
// split, and trimming first stops a final line break from adding an empty last line. A name with
// no resource throws, which ends the constructor that asked for it.
QStringList statementLines(const QString &name)
{
    // Must stay ahead of the open: this call is what guarantees that the :/errors paths are
    // registered.
    initErrorResources();
    QFile file(QStringLiteral(":/errors/sql/%1.sql").arg(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Instrução SQL desconhecida: %1").arg(name));
    return QString::fromUtf8(file.readAll()).trimmed().split(QLatin1Char('\n'));
}

GridColumn column(const QString &field, const QString &caption, int width)
{
    GridColumn c;
    c.fieldName = field;
    c.caption = caption;
    c.width = width;
    c.headerAlignment = Qt::AlignCenter;
    return c;
}

// Asks the server on each call and drops the time of day, so the result doesn't depend on the
// workstation's clock.
QString serverDate()
{
    return DataHoraServidor().date().toString(DateFormat::shortDate());
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(tr("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(885, 560);

    auto *divider = new QFrame(ToolBar1);
    divider->setObjectName(QStringLiteral("ToolButton1"));
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedWidth(8);
    addToolBarWidget(divider);
    ToolButton1 = divider;
    B_Imprime = addSpeedButton(QStringLiteral("B_Imprime"), tr("&Imprime"),
                               tr("Imprimir o relatório"),
                               style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    Q_Inconsistencia = new Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setSql(statementLines(QStringLiteral("Q_Inconsistencia")));

    cxGrid1DBTableView1 = new DataGrid(this);
    DataGrid *grid = cxGrid1DBTableView1;
    grid->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setColumns({column(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 76),
                      column(QStringLiteral("DATA"), QStringLiteral("Data"), 74),
                      column(QStringLiteral("CHAVE"), QStringLiteral("Chave"), 69),
                      column(QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 126),
                      column(QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 146),
                      column(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 64)});
    // Descrição, being last, takes whatever space the other columns leave, which overrides its
    // width of 64.
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setQuery(Q_Inconsistencia);
    grid->setExportName(tr("Inconsistencias"));
    // Needs the columns set above, since columnOf looks the field up among them. The footer counts
    // rows; it doesn't add up the company codes.
    grid->setFooterSums({FooterSummary(grid->columnOf(QStringLiteral("CODIGO_EMPRESA")),
                                       QStringLiteral("Total:,0"), FooterSummary::Kind::Count)});
    // The cast is unchecked and relies on the window's layout being the QVBoxLayout that
    // TF_Global_Form5 installs. Stretch 1 gives the grid the height the toolbar doesn't use.
    static_cast<QVBoxLayout *>(layout())->addWidget(grid, 1);

    // Built on a raw pointer to a query that the window owns as a child. On destruction the
    // members go before the children, in reverse order of declaration: the report, then this
    // pipeline, then the query. Keep Relatorio declared after Q_Relatorio.
    Q_Relatorio = std::make_unique<QueryPipeline>(Q_Inconsistencia);
    buildRelatorio();

    Application &app = Application::instance();
    connect(B_Imprime, &QToolButton::clicked, this, app.guard(this, [this] { B_ImprimeClick(B_Imprime); }));

    Q_Inconsistencia->open();
    // Until FormCreate has run, the two strings for the report header are empty.
    app.dispatch(this, [this] { FormCreate(this); });
}

// Clears the global pointer only when it refers to this window, so destroying one instance doesn't
// wipe a pointer to another.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    if (F_ProcessarContabilizacaoInconsistencia == this)
        F_ProcessarContabilizacaoInconsistencia = nullptr;
}

// Lays the bands out once, at construction; what varies between prints comes in through fields,
// variables and the two named elements. setGeometry takes left, top, width and height, with the
// top counted from the band's own edge.
void TF_ProcessarContabilizacaoInconsistencia::buildRelatorio()
{
    using Style = ReportElement::FontStyle;
    Relatorio = std::make_unique<Report>(Q_Relatorio.get());
    Report &report = *Relatorio;
    report.setPaperSize(QSizeF(210.079, 296.863));
    report.setMargins(QMarginsF(6.35, 6.35, 6.35, 19.05));
    report.setDateFormat(DateFormat::shortDate());
    const double width = report.printableWidth();

    // Columns: left edge, width and alignment, shared by the headings and the rows.
    struct Column {
        // Headings hold accented UTF-8 and field names plain ASCII, hence the two different
        // conversions in the loops below.
        const char *heading;
        const char *field;
        double left;
        double width;
        Qt::Alignment alignment;
    };
    // Left edges leave gaps: Espécie spans 61 to 91 and Documento starts at 93. The description
    // gets what remains of the printable width after 125, so narrower paper or wider margins
    // shrink that column alone.
    const Column columns[] = {
        {"Empresa", "CODIGO_EMPRESA", 0, 14, Qt::AlignRight},
        {"Data", "DATA", 17, 26, Qt::AlignLeft},
        {"Chave", "CHAVE", 44, 14, Qt::AlignRight},
        {"Espécie", "ESPECIE", 61, 30, Qt::AlignLeft},
        {"Documento", "DOCUMENTO", 93, 30, Qt::AlignLeft},
        {"Descrição", "DESCRICAO_ERRO", 125, width - 125, Qt::AlignLeft},
    };

    const QString title = tr("Relação Inconsistências Contabilização");
    // The two names must match the setName calls below and the lookups in RelatorioBeforePrint.
    report.setDescription(title, {QStringLiteral("pplbEmpresa"), QStringLiteral("pplbPeriodo")});
    ReportBand &header = report.pageHeader();
    header.setHeight(38.1);
    header.add(ReportElement::text(title)
                   .setGeometry(width / 2, 2, width / 2, 7)
                   .setFont(14, Style::Bold)
                   .setAlignment(Qt::AlignRight));
    header.add(ReportElement::line(11));
    header.add(ReportElement::text(tr("Empresa:")).setGeometry(0, 14, 16, 4).setFont(9, Style::Italic));
    header.add(ReportElement::text({}).setName(QStringLiteral("pplbEmpresa"))
                   .setGeometry(16, 14, 150, 4).setFont(9, Style::Italic));
    header.add(ReportElement::text(tr("Período:")).setGeometry(0, 20, 16, 4).setFont(9, Style::Italic));
    header.add(ReportElement::text({}).setName(QStringLiteral("pplbPeriodo"))
                   .setGeometry(16, 20, 150, 4).setFont(9, Style::Italic));
    header.add(ReportElement::line(29));
    for (const Column &c : columns) {
        header.add(ReportElement::text(QString::fromUtf8(c.heading))
                       .setGeometry(c.left, 30.5, c.width, 4)
                       .setAlignment(c.alignment));
    }
    header.add(ReportElement::line(35.5));

    ReportBand &detail = report.detail();
    detail.setHeight(3.7);
    for (const Column &c : columns) {
        const QString field = QString::fromLatin1(c.field);
        // The description prints whole, its lines growing the band.
        ReportElement element = field == QLatin1String("DESCRICAO_ERRO") ? ReportElement::memo(field)
                                                                          : ReportElement::field(field);
        detail.add(element.setGeometry(c.left, 0, c.width, 3.7).setAlignment(c.alignment));
    }

    ReportBand &footer = report.pageFooter();
    footer.setHeight(5);
    footer.add(ReportElement::line(0));
    footer.add(ReportElement::text(QStringLiteral("Korax - Sistemas Corporativos - RB"))
                   .setGeometry(0, 1, 80, 4).setFont(9));
    // Placed from the right edge: the date spans width - 85 to width - 45 and the page number
    // takes the last 30.
    footer.add(ReportElement::variable(ReportElement::Variable::PrintDate, tr("Emissão: %1"))
                   .setGeometry(width - 85, 1, 40, 4).setFont(9));
    footer.add(ReportElement::variable(ReportElement::Variable::PageNumber, tr("Pag.: %1"))
                   .setGeometry(width - 30, 1, 30, 4).setFont(9).setAlignment(Qt::AlignRight));

    // Capturing `this` holds because the window owns the report, which can't outlive it.
    report.setBeforePrint([this](Report &) { RelatorioBeforePrint(nullptr); });
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject *)
{
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    // Each date is the server's own reading; the period reads as one day.
    sPeriodoContabil = serverDate() + tr(" a ") + serverDate();
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject *)
{
    // Relatorio is dereferenced untested: the constructor builds it before connecting the button.
    ReportPrinting::printToDefault(*Relatorio, this);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject *)
{
    Relatorio->element(QStringLiteral("pplbEmpresa"))->setText(sEmpresaContabil);
    Relatorio->element(QStringLiteral("pplbPeriodo"))->setText(sPeriodoContabil);
}
