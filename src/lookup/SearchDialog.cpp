/*
 * Adds a word search to the choice dialog: a field, an operator, a word and a letter-case mode
 * together form a filter on the query. openStatement wraps a SELECT with marker lines, opens it
 * and fills the field list; chosenValue then shows the dialog and returns one value of the chosen
 * row. In between, openFiltered and orderByColumn change the query and open it again. The search
 * button stands either in the toolbar or in the panel, which also decides which controls react to
 * Enter.
 */
#include "SearchDialog.h"

#include "Application.h"
#include "ClauseMarkers.h"
#include "DataGrid.h"
#include "Query.h"
#include "RadioTabStop.h"
#include "WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The parent must already have a layout, as the button is added to it without a check.
QRadioButton *caseModeButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(7);
    font.setBold(true);
    button->setFont(font);
    // Measured after the font is set, because the size hint depends on it.
    button->setMinimumHeight(button->sizeHint().height());
    parent->layout()->addWidget(button);
    return button;
}

} // namespace

SearchDialog::SearchDialog(const QString &gridName, SearchButton place, QWidget *parent)
    : ChoiceDialog(gridName,
                   place == SearchButton::ToolBar ? tr("&Localizar")
                                                  : tr("&Pesquisar"),
                   MenuKeys::Dialog, parent)
{
    const bool inToolBar = place == SearchButton::ToolBar;
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The toolbar button starts disabled and follows the word field through Word_SearchChange. The
    // panel button is enabled from the start, so there a search with an empty word is possible.
    if (inToolBar) {
        ToolBar1->setObjectName(QStringLiteral("ToolBar2"));
        addToolBarGap(QStringLiteral("ToolButton2"), 8);
        addToolBarGap(QStringLiteral("Panel2"), 1);
        m_searchButton = addSpeedButton(
            QStringLiteral("B_Localiza"), tr("&Localizar"),
            tr("Localiza um registro"),
            QIcon::fromTheme(QStringLiteral("edit-find"),
                             style()->standardIcon(QStyle::SP_FileDialogContentsView)));
        m_searchButton->setEnabled(false);
        addTableButton();
    } else {
        m_searchButton = addPanelSearchButton(Panel1);
    }

    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFixedWidth(145);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setFixedWidth(81);
    setOperators(SearchFilter::operators());
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(196);
    // The three radio buttons share this parent, which makes Qt keep them exclusive. Its layout is
    // created before them because caseModeButton adds each button to it.
    m_caseModes = new QWidget(Panel1);
    auto *stack = new QVBoxLayout(m_caseModes);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    RadioMaiuscula = caseModeButton(QStringLiteral("RadioMaiuscula"),
                                    tr("&Maiúsculas"), m_caseModes);
    RadioMinuscula = caseModeButton(QStringLiteral("RadioMinuscula"),
                                    tr("Mi&núsculas"), m_caseModes);
    RadioIdentico = caseModeButton(QStringLiteral("RadioIdentico"), tr("&Idêntico"),
                                   m_caseModes);
    // One mode is checked from the start, and exclusive buttons keep it that way, so caseMode
    // always has an answer.
    RadioMaiuscula->setChecked(true);
    RadioTabStop::follow({RadioMaiuscula, RadioMinuscula, RadioIdentico});

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = menuItem(PopupMenu2, QStringLiteral("Localizar1"),
                          inToolBar ? tr("Localizar") : tr("&Localizar"),
                          {QKeySequence(Qt::Key_Return)});
    // The cast gives both branches of the conditional the same pointer type.
    popUp(inToolBar ? static_cast<QWidget *>(Word_Search) : Panel1, PopupMenu2);
    // In these controls Enter searches instead of accepting the dialog. With the toolbar button
    // only the word field does so; in the panel every input control does.
    triggerOnEnter(inToolBar ? QList<QWidget *>{Word_Search}
                             : QList<QWidget *>{ComboBox1, ComboBox2, Word_Search,
                                                RadioMaiuscula, RadioMinuscula, RadioIdentico},
                   Localizar1);

    Application &app = Application::instance();
    connect(m_searchButton, &QToolButton::clicked, this,
            app.guard(this, [this] { searchButtonClick(); }));
    connect(Localizar1, &QAction::triggered, this,
            app.guard(this, [this] { Localizar1Click(Localizar1); }));
    if (inToolBar) {
        connect(Word_Search, &QLineEdit::textChanged, this,
                app.guard(this, [this] { Word_SearchChange(Word_Search); }));
    }
}

