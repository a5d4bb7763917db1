/*
 * Drives the deboning query screen: four tabs searched by period (entry, production, reprocessing,
 * reprint) and the items of one order. Changes of site, format, detail or tab, and leaving the end
 * date, press the search button through runSearch; B_LocalizaClick then checks the period and
 * searchTab binds and opens the tab's queries. A page number from 0 to 3 picks grid, queries and
 * report, so those lists must keep one order. m_shown keeps the choices behind the rows on show,
 * and a failed search returns to them. Reports take their period and site from the query's
 * parameters, not from the fields.
 */
#include "TF_ConsultaEntradaProducaoDesossa.h"

#include "Abort.h"
#include "Application.h"
#include "Cancelled.h"
#include "DataGrid.h"
#include "DateEdit.h"
#include "DeboningReportTemplate.h"
#include "DeboningScreenLayout.h"
#include "GridExport.h"
#include "Helpers.h"
#include "LookupCombo.h"
#include "MessageBoxTitle.h"
#include "OrderSearch.h"
#include "PageControl.h"
#include "PrintRequest.h"
#include "Query.h"
#include "QueryPipeline.h"
#include "QueryRollback.h"
#include "RadioGroup.h"
#include "Report.h"
#include "SearchKey.h"
#include "TF_Preview.h"
#include "TF_PesquisaGlobal5.h"
#include "TF_PesquisaGlobal5Report.h"
#include "TF_RendimentoDesossa.h"
#include "TNumEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <array>

TF_ConsultaEntradaProducaoDesossa *F_ConsultaEntradaProducaoDesossa = nullptr;

namespace {

// The parent gives the box its title and is dereferenced, so it can't be null.
void showError(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, parent->windowTitle(), message, QMessageBox::Ok, parent);
    MessageBoxTitle::fit(box);
    box.exec();
}

} // namespace

TF_ConsultaEntradaProducaoDesossa::TF_ConsultaEntradaProducaoDesossa(QWidget *parent)
    : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_ConsultaEntradaProducaoDesossa"));
    setWindowTitle(tr("Consulta de Produção da Desossa"));
    // Lifts any size limits set earlier, so that the resize below and the user are free to choose
    // the size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(1143, 636 + Panel_ToolBar->height());
    b_detalhe->hide();
    b_grafico->hide();
    // Alt+R: the letters of Sair, Localizar and Imprime are taken.
    b_rendimento = addSpeedButton(QStringLiteral("b_rendimento"), tr("&Rendimento"),
                                  tr("Rendimento da desossa no período"),
                                  style()->standardIcon(QStyle::SP_FileDialogInfoView));

    // Has to come before the connections: they use the controls and reports of the layout, and the
    // site headers are looked up by name in reports already built.
    DeboningScreenLayout::build(*this);

    Application &app = Application::instance();
    // Handlers may let Abort or Cancelled out, and Qt doesn't support exceptions passing through a
    // signal, so those that search or query are connected through app.guard.
    connect(DBLookupComboBox2, &LookupCombo::closeUp, this, app.guard(this, [this] { DBLookupComboBox2CloseUp(DBLookupComboBox2); }));
    connect(dbLookLocalP, &LookupCombo::closeUp, this, app.guard(this, [this] { dbLookLocalPCloseUp(dbLookLocalP); }));
    connect(b_familia, &QToolButton::clicked, this, app.guard(this, [this] { b_familiaClick(b_familia); }));
    NumEdit2->OnExit = [this](QObject *sender) { NumEdit2Exit(sender); };
    new SearchKey(NumEdit2, b_familia);
    new SearchKey(NumEdit1, SpeedButton6);
    connect(dtDataFinal, &DateEdit::exited, this, app.guard(this, [this] { dtDataFinalExit(dtDataFinal); }));
    connect(cxRadioGroup1, &RadioGroup::clicked, this, app.guard(this, [this] { cxRadioGroup1Click(cxRadioGroup1); }));
    // clicked, not toggled: it answers the user and click(), but not setChecked(), so
    // restoreSelection can put the box back without starting a search.
    connect(cbEntradaAnaliticaPeso, &QCheckBox::clicked, this,
            app.guard(this, [this] { cbEntradaAnaliticaPesoClick(cbEntradaAnaliticaPeso); }));
    // currentChanged also fires when code changes the tab, which is why FormShow and
    // restoreSelection block the signals around setCurrentIndex.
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
    // The yield button follows the dates as they change, without waiting for a field to be left.
    // The initial state is set in FormShow, since a date that doesn't change sends no signal.
    for (DateEdit *edit : {dtDataInicial, dtDataFinal})
        connect(edit, &DateEdit::dateChanged, this, [this] { b_rendimento->setEnabled(periodIsValid()); });

    ReportEntrada->setBeforePrint([this](Report &) { ReportEntradaBeforePrint(this); });
    ReportProducao->setBeforePrint([this](Report &) { ReportProducaoBeforePrint(this); });
    ReportReprocesso->setBeforePrint([this](Report &) { ReportReprocessoBeforePrint(this); });
    ReportReimpressao->setBeforePrint([this](Report &) { ReportReimpressaoBeforePrint(this); });
    // The band's callback keeps its own copy of the handler, because it runs long after this
    // helper has returned. The band must exist under that name: the result of the lookup is
    // dereferenced unchecked.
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

