/*
 * Runs a statement passed by the caller and returns one column of the row the user confirms. Open
 * hands the statement to the base class without an ordering and then waits for the choice. The
 * search button and title clicks go to the base class's filter and ordering, after which the
 * dialog stays open even if one row is left. Enter on the grid is caught by an event filter and
 * confirms like a double click.
 */
#include "TF_PesquisaGlobal2.h"

#include "Application.h"
#include "DataGrid.h"
#include "Query.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : SearchDialog(QStringLiteral("DBGrid1"), SearchButton::Panel, parent)
    , B_Pesquisa(searchButton())
    , DBGrid1(grid())
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    resize(705, 440);

    // "Contendo" comes first here.
    QStringList operators = SearchFilter::operators();
    // DefaultOperator counts in this changed order: 1 is "Contendo", 2 "Iniciado" and 3
    // "Finalizado"; the comparison signs keep their places from 4 on.
    operators.move(2, 0);
    setOperators(operators);

    Panel1->setFixedHeight(51);
    auto *rows = new QVBoxLayout(Panel1);
    rows->setContentsMargins(8, 2, 8, 2);
    rows->setSpacing(2);
    auto *search = new QHBoxLayout;
    search->addWidget(ComboBox1);
    search->addWidget(ComboBox2);
    search->addWidget(Word_Search);
    search->addStretch();
    auto *modes = new QHBoxLayout;
    // The case modes in a row on this dialog.
    QWidget *caseModeRow = caseModes();
    // The cast needs the case-mode widget to be laid out by a QBoxLayout; turning its direction
    // avoids building the row again.
    static_cast<QBoxLayout *>(caseModeRow->layout())->setDirection(QBoxLayout::LeftToRight);
    modes->addWidget(caseModeRow);
    modes->addStretch();
    modes->addWidget(B_Pesquisa);
    rows->addLayout(search);
    rows->addLayout(modes);

    layout()->addWidget(Panel1);
    layout()->addWidget(DBGrid1);
    static_cast<QBoxLayout *>(layout())->setStretchFactor(DBGrid1, 1);

    showFieldsWithRows();
    DBGrid1->installEventFilter(this);
    handleGrid([this] { DBGrid1DblClick(DBGrid1); },
               [this](int column) { DBGrid1TitleClick(column); });
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style)
{
    // Set before the statement runs, so the query is closed even when openStatement throws.
    const auto closeQuery = qScopeGuard([this] { Query->close(); });
    openStatement(SQL, QString(), Style, DefaultField, DefaultOperator);
    return chosenValue(ResultField);
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject *)
{
    openFiltered();
}

void TF_PesquisaGlobal2::DBGrid1DblClick(QObject *)
{
    B_OKClick(B_OK);
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(int Column)
{
    orderByColumn(Column);
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject *, QKeyEvent *Key)
{
    if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter)
        B_OKClick(B_OK);
}

void TF_PesquisaGlobal2::FormShow(QObject *)
{
    // isVisible() is also false when the panel around the field is hidden, so an opening without a
    // search leaves the focus alone.
    if (Word_Search->isVisible() && Word_Search->isEnabled())
        Word_Search->setFocus();
}

void TF_PesquisaGlobal2::searchButtonClick()
{
    B_PesquisaClick(B_Pesquisa);
}

bool TF_PesquisaGlobal2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != DBGrid1 || event->type() != QEvent::KeyPress)
        return SearchDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    Application::instance().dispatch(this, [this, key] { DBGrid1KeyDown(DBGrid1, key); });
    // Enter is consumed here, so the grid does not act on it as well. Returning false for other
    // keys lets the grid handle them as usual.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