void SearchDialog::Localizar1Click(QObject *)
{
    searchButtonClick();
    // With the focus in the grid, the next Enter reaches the OK item, so Enter twice searches and
    // then accepts.
    grid()->setFocus();
}

void SearchDialog::Word_SearchChange(QObject *)
{
    m_searchButton->setEnabled(!Word_Search->text().isEmpty());
}

void SearchDialog::FormShow(QObject *)
{
    // The old word is selected so that typing replaces it. With any other Tag the user starts in
    // the rows.
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        grid()->setFocus();
    }
}

void SearchDialog::openStatement(const QString &sql, const QString &orderField, pgStyle style,
                                 int defaultField, int defaultOperator)
{
    // The given statement becomes a subquery, so conditions and order can be added outside it
    // whatever clauses it contains. The markers stand on lines of their own after it; an empty
    // orderField adds no order line.
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"),
                      ClauseMarkers::where(), ClauseMarkers::orderBy()};
    if (!orderField.isEmpty())
        lines.append(ClauseMarkers::orderByLine(orderField.trimmed()));
    Query->setSql(lines);
    // Opened before the lists are filled, as the field names are read from the open query.
    Query->open();

    const bool wordSearch = style == pgWordSearch;
    m_searchButton->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    // Disabling the item also disables its F3 key, so no search can start while the panel is
    // hidden.
    Pesquisar1->setEnabled(wordSearch);
    if (!wordSearch)
        return;
    ComboBox1->clear();
    for (int i = 0; i < Query->fieldCount(); ++i)
        ComboBox1->addItem(Query->field(i).fieldName());
    // Both defaults count from 1, combo boxes from 0: 1 selects the first entry, and 0 gives -1,
    // which selects none.
    ComboBox1->setCurrentIndex(defaultField - 1);
    ComboBox2->setCurrentIndex(defaultOperator - 1);
}

// resultField counts from 1, so 1 reads column 0 of the current record. A cancelled dialog gives
// an invalid QVariant.
QVariant SearchDialog::chosenValue(int resultField)
{
    if (!showModal())
        return {};
    return Query->value(Query->recNo(), resultField - 1);
}

void SearchDialog::setOperators(const QStringList &operators)
{
    ComboBox2->clear();
    // The user sees the translated name, while the untranslated one is kept as item data.
    // writeFilter reads the data, so the filter does not depend on the language.
    for (const QString &name : operators)
        ComboBox2->addItem(QCoreApplication::translate("SearchFilter", name.toUtf8().constData()), name);
}

void SearchDialog::writeFilter()
{
    SearchFilter::apply(*Query, ComboBox1->currentText(), ComboBox2->currentData().toString(),
                        Word_Search->text(), caseMode());
}

void SearchDialog::openFiltered()
{
    // The named object lives to the end of the function, so it also covers the opening of the
    // query.
    const WaitCursor cursor;
    writeFilter();
    Query->open();
}

void SearchDialog::orderByColumn(int column)
{
    const WaitCursor cursor;
    // column is an index into the grid's columns and must be a valid one, as at() does not accept
    // others.
    const QString fieldName = grid()->columns().at(column).fieldName;
    // Starts from the SQL the query has now, not from the statement first given to openStatement.
    Query->setSql(ClauseMarkers::orderedBy(Query->sql(), fieldName));
    Query->open();
}

void SearchDialog::confirmSingleRow()
{
    // A single hit is accepted as if OK had been pressed, through the virtual handler. Several
    // hits put the query on the first row, and with none the dialog simply stays open.
    if (Query->recordCount() == 1)
        B_OKClick(B_OK);
    else if (Query->recordCount() > 1)
        Query->first();
}

SearchFilter::CaseMode SearchDialog::caseMode() const
{
    if (RadioMinuscula->isChecked())
        return SearchFilter::CaseMode::Lower;
    if (RadioIdentico->isChecked())
        return SearchFilter::CaseMode::Identical;
    // Upper needs no test of its own: it is what remains when neither of the other two is checked.
    return SearchFilter::CaseMode::Upper;
}