TF_ConsultaEntradaProducaoDesossa::~TF_ConsultaEntradaProducaoDesossa() = default;

// The order is that of the tabs: entry, production, reprocessing, reprint. screenQueryOf,
// printQueryOf and reportOfTab rely on the same order, so a tab moved in one must move in all
// four.
QList<DataGrid *> TF_ConsultaEntradaProducaoDesossa::dateGrids() const
{
    return {cxGrid1DBBandedTableView1, cxGrid2DBTableView1, cxGrid3DBTableView1, cxGridDBTableView1};
}

// Sets the screen to today, the current company and every tab's starting state, then searches
// once. The steps depend on each other: the lines need the open company query, and the site
// setting needs the company's key.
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
    // Read after the company is chosen, since the setting is looked up by that key. Without
    // production by site the combo is disabled on key 0 and the panel takes the height meant for
    // that case.
    UsandoLocalProducao = ProducaoPorLocal();
    dbLookLocalP->setEnabled(UsandoLocalProducao);
    Panel2->setFixedHeight(DeboningScreenLayout::filterPanelHeight(UsandoLocalProducao));
    {
        const QSignalBlocker quiet(pgCtrl); // not a tab change
        pgCtrl->setCurrentIndex(0);
    }
    b_imprime->setEnabled(false);
    b_rendimento->setEnabled(periodIsValid());
    // Taken before the first search, so that if that one fails there are choices to go back to.
    m_shown = selection();
    runSearch();
}

// A snapshot of each choice that decides what a search shows. The detail box's enabled state is
// kept too, because cxRadioGroup1Click changes it apart from the check mark.
TF_ConsultaEntradaProducaoDesossa::Selection TF_ConsultaEntradaProducaoDesossa::selection() const
{
    Selection chosen;
    chosen.company = DBLookupComboBox2->keyValue();
    chosen.line = DBLookupComboBox1->keyValue();
    chosen.site = dbLookLocalP->keyValue();
    chosen.family = NumEdit2->Value();
    chosen.familyLabel = Label8->text();
    chosen.start = dtDataInicial->date();
    chosen.end = dtDataFinal->date();
    chosen.format = cxRadioGroup1->itemIndex();
    chosen.detail = cbEntradaAnaliticaPeso->isChecked();
    chosen.detailEnabled = cbEntradaAnaliticaPeso->isEnabled();
    chosen.page = pgCtrl->currentIndex();
    return chosen;
}

