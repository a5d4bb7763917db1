#include "TF_PesquisaGlobal5.h"

#include "Application.h"
#include "ClauseMarkers.h"
#include "DataGrid.h"
#include "Query.h"
#include "WaitCursor.h"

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
    : SearchDialog(QStringLiteral("DBGrid1"), parent)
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

    Query->afterOpen = [this](::Query &dataSet) { QueryAfterOpen(dataSet); };
    Application &app = Application::instance();
    connect(DBGrid1, &DataGrid::rowDoubleClicked, this,
            app.guard(this, [this] { DBGrid1DblClick(DBGrid1); }));
    connect(DBGrid1, &DataGrid::titleClicked, this, [this](int column) {
        Application::instance().dispatch(this, [this, column] { DBGrid1TitleClick(column); });
    });
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString &OrderField)
{
    const auto closeQuery = qScopeGuard([this] { Query->close(); });
    QStringList lines{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"),
                      ClauseMarkers::where(), ClauseMarkers::orderBy()};
    if (!OrderField.isEmpty())
        lines.append(ClauseMarkers::orderByLine(OrderField.trimmed()));
    Query->setSql(lines);
    Query->open();

    const bool wordSearch = Style == pgWordSearch;
    B_Localiza->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    Tag = wordSearch ? 1 : 0;
    if (wordSearch) {
        ComboBox1->clear();
        int rowId = -1;
        for (int i = 0; i < Query->fieldCount(); ++i) {
            ComboBox1->addItem(Query->field(i).fieldName());
            if (isRowId(Query->field(i).fieldName()))
                rowId = i;
        }
        // ROWID leaves the list after the choice, which then follows the list's own rule.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        if (rowId >= 0)
            ComboBox1->removeItem(rowId);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    if (!showModal())
        return {};
    return Query->value(Query->recNo(), ResultField - 1);
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject *)
{
    const WaitCursor cursor;
    writeFilter();
    Query->open();
    confirmSingleRow();
}

void TF_PesquisaGlobal5::DBGrid1DblClick(QObject *)
{
    B_OKClick(B_OK);
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int Column)
{
    const WaitCursor cursor;
    const QString fieldName = DBGrid1->columns().at(Column).fieldName;
    Query->setSql(ClauseMarkers::orderedBy(Query->sql(), fieldName));
    Query->open();
}

void TF_PesquisaGlobal5::QueryAfterOpen(::Query &)
{
    DBGrid1->setColumnsFromFields();
    for (int c = 0; c < DBGrid1->columns().size(); ++c) {
        if (isRowId(DBGrid1->columns().at(c).fieldName))
            DBGrid1->setColumnVisible(c, false);
    }
}
