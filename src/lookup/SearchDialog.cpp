#include "SearchDialog.h"

#include "Application.h"
#include "DataGrid.h"
#include "PopupEscape.h"
#include "Query.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QWidget *toolBarPanel(const QString &name, int width, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setFixedWidth(width);
    return panel;
}

QAction *menuItem(QMenu *menu, const QString &name, const QString &caption,
                  const QList<QKeySequence> &keys)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcuts(keys);
    return item;
}

QRadioButton *caseModeButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(7);
    font.setBold(true);
    button->setFont(font);
    button->setMinimumHeight(button->sizeHint().height());
    parent->layout()->addWidget(button);
    return button;
}

bool isEnter(QEvent *event)
{
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

SearchDialog::SearchDialog(const QString &gridName, QWidget *parent)
    : TF_Global_Form5(parent)
    , Query(new ::Query(this))
    , m_grid(new DataGrid(this))
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    ToolBar1->setObjectName(QStringLiteral("ToolBar2"));

    QStyle *style = this->style();
    B_OK = addSpeedButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(),
                          style->standardIcon(QStyle::SP_DialogOkButton));
    B_Cancela = addSpeedButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(),
                               style->standardIcon(QStyle::SP_DialogCancelButton));
    ToolButton2 = toolBarPanel(QStringLiteral("ToolButton2"), 8, ToolBar1);
    addToolBarWidget(ToolButton2);
    Panel2 = toolBarPanel(QStringLiteral("Panel2"), 1, ToolBar1);
    addToolBarWidget(Panel2);
    B_Localiza = addSpeedButton(
        QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
        QStringLiteral("Localiza um registro"),
        QIcon::fromTheme(QStringLiteral("edit-find"),
                         style->standardIcon(QStyle::SP_FileDialogContentsView)));
    B_Localiza->setEnabled(false);
    B_Tabela = addSpeedButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString(),
                              style->standardIcon(QStyle::SP_FileDialogDetailedView));
    B_Tabela->hide();

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFixedWidth(145);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setFixedWidth(81);
    ComboBox2->addItems(SearchFilter::operators());
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(196);
    Word_Search->installEventFilter(this);
    m_caseModes = new QWidget(Panel1);
    auto *stack = new QVBoxLayout(m_caseModes);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    RadioMaiuscula = caseModeButton(QStringLiteral("RadioMaiuscula"),
                                    QStringLiteral("&Maiúsculas"), m_caseModes);
    RadioMinuscula = caseModeButton(QStringLiteral("RadioMinuscula"),
                                    QStringLiteral("Mi&núsculas"), m_caseModes);
    RadioIdentico = caseModeButton(QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"),
                                   m_caseModes);
    RadioMaiuscula->setChecked(true);
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);
    setTabOrder(Word_Search, RadioMaiuscula);

    m_grid->setObjectName(gridName);
    m_grid->setQuery(Query);
    Query->setObjectName(QStringLiteral("Query"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = menuItem(PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"),
                          {QKeySequence(Qt::Key_F3)});
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    OK1 = menuItem(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"),
                   {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = menuItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                        {QKeySequence(Qt::Key_Escape)});
    // The menu serves the whole dialog: its keys work from every control.
    addActions({Pesquisar1, OK1, Cancela1});
    new PopupEscape(this);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = menuItem(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                          {QKeySequence(Qt::Key_Return)});

    const auto popUp = [](QWidget *widget, QMenu *menu) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, menu,
                [widget, menu](const QPoint &at) { menu->popup(widget->mapToGlobal(at)); });
    };
    popUp(this, PopupMenu1);
    popUp(m_grid, PopupMenu1);
    popUp(Word_Search, PopupMenu2);

    Application &app = Application::instance();
    connect(B_OK, &QToolButton::clicked, this, app.guard(this, [this] { B_OKClick(B_OK); }));
    connect(B_Cancela, &QToolButton::clicked, this,
            app.guard(this, [this] { B_CancelaClick(B_Cancela); }));
    connect(B_Localiza, &QToolButton::clicked, this,
            app.guard(this, [this] { B_LocalizaClick(B_Localiza); }));
    connect(OK1, &QAction::triggered, this, app.guard(this, [this] { OK1Click(OK1); }));
    connect(Cancela1, &QAction::triggered, this,
            app.guard(this, [this] { Cancela1Click(Cancela1); }));
    connect(Pesquisar1, &QAction::triggered, this,
            app.guard(this, [this] { Pesquisar1Click(Pesquisar1); }));
    connect(Localizar1, &QAction::triggered, this,
            app.guard(this, [this] { Localizar1Click(Localizar1); }));
    connect(Word_Search, &QLineEdit::textChanged, this,
            app.guard(this, [this] { Word_SearchChange(Word_Search); }));
}

void SearchDialog::B_OKClick(QObject *)
{
    accept();
}

void SearchDialog::B_CancelaClick(QObject *)
{
    reject();
}

void SearchDialog::OK1Click(QObject *)
{
    B_OKClick(B_OK);
}

void SearchDialog::Cancela1Click(QObject *)
{
    B_CancelaClick(B_Cancela);
}

void SearchDialog::Pesquisar1Click(QObject *)
{
    B_LocalizaClick(B_Localiza);
}

void SearchDialog::Localizar1Click(QObject *)
{
    B_LocalizaClick(B_Localiza);
    m_grid->setFocus();
}

void SearchDialog::Word_SearchChange(QObject *)
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void SearchDialog::FormShow(QObject *)
{
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        m_grid->setFocus();
    }
}

void SearchDialog::writeFilter()
{
    SearchFilter::apply(*Query, ComboBox1->currentText(), ComboBox2->currentText(),
                        Word_Search->text(), caseMode());
}

void SearchDialog::confirmSingleRow()
{
    if (Query->recordCount() == 1)
        B_OKClick(B_OK);
    else if (Query->recordCount() > 1)
        Query->first();
}

bool SearchDialog::showModal()
{
    setResult(QDialog::Rejected);
    setWindowModality(Qt::ApplicationModal);
    show();
    // Run here rather than from the show event: a dialog closed while it is being shown would
    // leave the modal loop waiting for nothing.
    Application::instance().dispatch(this, [this] { FormShow(this); });
    if (isVisible())
        exec();
    return result() == QDialog::Accepted;
}

void SearchDialog::showEvent(QShowEvent *event)
{
    // Centred on the first showing; later showings keep where the user left the dialog.
    const QPoint kept = pos();
    TF_Global_Form5::showEvent(event);
    if (event->spontaneous())
        return;
    if (m_placed)
        move(kept);
    m_placed = true;
}

bool SearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    const bool key = event->type() == QEvent::KeyPress
        || event->type() == QEvent::ShortcutOverride;
    if (watched != Word_Search || !key || !isEnter(event))
        return TF_Global_Form5::eventFilter(watched, event);
    // The search text's own menu takes Enter before the dialog's OK item does.
    event->accept();
    if (event->type() == QEvent::KeyPress)
        Localizar1->trigger();
    return true;
}

SearchFilter::CaseMode SearchDialog::caseMode() const
{
    if (RadioMinuscula->isChecked())
        return SearchFilter::CaseMode::Lower;
    if (RadioIdentico->isChecked())
        return SearchFilter::CaseMode::Identical;
    return SearchFilter::CaseMode::Upper;
}