void TF_ConsultaEntradaProducaoDesossa::restoreSelection(const Selection &chosen)
{
    // Lines are loaded again only for another company. reloadLines puts the line back to 0, so the
    // saved line has to be set after it.
    if (DBLookupComboBox2->keyValue() != chosen.company) {
        DBLookupComboBox2->setKeyValue(chosen.company);
        reloadLines();
    }
    DBLookupComboBox1->setKeyValue(chosen.line);
    dbLookLocalP->setKeyValue(chosen.site);
    NumEdit2->setValue(chosen.family);
    Label8->setText(chosen.familyLabel);
    dtDataInicial->setDate(chosen.start);
    dtDataFinal->setDate(chosen.end);
    cxRadioGroup1->setItemIndex(chosen.format);
    cbEntradaAnaliticaPeso->setChecked(chosen.detail);
    cbEntradaAnaliticaPeso->setEnabled(chosen.detailEnabled);
    // Unblocked, going back to another tab would run pgCtrlChange and start a new search in the
    // middle of undoing one.
    const QSignalBlocker quiet(pgCtrl);
    pgCtrl->setCurrentIndex(chosen.page);
}

// True only when the company's row holds 1; no row, a null turned into 0 by nvl, or another value
// all mean false.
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

// Presses the real button, so a search started by code takes the same path as one started by the
// user.
void TF_ConsultaEntradaProducaoDesossa::runSearch()
{
    keepingFocus([this] { B_Localiza->click(); });
}

void TF_ConsultaEntradaProducaoDesossa::keepingFocus(const std::function<void()> &search)
{
    // A search starts by taking the focus away, so that the focused field's exit runs; a
    // control that started one gets the focus back (or the one Tab was moving to), and the
    // keyboard goes on from there instead of from the first field.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    search();
    // Focus is handed back only if the control still exists, belongs to this window and nothing
    // else has it. When reportPeriod has moved it to a wrong date, it stays there.
    if (focus && focus->window() == this && !QApplication::focusWidget())
        focus->setFocus(Qt::OtherFocusReason);
}

// Both the screen query and the print query are bound here, which keeps their values equal.
// Company and line come from the current records of their queries, the other filters from the
// controls.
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

// The whole search: period check, the tab's queries, then the state that depends on them. A bad
// period ends in Abort before a query is touched, so the old rows stay.
void TF_ConsultaEntradaProducaoDesossa::B_LocalizaClick(QObject *Sender)
{
    // Taking the focus away may run the end date's exit, which judges the period first.
    m_periodReported = false;
    TF_Consult_Form5::B_LocalizaClick(Sender);
    const QDate start = dtDataInicial->date();
    const QDate end = dtDataFinal->date();
    // Validity is judged before order, because an invalid QDate compares below a valid one: an
    // empty end date would otherwise be reported as a reversed period.
    if (!start.isValid() || !end.isValid()) {
        reportPeriod(tr("Data inicial e/ou final inválida !"));
        throw Abort();
    }
    if (end < start) {
        reportPeriod(tr("Data inicial não pode ser maior que a final !"));
        throw Abort();
    }
    // The first item, analytic, binds as "A" and groups the grids by date; anything else binds as
    // "S" and leaves them ungrouped.
    const QString format = cxRadioGroup1->itemIndex() == 0 ? QStringLiteral("A") : QStringLiteral("S");
    bool found = false;
    const int page = pgCtrl->currentIndex();
    // Another tab, such as one for an order's items, has no search by period. found then stays
    // false and printing is disabled.
    if (page >= 0 && page <= 3) {
        DataGrid *grid = dateGrids().at(page);
        // A search stopped by the user, or one that failed, leaves the screen as it was: the
        // rows, and the choices that gave them, so that no filter stands over other rows.
        QueryRollback before({screenQueryOf(page), printQueryOf(page)});
        try {
            found = searchTab(page, format);
        } catch (...) {
            // Rows first, then the controls, then the grouping is opened again for the restored
            // rows. The exception goes on, so callers such as NumEdit1Exit can undo their own
            // part.
            before.restore();
            restoreSelection(m_shown);
            if (grid->groupColumn() >= 0)
                grid->expandAll();
            throw;
        }
    }
    b_imprime->setEnabled(found);
    if (page >= 0 && page <= 3) {
        static const char *const names[] = {QT_TR_NOOP("Entrada"), QT_TR_NOOP("Producao"),
                                            QT_TR_NOOP("Reprocesso"), QT_TR_NOOP("Reimpressao")};
        dateGrids().at(page)->setExportName(GridExport::periodName(tr(names[page]), start, end));
    }
    // All four grids are set, not just the one searched, so that they agree on the format. The
    // date shows as the group's heading or not at all, hence the hidden column; -1 takes the
    // grouping off.
    for (DataGrid *grid : dateGrids()) {
        const int data = grid->columnOf(QStringLiteral("DATA"));
        grid->setColumnVisible(data, false);
        grid->setGroupColumn(format == QLatin1String("A") ? data : -1);
        if (format == QLatin1String("A"))
            grid->expandAll();
    }
    // Reached only when nothing failed, so m_shown never holds the choices of a search that was
    // undone.
    m_shown = selection();
}

