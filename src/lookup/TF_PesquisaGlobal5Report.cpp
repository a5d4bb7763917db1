/*
 * Picks one or several rows of a statement described by parametrosPesquisa and returns their
 * texts. Open first runs the statement in prepare to learn its fields and lay out the columns,
 * then shows the dialog, where FormShow searches at once. Each search rebuilds the statement from
 * the parameters before adding the column filter and the active/inactive condition. Selection
 * marks are kept in the grid, not in the query, so confirmedTexts reads them from there. The
 * parameters last for one opening: the caller fills them before calling Open, and they are reset
 * on every way out.
 */
#include "TF_PesquisaGlobal5Report.h"

#include "Application.h"
#include "ClauseMarkers.h"
#include "DataGrid.h"
#include "Error.h"
#include "Query.h"
#include "WaitCursor.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QToolButton>

TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {

QWidget *panel(const QString &name, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

QBoxLayout *row(QWidget *widget)
{
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QToolButton *selectionButton(const QString &name, const QString &hint, const QIcon &glyph,
                             QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(glyph);
    button->setAutoRaise(true);
    button->setFixedSize(28, 27);
    parent->layout()->addWidget(button);
    return button;
}

// The list has a fixed length, and prepare binds the statement's fields to it by position. The
// grdAtivo column is never shown but names the flag that cellColours reads.
QList<GridColumn> gridColumns()
{
    QList<GridColumn> columns(TF_PesquisaGlobal5Report::ColumnCount);
    for (GridColumn &column : columns)
        column.headerAlignment = Qt::AlignCenter;
    GridColumn &selection = columns[TF_PesquisaGlobal5Report::grdColunSelecionado];
    selection.width = 41;
    selection.checkBox = true;
    columns[TF_PesquisaGlobal5Report::grdColunSelecionado + 1].minimumWidth = 50;
    columns[TF_PesquisaGlobal5Report::grdAtivo].visible = false;
    return columns;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent)
    : SearchDialog(QStringLiteral("cxGrid1"), SearchButton::ToolBar, parent)
    , B_Localiza(searchButton())
    , Panel3(caseModes())
    , cxGrid1(grid())
    , m_columns(gridColumns())
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    resize(526, 380);

    Panel1->setFixedHeight(57);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedWidth(87);
    Panel4 = panel(QStringLiteral("Panel4"), Panel1);
    Panel5 = panel(QStringLiteral("Panel5"), Panel4);
    Panel5->setFixedHeight(35);
    QBoxLayout *search = row(Panel5);
    search->addWidget(ComboBox1);
    search->addWidget(ComboBox2);
    search->addWidget(Word_Search);
    search->addStretch();
    pnlAtivo = panel(QStringLiteral("pnlAtivo"), Panel4);
    pnlAtivo->setFixedHeight(22);
    chkAtivos = new QCheckBox(tr("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(tr("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    QBoxLayout *situations = row(pnlAtivo);
    situations->addWidget(chkAtivos);
    situations->addWidget(chkInativos);
    situations->addStretch();
    auto *left = new QVBoxLayout(Panel4);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(Panel5);
    left->addWidget(pnlAtivo);
    QBoxLayout *panel1 = row(Panel1);
    panel1->setContentsMargins(8, 0, 0, 0);
    panel1->addWidget(Panel4, 1);
    panel1->addWidget(Panel3);

    // The grid is given the column list here, and later changes to m_columns are passed on by
    // another setColumns call, as prepare does.
    cxGrid1->setColumns(m_columns);
    cxGrid1->setCellColours([this](int row, int) { return cellColours(row); });

    pnlMultiplasSelecao = panel(QStringLiteral("pnlMultiplasSelecao"), this);
    row(pnlMultiplasSelecao)->setSpacing(0);
    QStyle *style = this->style();
    b_SelecionarTodos = selectionButton(QStringLiteral("b_SelecionarTodos"),
                                        tr("Selecionar Todos"),
                                        style->standardIcon(QStyle::SP_DialogApplyButton),
                                        pnlMultiplasSelecao);
    b_DesmarcarTodos = selectionButton(QStringLiteral("b_DesmarcarTodos"),
                                       tr("Desmarcar Todos"),
                                       style->standardIcon(QStyle::SP_DialogDiscardButton),
                                       pnlMultiplasSelecao);
    b_InverterSelecao = selectionButton(QStringLiteral("b_InverterSelecao"),
                                        tr("Inverter Seleção"),
                                        style->standardIcon(QStyle::SP_BrowserReload),
                                        pnlMultiplasSelecao);
    pnlMultiplasSelecao->layout()->addItem(
        new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto *form = static_cast<QBoxLayout *>(layout());
    form->addWidget(Panel1);
    form->addWidget(cxGrid1, 1);
    form->addWidget(pnlMultiplasSelecao);

    Application &app = Application::instance();
    // clicked is emitted for the user's action but not for setChecked, so FormShow can reset both
    // boxes without starting a search for each.
    connect(chkAtivos, &QCheckBox::clicked, this,
            app.guard(this, [this] { chkAtivosClick(chkAtivos); }));
    connect(chkInativos, &QCheckBox::clicked, this,
            app.guard(this, [this] { chkInativosClick(chkInativos); }));
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this,
            app.guard(this, [this] { cxGrid1DBTableView1DblClick(cxGrid1); }));
    // The colours depend on the focused row, so the view is repainted when the focus moves;
    // otherwise the old row could keep its highlight.
    connect(cxGrid1, &DataGrid::focusedRowChanged, cxGrid1->viewport(),
            qOverload<>(&QWidget::update));
    connect(b_SelecionarTodos, &QToolButton::clicked, this,
            app.guard(this, [this] { b_SelecionarTodosClick(b_SelecionarTodos); }));
    connect(b_DesmarcarTodos, &QToolButton::clicked, this,
            app.guard(this, [this] { b_DesmarcarTodosClick(b_DesmarcarTodos); }));
    connect(b_InverterSelecao, &QToolButton::clicked, this,
            app.guard(this, [this] { b_InverterSelecaoClick(b_InverterSelecao); }));

    LimpaParametros();
}

// No value means cancelled or failed. An empty list is a confirmation: in multiple selection,
// several rows were listed and none was marked.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> result;
    try {
        prepare();
        if (showModal()) {
            // The texts are read while the query is open and before the parameters are reset,
            // since confirmedTexts needs both.
            result = confirmedTexts();
            LimpaParametros();
        }
        Query->close();
    } catch (...) {
        // Whatever went wrong, the caller sees a cancellation.
        LimpaParametros();
        Query->close();
    }
    return result;
}

void TF_PesquisaGlobal5Report::LimpaParametros()
{
    parametrosPesquisa = TParametrosPesquisa();
}

// The caller's statement becomes the derived table T, so a filter can name its result columns
// whatever it contains. The markers are separate lines because the filter is placed by line.
// Setting the whole text also drops any earlier filter.
void TF_PesquisaGlobal5Report::MontaSql()
{
    Query->close();
    Query->setSql({QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql,
                   QStringLiteral(") T "), ClauseMarkers::where(), ClauseMarkers::orderBy()});
    Query->open();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject *)
{
    const bool ativos = chkAtivos->isChecked();
    const bool inativos = chkInativos->isChecked();
    if (filtersActive() && !ativos && !inativos) {
        QMessageBox::information(
            this, tr("Informação"),
            tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    // The condition added below lands after the ORDER BY marker, which a new filter leaves
    // untouched. Starting again from the bare statement keeps the condition of the last search
    // from staying behind.
    MontaSql();
    const WaitCursor cursor;
    writeFilter();
    // With the flag field ATIVO, only Ativos checked adds "AND ATIVO = 1" and only Inativos "AND
    // ATIVO = 0". Both checked adds an empty line, so rows of either kind remain.
    if (filtersActive()) {
        // The ORDER BY marker is a comment with nothing after it: this goes on with the WHERE.
        Query->addSql(ativos && inativos ? QString()
                                         : QStringLiteral(" AND %1 = %2 ").arg(
                                             parametrosPesquisa.nomeCampoAtivo,
                                             QLatin1String(ativos ? "1" : "0")));
    }
    Query->close();
    Query->open();
    confirmSingleRow();
}

// The boxes are reset before the search because it reads them. As that search ends in the
// single-row rule, an opening that finds one row can confirm it without the user.
void TF_PesquisaGlobal5Report::FormShow(QObject *Sender)
{
    SearchDialog::FormShow(Sender);
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5Report::searchButtonClick()
{
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5Report::chkAtivosClick(QObject *)
{
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5Report::chkInativosClick(QObject *)
{
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject *)
{
    if (Query->isEmpty())
        return;
    // The row is marked first, so that checkedRows includes it along with rows marked earlier.
    if (parametrosPesquisa.utilizaMultiplasSelecao)
        cxGrid1->setValue(Query->recNo(), m_columns[grdColunSelecionado].fieldName, 1);
    B_OKClick(B_OK);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject *)
{
    mark([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject *)
{
    mark([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject *)
{
    mark([](int old) { return old == 0 ? 1 : 0; });
}

// Parameters are kept on acceptance because Open still reads them after the dialog has closed.
void TF_PesquisaGlobal5Report::done(int result)
{
    if (result != QDialog::Accepted)
        LimpaParametros();
    SearchDialog::done(result);
}

// Sets up columns, field list and panels from the parameters. The statement must run before the
// loop, which takes the names from the opened query, and the grid gets the columns only once
// binding and visibility are settled.
void TF_PesquisaGlobal5Report::prepare()
{
    TParametrosPesquisa &p = parametrosPesquisa;
    const bool multiple = p.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->setVisible(multiple);
    m_columns[grdColunSelecionado].visible = multiple;
    // Without a given flag name, a statement containing ATIVO in any letter case uses that field.
    if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
        p.nomeCampoAtivo = QStringLiteral("ATIVO");
    pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
    if (!p.nomeCampoAtivo.isEmpty()) {
        m_columns[grdAtivo].fieldName = p.nomeCampoAtivo;
        // Hiding the boxes does not turn the filter off, since filtersActive looks at the panel
        // around them. FormShow has Ativos checked, so such an opening lists active rows only.
        chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
        chkInativos->setVisible(!p.EscondeCheckAtivoInativo);
    }
    MontaSql();
    B_Localiza->show();
    Panel1->show();
    Pesquisar1->setEnabled(true);

    ComboBox1->clear();
    int ativoAt = -1;
    int selAt = -1;
    for (int i = 0; i < Query->fieldCount(); ++i) {
        const QString name = Query->field(i).fieldName();
        ComboBox1->addItem(name);
        if (name.toUpper() == p.nomeCampoAtivo)
            ativoAt = i;
        if (multiple && name.toUpper() == QLatin1String("SEL"))
            selAt = i;
        // With multiple selection the first field goes to column 0 and holds the marks; otherwise
        // the first field goes to column 1.
        bindColumn(multiple ? i : i + 1, name);
    }
    if (ativoAt >= 0)
        ComboBox1->removeItem(ativoAt);
    // Counted without the flag but with SEL still in the list. For SEL, CODIGO, NOME, ATIVO in
    // multiple selection it is 3, so columns 1 and 2 show; for CODIGO, NOME, ATIVO in single
    // selection it is 2, and again 1 and 2 show.
    const int names = ComboBox1->count();
    // Data columns the statement fills show (again); the rest stay hidden.
    for (int c = grdColunSelecionado + 1; c < grdAtivo; ++c)
        m_columns[c].visible = c < (multiple ? names : names + 1);
    if (multiple)
        m_columns[grdColunSelecionado].caption.clear();
    cxGrid1->setColumns(m_columns);
    cxGrid1->setAutoFitColumns(names <= 3);
    if (names > 3)
        cxGrid1->fitColumnsToContent();
    // Both positions were noted in the full list, so removing an earlier flag has moved SEL down
    // by one: with the flag at 0 and SEL at 2, SEL is now at 1.
    if (selAt >= 0)
        ComboBox1->removeItem(ativoAt >= 0 && ativoAt < selAt ? selAt - 1 : selAt);
    // DefaultField counts from 1 in the list without the flag and SEL. A value that is not a
    // number gives 0, hence index -1, which leaves nothing selected.
    ComboBox1->setCurrentIndex(p.DefaultField.toInt() - 1);
    ComboBox2->setCurrentIndex(p.DefaultOperator.toInt() - 1);
    Tag = 1;
}

// Single selection returns the current row's fields in order. Multiple selection returns one text
// per marked row, except that a lone row is returned whole, marked or not.
QStringList TF_PesquisaGlobal5Report::confirmedTexts()
{
    QStringList texts;
    const auto wholeRow = [this, &texts](int row) {
        for (int c = 0; c < Query->fieldCount(); ++c)
            texts.append(text(row, c));
    };
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        wholeRow(Query->recNo());
        return texts;
    }
    Query->first();
    if (Query->recordCount() == 1) {
        wholeRow(0);
        return texts;
    }
    // This ResultField is used as a field index from 0, while the other dialogs count theirs from
    // 1.
    const int resultField = parametrosPesquisa.ResultField.toInt();
    for (const int row : cxGrid1->checkedRows())
        texts.append(text(row, resultField));
    return texts;
}

// Moves the query to `row` and leaves it there, so callers must not count on the current record
// afterwards. A mark never set reads as an empty text.
QString TF_PesquisaGlobal5Report::text(int row, int column)
{
    Query->setRecNo(row);
    Field &field = Query->field(column);
    if (!parametrosPesquisa.utilizaMultiplasSelecao || column != grdColunSelecionado)
        return field.asString();
    // The marks live in the grid's copy of the rows.
    const QVariant mark = cxGrid1->value(row, field.fieldName());
    return mark.isNull() ? QString() : QString::number(mark.toInt());
}

// Throwing here keeps the index within the fixed list. Open catches the error, so its caller sees
// a cancellation.
void TF_PesquisaGlobal5Report::bindColumn(int index, const QString &fieldName)
{
    if (index >= ColumnCount)
        throw Error(tr("A pesquisa mostra no máximo %1 colunas.").arg(grdAtivo - 1));
    m_columns[index].fieldName = fieldName;
    m_columns[index].caption = fieldName;
}

// Passes each row's old mark to `newMark` and stores the answer in the grid. A null mark reads as
// 0, so inverting it gives 1.
void TF_PesquisaGlobal5Report::mark(const std::function<int(int)> &newMark)
{
    if (!Query->isActive())
        Query->open();
    const QString sel = m_columns[grdColunSelecionado].fieldName;
    for (int row = 0; row < Query->recordCount(); ++row)
        cxGrid1->setValue(row, sel, newMark(cxGrid1->value(row, sel).toInt()));
}

CellColours TF_PesquisaGlobal5Report::cellColours(int row) const
{
    // The focused row is decided first, so its highlight wins over the red of an inactive row.
    if (row == cxGrid1->focusedRow())
        return {Qt::white, QColor(10, 36, 106)};
    const QVariant flag = cxGrid1->value(row, m_columns[grdAtivo].fieldName);
    // Anything but "1" counts as inactive, including a null flag, which reads as an empty text.
    const bool inactive = filtersActive() && flag.toString() != QLatin1String("1");
    return {inactive ? Qt::red : Qt::black, QColor()};
}

bool TF_PesquisaGlobal5Report::filtersActive() const
{
    // isHidden() reports the panel's own setting, whereas isVisible() would also be false while
    // the dialog is not yet on screen.
    return !pnlAtivo->isHidden();
}
