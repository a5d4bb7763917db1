/*
 * Lets the user pick a row from the statement the caller has put in the query. Open shows the
 * dialog modally, and FormShow binds the first pattern, if searching is on, and runs the
 * statement. A search binds a new pattern to the same statement and reopens it, while a title
 * click rewrites the statement's ordering. On confirmation Open copies the current row into
 * Results before the query closes, and GetResults reads from that copy.
 */
#include "TF_PesquisaGlobal.h"

#include "Abort.h"
#include "Application.h"
#include "DataGrid.h"
#include "Error.h"
#include "Query.h"
#include "SearchFilter.h"
#include "ToggledOrder.h"
#include "WaitCursor.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

namespace {

// Qt makes radio buttons with the same parent exclusive, so the three modes must share one
// `parent` for one choice to clear the others.
QRadioButton *modeButton(const QString &name, const QString &caption, const QString &hint,
                         QWidget *parent)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : ChoiceDialog(QStringLiteral("DBGrid1"), tr("&Pesquisar"), MenuKeys::Grid,
                   parent)
    , DBGrid1(grid())
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    resize(426, 336);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(62);
    Label1 = new QLabel(tr("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = modeButton(QStringLiteral("RadioButton1"), tr("Conteúdo"),
                              tr("Considera o conteúdo do campo para executar a "
                                             "pesquisa"),
                              Panel1);
    RadioButton2 = modeButton(QStringLiteral("RadioButton2"), tr("Iniciado por"),
                              tr("Considera o início do campo para executar a "
                                             "pesquisa"),
                              Panel1);
    RadioButton3 = modeButton(QStringLiteral("RadioButton3"), tr("Finalizado por"),
                              tr("Considera o final do campo para executar a "
                                             "pesquisa"),
                              Panel1);
    RadioButton1->setChecked(true);
    // FormShow clears this initial text before the statement runs.
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(311);
    B_Pesquisa = addPanelSearchButton(Panel1);

    auto *rows = new QVBoxLayout(Panel1);
    rows->setContentsMargins(8, 4, 8, 4);
    auto *modes = new QHBoxLayout;
    modes->addWidget(Label1);
    for (QRadioButton *mode : {RadioButton1, RadioButton2, RadioButton3})
        modes->addWidget(mode);
    modes->addStretch();
    auto *search = new QHBoxLayout;
    search->addWidget(Word_Search);
    search->addWidget(B_Pesquisa);
    search->addStretch();
    rows->addLayout(modes);
    rows->addLayout(search);

    layout()->addWidget(Panel1);
    layout()->addWidget(DBGrid1);
    // The cast relies on the base dialog's layout being a QBoxLayout. The stretch gives spare
    // height to the grid, as the panel's height is fixed.
    static_cast<QBoxLayout *>(layout())->setStretchFactor(DBGrid1, 1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Pesquisar2 = menuItem(PopupMenu2, QStringLiteral("Pesquisar2"), tr("&Localizar"),
                          {QKeySequence(Qt::Key_Return)});
    popUp(Panel1, PopupMenu2);
    // Enter in the text or on a mode button goes through Pesquisar2, which also moves the focus to
    // the grid, unlike a click on B_Pesquisa.
    triggerOnEnter({Word_Search, RadioButton1, RadioButton2, RadioButton3}, Pesquisar2);

    showFieldsWithRows();
    Application &app = Application::instance();
    connect(B_Pesquisa, &QToolButton::clicked, this,
            app.guard(this, [this] { B_PesquisaClick(B_Pesquisa); }));
    connect(Pesquisar2, &QAction::triggered, this,
            app.guard(this, [this] { Pesquisar2Click(Pesquisar2); }));
    handleGrid([this] { DBGrid1DblClick(DBGrid1); },
               [this](int column) { DBGrid1TitleClick(column); });
}

// The caller sets the statement, ResultField and WordSearch beforehand; the query is run by
// FormShow, not here. Results is cleared only after a confirmation, so a cancelled opening leaves
// the earlier row in place.
QVariant TF_PesquisaGlobal::Open()
{
    // The guard runs after the return value has been built, so the row is still readable below,
    // and it also closes the query on a cancellation or an exception.
    const auto closeQuery = qScopeGuard([this] { Query->close(); });
    if (!showModal())
        return {};
    const int row = Query->recNo();
    Results.clear();
    for (int c = 0; c < Query->fieldCount(); ++c)
        Results.append(Query->value(row, c));
    // ResultField counts from 1 and the query from 0: ResultField 1 reads column 0.
    return Query->value(row, ResultField - 1);
}

// With three columns, 1 to 3 are accepted and 0 or 4 throws. Before the first confirmation the
// list is empty and any index throws.
QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    if (index < 1 || index > Results.size())
        throw Error(tr("Coluna %1 fora do resultado da pesquisa.").arg(index));
    return Results.at(index - 1);
}

// The new pattern is bound first, because reopening is what runs the statement with it.
void TF_PesquisaGlobal::B_PesquisaClick(QObject *)
{
    bindSearchText();
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject *)
{
    B_PesquisaClick(B_Pesquisa);
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::DBGrid1DblClick(QObject *)
{
    B_OKClick(B_OK);
}

// Reorders by the clicked column and reruns. `before` keeps the statement's lines so that a failed
// run can be undone. The new statement goes back as a single string, and later clicks start from
// that text.
void TF_PesquisaGlobal::DBGrid1TitleClick(int Column)
{
    const WaitCursor cursor;
    const QStringList before = Query->sql();
    QString statement;
    for (const QString &line : before)
        statement += line + QStringLiteral("\r\n");
    // The parameters' values stay with the query while its text changes.
    Query->setSql({ToggledOrder::statement(statement, DBGrid1->columns().at(Column).fieldName)});
    try {
        Query->close();
        Query->open();
    } catch (const Error &) {
        // After the message the earlier statement is restored and run, so the grid has rows again,
        // and Abort then ends the click. If that second run fails too, its own exception leaves
        // instead of Abort.
        QMessageBox::critical(this, QString(), tr("Erro no filtro!"));
        Query->setSql(before);
        Query->close();
        Query->open();
        throw Abort();
    }
}

// Without WordSearch no parameter is bound here and the statement runs as it stands. With it, the
// cleared text gives a pattern of wildcards alone, so the first run leaves out only rows whose
// compared column is null. The mode buttons keep the user's last choice.
void TF_PesquisaGlobal::FormShow(QObject *)
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        bindSearchText();
    }
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::searchButtonClick()
{
    B_PesquisaClick(B_Pesquisa);
}

void TF_PesquisaGlobal::keyPressEvent(QKeyEvent *event)
{
    // Esc cancels only from the grid, through its menu.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own key handler would reject the dialog on Esc, so the key must not reach the
        // base class.
        event->ignore();
        return;
    }
    ChoiceDialog::keyPressEvent(event);
}

// The text is upper-cased because the statement compares an upper-cased column. Typing " maria "
// binds "%MARIA%" for RadioButton1, "MARIA%" for RadioButton2 and "%MARIA" for RadioButton3.
void TF_PesquisaGlobal::bindSearchText()
{
    const QString text = SearchFilter::caseConverted(Word_Search->text(),
                                                     SearchFilter::CaseMode::Upper)
                             .trimmed();
    const QString percent = QStringLiteral("%");
    QString pattern = percent + text + percent;
    if (RadioButton2->isChecked())
        pattern = text + percent;
    else if (RadioButton3->isChecked())
        pattern = percent + text;
    Query->setParam(QStringLiteral("WordSearch"), pattern, Query::ParamType::Text);
}