// The index isn't checked: callers must pass 0 to 3. A page of -1 would turn into a huge size_t.
Query *TF_ConsultaEntradaProducaoDesossa::screenQueryOf(int page) const
{
    return std::array{Q_Entrada, Q_Producao, Q_Reprocesso, qryReimpressao}[size_t(page)];
}

// Null for the reprint tab, whose report prints from the screen query itself; callers have to test
// for it.
Query *TF_ConsultaEntradaProducaoDesossa::printQueryOf(int page) const
{
    return std::array<Query *, 4>{Q_Entrada_Impressao, Q_Producao_Impressao,
                                  Q_Reprocesso_Impressao, nullptr}[size_t(page)];
}

// Loads one tab and returns whether it has rows. The selected products are read first, while the
// grid still has its rows, and only then are the queries closed, bound and opened.
bool TF_ConsultaEntradaProducaoDesossa::searchTab(int page, const QString &format)
{
    DataGrid *grid = dateGrids().at(page);
    Query *screenQuery = screenQueryOf(page);
    Query *printQuery = printQueryOf(page);
    // Emptied before the selection goes in, so products from an earlier search don't stay in the
    // list.
    LimpaClausulaIn(0);
    QString remembered;
    for (int row : grid->selectedRows()) {
        const QVariant product = grid->value(row, QStringLiteral("CODIGO_PRODUTO"));
        // Overwritten on each turn: of several selected rows, the last one read is the product
        // looked for after the search.
        remembered = product.toString();
        InsereClausulaIn(0, product);
    }
    // Only the entry tab changes its statement, by the detail box. Both queries get the same text,
    // so the printed rows are those on screen.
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
    // Bound after the text is set, as the parameters are those of the new statement.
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
    // Counted on the screen query alone, and this decides whether printing is enabled.
    return screenQuery->recordCount() > 0;
}

// Loads the new company's lines but doesn't search: the grids keep their rows until the next
// search.
void TF_ConsultaEntradaProducaoDesossa::DBLookupComboBox2CloseUp(QObject *)
{
    reloadLines();
}

// Key 0 is chosen afterwards because the former line may not belong to this company.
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

