/*
 * Runs the caller's statement, lets the user filter and reorder it, and returns one column of the
 * confirmed row. Open prepares the search through the base class and takes ROWID out of the field
 * list. When the query opens, QueryAfterOpen rebuilds the grid's columns and hides ROWID there
 * too. A search that leaves a single row confirms it at once.
 */
#include "TF_PesquisaGlobal5.h"

#include "DataGrid.h"
#include "Query.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

namespace {

bool isRowId(const QString &fieldName)
{
    return fieldName.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : SearchDialog(QStringLiteral("DBGrid1"), SearchButton::ToolBar, parent)
    , B_Localiza(searchButton())
    , DBGrid1(grid())
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(540, 438);

    Panel1->setFixedHeight(54);
    auto *panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(8, 4, 8, 4);
    panel->addWidget(ComboBox1);
    panel->addWidget(ComboBox2);
    panel->addWidget(Word_Search);
    panel->addStretch();
    panel->addWidget(caseModes());

    layout()->addWidget(Panel1);
    layout()->addWidget(DBGrid1);
    static_cast<QBoxLayout *>(layout())->setStretchFactor(DBGrid1, 1);

    // Must be in place before Open runs the first statement. The member named Query hides the
    // class of that name, hence ::Query.
    Query->afterOpen = [this](::Query &dataSet) { QueryAfterOpen(dataSet); };
    showFieldsWithRows();
    handleGrid([this] { DBGrid1DblClick(DBGrid1); },
               [this](int column) { DBGrid1TitleClick(column); });
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString &OrderField)
{
    const auto closeQuery = qScopeGuard([this] { Query->close(); });
    openStatement(SQL, OrderField, Style, DefaultField, DefaultOperator);
    Tag = Style == pgWordSearch ? 1 : 0;
    // DefaultField has been applied by now, so it counts ROWID. With ROWID, CODIGO and NOME, 3
    // picks NOME, and NOME stays selected when the entry before it goes.
    if (Tag == 1) {
        // ROWID leaves the list after the choice, which then follows the list's own rule.
        for (int i = ComboBox1->count() - 1; i >= 0; --i) {
            if (isRowId(ComboBox1->itemText(i))) {
                ComboBox1->removeItem(i);
                break;
            }
        }
    }
    return chosenValue(ResultField);
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject *)
{
    openFiltered();
    confirmSingleRow();
}

void TF_PesquisaGlobal5::searchButtonClick()
{
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5::DBGrid1DblClick(QObject *)
{
    B_OKClick(B_OK);
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int Column)
{
    orderByColumn(Column);
}

// Rebuilding the columns from the fields discards the earlier hiding, so ROWID is hidden again
// after the rebuild. Only the grid column is hidden; the query keeps the field.
void TF_PesquisaGlobal5::QueryAfterOpen(::Query &)
{
    DBGrid1->setColumnsFromFields();
    for (int c = 0; c < DBGrid1->columns().size(); ++c) {
        if (isRowId(DBGrid1->columns().at(c).fieldName))
            DBGrid1->setColumnVisible(c, false);
    }
}