// Lets the user pick a family from a list, then does what typing its code and leaving the field
// would do.
void TF_ConsultaEntradaProducaoDesossa::b_familiaClick(QObject *)
{
    NumEdit2->setFocus();
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql =
        QStringLiteral("SELECT codigo_familia \"%1\", descricao \"%2\",\n"
                       "       rendimento_total \"%3\", ativo\n"
                       "  FROM korax_pcp.familia")
            .arg(tr("Código"), tr("Descrição"), tr("Rendimento %"));
    // Closing the list without a choice gives no value, and the family stays as it was.
    const std::optional<QStringList> chosen = F_PesquisaGlobal5Report->Open();
    if (!chosen || chosen->isEmpty())
        return;
    // The first text is the code, the statement's first column. It is read by the user's locale,
    // and the exit is then called by hand to refresh the name beside it.
    NumEdit2->setValue(QLocale().toDouble(chosen->first()));
    NumEdit2Exit(b_familia);
    focusNextAfter(NumEdit2);
}

// Zero or less stands for all families. Otherwise the code is looked up as text without decimals,
// 12 as "12", and only the label changes: no search starts here.
void TF_ConsultaEntradaProducaoDesossa::NumEdit2Exit(QObject *)
{
    const double code = double(NumEdit2->Value());
    if (code <= 0) {
        Label8->setText(tr("<Todas>"));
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
        // Cleared so that this message does show. The flag is true afterwards, and if the exit ran
        // because a search took the focus, B_LocalizaClick won't report the same period again.
        m_periodReported = false;
        reportPeriod(tr("Preencha corretamente as datas!"));
        return;
    }
    runSearch();
}

void TF_ConsultaEntradaProducaoDesossa::cxRadioGroup1Click(QObject *)
{
    const bool analytic = cxRadioGroup1->itemIndex() == 0;
    if (!analytic && cbEntradaAnaliticaPeso->isChecked()) {
        // The box is unchecked while still enabled, since click() does nothing on a disabled one.
        // Its handler searches, and the search below then runs with the box disabled.
        cbEntradaAnaliticaPeso->click(); // unchecking counts as a click: it searches too
        if (cxRadioGroup1->itemIndex() == 0)
            return; // that search was stopped and put "Analítico" back
    }
    cbEntradaAnaliticaPeso->setEnabled(analytic);
    runSearch();
}

void TF_ConsultaEntradaProducaoDesossa::cbEntradaAnaliticaPesoClick(QObject *)
{
    runSearch();
}

// A tab's rows are loaded when it is opened, with the filters of that moment.
void TF_ConsultaEntradaProducaoDesossa::pgCtrlChange(QObject *)
{
    runSearch();
}

// Keeps the number found on entry, so that leaving the field unchanged doesn't load the order
// again.
void TF_ConsultaEntradaProducaoDesossa::NumEdit1Enter(QObject *)
{
    v_numEdit_vl_antigo = double(NumEdit1->Value());
}

void TF_ConsultaEntradaProducaoDesossa::NumEdit1KeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F3)
        SpeedButton6->click();
}

// Loads the order keyed in: it checks that the order exists, shows its name, repeats the period
// search and then opens its items. An empty field or an unchanged number ends it at once.
void TF_ConsultaEntradaProducaoDesossa::NumEdit1Exit(QObject *)
{
    const double number = double(NumEdit1->Value());
    if (NumEdit1->text() == QLatin1String("0,00") || number == v_numEdit_vl_antigo)
        return;
    // An order stopped half-way leaves the one shown before: its items, its name, and the
    // number the next exit compares with, so that leaving the field again tries once more.
    QueryRollback before({Q_ItensProduzidos});
    const QString description = Label3->text();
    const QString exportName = cxGrid5DBBandedTableView1->exportName();
    const double shownNumber = v_numEdit_vl_antigo;
    try {
        Q_ItensProduzidos->close();
        const QString table = QStringLiteral("KORAX_PCP.TABELA_PCP");
        const QString key = QStringLiteral("ID_TABELA_PCP");
        // Asks for the key by the key, a plain test of existence. An unknown number shows
        // "<Nenhuma>" and isn't recorded as loaded.
        if (BuscaValor(table, key, key, QString(), number).isNull()) {
            Label3->setText(tr("<Nenhuma>"));
            return;
        }
        Label3->setText(BuscaValor(table, QStringLiteral("DESCRICAO"), key, QString(), number).toString());
        cxGrid5DBBandedTableView1->setExportName(tr("Ordem_") + QString::number(number, 'f', 0));
        // Recorded before the search, which takes the focus away and may run this exit again: the
        // second call then finds the number unchanged and returns.
        v_numEdit_vl_antigo = number;
        // Called directly, not by pressing the button, so that a stopped search throws into this
        // try block.
        keepingFocus([this] { B_LocalizaClick(this); });
        // The search above may have filled the list with the products selected in a grid; it is
        // emptied before the order's items are read.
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
    } catch (const Cancelled &) {
        // Items, name, export name and compared number go back together; a number left as recorded
        // would make the next exit skip the order.
        before.restore();
        Label3->setText(description);
        cxGrid5DBBandedTableView1->setExportName(exportName);
        v_numEdit_vl_antigo = shownNumber;
        throw;
    }
}

void TF_ConsultaEntradaProducaoDesossa::SpeedButton6Click(QObject *)
{
    // Moving the focus in runs NumEdit1Enter, which records the number that the exit below
    // compares with.
    NumEdit1->setFocus();
    OrderSearch::Filter filter;
    // Compared as text with the session's dates, day first whatever the locale shows.
    const QString sessionDate = QStringLiteral("dd/MM/yyyy");
    filter.startDate = dtDataInicial->date().toString(sessionDate);
    filter.endDate = dtDataFinal->date().toString(sessionDate);
    filter.company = Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
    filter.line = Q_Linha->fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asFloat();
    filter.family = double(NumEdit2->Value());
    const QVariant order = F_PesquisaGlobal5->Open(OrderSearch::statement(filter), 1, 2, 1, pgWordSearch, QString());
    if (order.isNull())
        return;
    NumEdit1->setValue(order.toDouble());
    // Setting the value in code doesn't leave the field, so the exit is run by hand to load the
    // order. Choosing the number already there loads nothing.
    NumEdit1Exit(SpeedButton6);
    focusNextAfter(NumEdit1);
}

// Unlike the query lookups this one checks its range: a tab without a report gives null, and
// b_imprimeClick then does nothing.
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
        // The inner block ends the preview's life before an order is loaded below.
        TF_Preview preview(this);
        preview.Execute(report);
    }
    // An order being keyed in is loaded now, as leaving its field would.
    if (NumEdit1->Value() != 0)
        NumEdit1Exit(b_imprime);
}

// Shows a period message once per search, then moves to the field to correct. The focus moves even
// when the message is held back.
void TF_ConsultaEntradaProducaoDesossa::reportPeriod(const QString &message)
{
    if (!m_periodReported)
        showError(this, message);
    m_periodReported = true;
    // Back to the date to correct: the one that is no date, or the start of a reversed period.
    DateEdit *wrong = !dtDataInicial->date().isValid() || dtDataFinal->date().isValid()
        ? dtDataInicial
        : dtDataFinal;
    // With the start valid and the end invalid, the end date gets the focus; if the start is
    // invalid, or both are valid but reversed, the start does.
    wrong->setFocus();
    wrong->selectAll();
}

// The same rule as the search applies, without messages: both dates exist and a single day counts
// as a period.
bool TF_ConsultaEntradaProducaoDesossa::periodIsValid() const
{
    const QDate start = dtDataInicial->date();
    const QDate end = dtDataFinal->date();
    return start.isValid() && end.isValid() && start <= end;
}

// Copies the filters and their shown texts into the window, so later changes on this screen don't
// alter it. The unique_ptr owns the window while Fill runs and destroys it if that throws.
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
    // After release Qt owns the window: closing it deletes it, and this screen, its parent,
    // deletes it if it is still open.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

// Fills the labels that depend on the run, finding them by the names the template gave them. The
// period is read from the query's parameters, so it matches the printed rows even if the date
// fields have changed since.
void TF_ConsultaEntradaProducaoDesossa::fillReportLabels(Report &report, const QString &userLabel,
                                                         const QString &lineLabel,
                                                         const QString &familyLabel,
                                                         const QString &dateGroup,
                                                         const Query &query,
                                                         const QString &periodCaption)
{
    report.element(userLabel)->setText(tr("Usuário: ") + UsuarioAtual());
    // The statements write the period dd/mm/yyyy whatever the locale: the heading writes it
    // as the rows' dates are written.
    report.element(QStringLiteral("P_PERIODO"))
        ->setText(periodCaption
                  + DeboningReportTemplate::periodText(
                      query.param(QStringLiteral("DATA_INICIAL")).toDate(),
                      query.param(QStringLiteral("DATA_FINAL")).toDate()));
    report.element(lineLabel)->setText(tr("Linha de Produção: ")
                                       + Q_Linha->fieldByName(QStringLiteral("descricao")).asString());
    report.element(familyLabel)->setText(tr("Família: ") + Label8->text());
    // Date headings and footers print only in the analytic format, matching the grouping of the
    // grids; the footer copies the header's state.
    ReportGroup *date = report.group(dateGroup);
    date->header().setVisible(cxRadioGroup1->itemIndex() == 0);
    date->footer().setVisible(date->header().isVisible());
}

void TF_ConsultaEntradaProducaoDesossa::ReportEntradaBeforePrint(QObject *)
{
    fillReportLabels(*ReportEntrada, QStringLiteral("ppNomeUsuario"), QStringLiteral("ppLinhaProducao"),
                     QStringLiteral("ppFamilia"), QStringLiteral("ppGroup7"),
                     *Q_Entrada_Impressao, tr("Período : "));
}

// These names must be the ones ReportProducaoTemplate::build gives, or the lookups find no label
// or group.
void TF_ConsultaEntradaProducaoDesossa::ReportProducaoBeforePrint(QObject *)
{
    fillReportLabels(*ReportProducao, QStringLiteral("ppNomeUsuario1"), QStringLiteral("ppLabel51"),
                     QStringLiteral("ppLabel54"), QStringLiteral("ppGroup8"),
                     *Q_Producao_Impressao, tr("Período: "));
}

void TF_ConsultaEntradaProducaoDesossa::ReportReprocessoBeforePrint(QObject *)
{
    fillReportLabels(*ReportReprocesso, QStringLiteral("ppNomeUsuario2"), QStringLiteral("ppLabel56"),
                     QStringLiteral("ppLabel58"), QStringLiteral("ppGroup9"),
                     *Q_Reprocesso_Impressao, tr("Período: "));
}

// The reprint has no print query of its own, so its period comes from the query behind the grid.
void TF_ConsultaEntradaProducaoDesossa::ReportReimpressaoBeforePrint(QObject *)
{
    fillReportLabels(*ReportReimpressao, QStringLiteral("ppLabel43"), QStringLiteral("ppLabel59"),
                     QStringLiteral("ppLabel60"), QStringLiteral("ppGroup10"),
                     *qryReimpressao, tr("Período: "));
}

// Site 0 means no site was chosen, and the heading is hidden. The value is the one the query ran
// with, so changing the combo afterwards doesn't affect the print.
void TF_ConsultaEntradaProducaoDesossa::showSiteHeader(Report &report, const QString &header,
                                                       const Query &query)
{
    report.band(header)->setVisible(query.param(QStringLiteral("ID_LOCAL_PRODUCAO")).toInt() != 0);
}

void TF_ConsultaEntradaProducaoDesossa::ppGHEntradaDesossaLocalBeforePrint(QObject *)
{
    showSiteHeader(*ReportEntrada, QStringLiteral("ppGHEntradaDesossaLocal"), *Q_Entrada_Impressao);
}

// Runs as the band's own before-print callback, set in the constructor, so visibility is decided
// when the heading is about to print.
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
