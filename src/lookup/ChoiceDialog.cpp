/*
 * Runs a modal choice from a grid of query rows and reports whether the user accepted. Buttons,
 * menu items and their keys all end in the virtual OK, cancel and search handlers, which a derived
 * dialog may replace. showModal shows the dialog, calls FormShow and then waits; accept or reject
 * ends the wait and sets the result it returns. Optional parts, called by the derived dialog, fit
 * the columns to the rows, add search controls and give Enter another meaning in chosen controls.
 */
#include "ChoiceDialog.h"

#include "Application.h"
#include "DataGrid.h"
#include "PopupEscape.h"
#include "Query.h"

#include <QAction>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

// The member Query hides the class of the same name inside this class, so the type has to be
// written ::Query here and below.
ChoiceDialog::ChoiceDialog(const QString &gridName, const QString &searchCaption, MenuKeys keys,
                           QWidget *parent)
    : TF_Global_Form5(parent)
    , Query(new ::Query(this))
    , m_grid(new DataGrid(this))
{
    setWindowTitle(tr("Pesquisa "));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    QStyle *style = this->style();
    B_OK = addSpeedButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(),
                          style->standardIcon(QStyle::SP_DialogOkButton));
    B_Cancela = addSpeedButton(QStringLiteral("B_Cancela"), tr("&Cancela"), QString(),
                               style->standardIcon(QStyle::SP_DialogCancelButton));

    m_grid->setObjectName(gridName);
    m_grid->setQuery(Query);
    Query->setObjectName(QStringLiteral("Query"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = menuItem(PopupMenu1, QStringLiteral("Pesquisar1"), searchCaption,
                          {QKeySequence(Qt::Key_F3)});
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    // Return is the main key and Enter the one on the keypad; Qt treats them as two keys, so both
    // are listed.
    OK1 = menuItem(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"),
                   {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = menuItem(PopupMenu1, QStringLiteral("Cancela1"), tr("Cancela"),
                        {QKeySequence(Qt::Key_Escape)});
    // The grid's own menu gives way to this one, so its export is offered here.
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(m_grid->exportAction());
    m_grid->setExportName(tr("Pesquisa"));
    popUp(m_grid, PopupMenu1);
    new PopupEscape(this);
    // In Dialog mode the items belong to the dialog, so their keys work wherever the focus is in
    // it, and its background opens the menu too.
    if (keys == MenuKeys::Dialog) {
        addActions({Pesquisar1, OK1, Cancela1});
        popUp(this, PopupMenu1);
    } else {
        // The default context would make the keys act in the whole window. With this one they need
        // the focus in the grid or in a child of it.
        for (QAction *item : {Pesquisar1, OK1, Cancela1})
            item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_grid->addActions({Pesquisar1, OK1, Cancela1});
    }

    Application &app = Application::instance();
    // The lambdas call the virtual handlers by name, so a derived dialog's override is used
    // without connecting again.
    connect(B_OK, &QToolButton::clicked, this, app.guard(this, [this] { B_OKClick(B_OK); }));
    connect(B_Cancela, &QToolButton::clicked, this,
            app.guard(this, [this] { B_CancelaClick(B_Cancela); }));
    connect(OK1, &QAction::triggered, this, app.guard(this, [this] { OK1Click(OK1); }));
    connect(Cancela1, &QAction::triggered, this,
            app.guard(this, [this] { Cancela1Click(Cancela1); }));
    connect(Pesquisar1, &QAction::triggered, this,
            app.guard(this, [this] { Pesquisar1Click(Pesquisar1); }));
}

void ChoiceDialog::B_OKClick(QObject *)
{
    // Hides the dialog with the result Accepted, which ends exec and makes showModal return true.
    accept();
}

void ChoiceDialog::B_CancelaClick(QObject *)
{
    reject();
}

void ChoiceDialog::OK1Click(QObject *)
{
    // Calls the handler itself and not the button's click, so the enabled state of B_OK plays no
    // part.
    B_OKClick(B_OK);
}

void ChoiceDialog::Cancela1Click(QObject *)
{
    B_CancelaClick(B_Cancela);
}

void ChoiceDialog::Pesquisar1Click(QObject *)
{
    searchButtonClick();
}

void ChoiceDialog::handleGrid(std::function<void()> doubleClick,
                              std::function<void(int)> titleClick)
{
    connect(m_grid, &DataGrid::rowDoubleClicked, this,
            Application::instance().guard(this, std::move(doubleClick)));
    // This signal carries a column, so the call is wrapped by hand in dispatch instead of guard.
    // The lambda keeps its own copy of titleClick, which outlives this call.
    connect(m_grid, &DataGrid::titleClicked, this, [this, titleClick](int column) {
        Application::instance().dispatch(this, [&titleClick, column] { titleClick(column); });
    });
}

QWidget *ChoiceDialog::addToolBarGap(const QString &name, int width)
{
    auto *gap = new QWidget(ToolBar1);
    gap->setObjectName(name);
    gap->setFixedWidth(width);
    addToolBarWidget(gap);
    return gap;
}

void ChoiceDialog::addTableButton()
{
    B_Tabela = addSpeedButton(QStringLiteral("B_Tabela"), tr("&Tabela"), QString(),
                              style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    B_Tabela->hide();
}

// To be called once: a second call would connect again and run showFields twice for every opening.
void ChoiceDialog::showFieldsWithRows()
{
    // After the grid's own reload, so that the rows are there to be measured.
    connect(Query, &::Query::opened, this, &ChoiceDialog::showFields);
}

void ChoiceDialog::showFields()
{
    QStringList fields;
    for (int i = 0; i < Query->fieldCount(); ++i)
        fields.append(Query->field(i).fieldName());
    QStringList shown;
    for (const GridColumn &column : m_grid->columns())
        shown.append(column.fieldName);
    // The names are compared in order, so the same fields in another order also rebuild the
    // columns. If they match, the existing columns stay and only their widths change.
    if (shown != fields)
        m_grid->setColumnsFromFields();
    m_grid->fitColumnsToContent();
    // Before the first showing the grid has its size only once the layout has placed it.
    layout()->activate();
    // What is left for a column beside the frame, anything left of the viewport, and a vertical
    // scroll bar, counted even while hidden. A grid 400 wide with the viewport at 20, a frame of 1
    // and a bar of 17 leaves 362.
    const int room = m_grid->width() - m_grid->viewport()->x() - m_grid->frameWidth()
        - m_grid->verticalScrollBar()->sizeHint().width();
    QList<GridColumn> columns = m_grid->columns();
    // With room 362, a width of 500 becomes 362 and one of 200 stays. If room falls below the
    // column's minimum, the minimum is the limit instead, so a tiny or negative room cannot squash
    // the column.
    for (GridColumn &column : columns)
        column.width = std::min(column.width, std::max(room, column.minimumWidth));
    m_grid->setColumns(columns);
}

QToolButton *ChoiceDialog::addPanelSearchButton(QWidget *panel)
{
    addToolBarGap(QStringLiteral("ToolButton1"), 8);
    // Must come before the loop below, since B_Tabela is null until this call creates it.
    addTableButton();
    for (QToolButton *button : {B_OK, B_Cancela, B_Tabela})
        button->setFixedSize(76, 26);
    auto *button = new QToolButton(panel);
    button->setObjectName(QStringLiteral("B_Pesquisa"));
    button->setText(tr("&Pesquisar"));
    button->setIcon(QIcon::fromTheme(QStringLiteral("edit-find"),
                                     style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    // Clicking the button leaves the focus in the field the user was typing in. The click is not
    // connected here; the caller does that.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void ChoiceDialog::triggerOnEnter(const QList<QWidget *> &controls, QAction *item)
{
    // A later call replaces the list and the item. Controls from an earlier call keep the filter,
    // but eventFilter then treats them like any other. The item must not be null, as it is
    // triggered without a check.
    m_enterControls = controls;
    m_enterItem = item;
    for (QWidget *control : controls)
        control->installEventFilter(this);
}

// Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it there turns
// Enter into an ordinary key press, which comes back here and triggers the item; otherwise OK1
// would take the key and close the dialog.
bool ChoiceDialog::eventFilter(QObject *watched, QEvent *event)
{
    const bool key = event->type() == QEvent::KeyPress
        || event->type() == QEvent::ShortcutOverride;
    const int pressed = key ? static_cast<QKeyEvent *>(event)->key() : 0;
    const bool enter = pressed == Qt::Key_Return || pressed == Qt::Key_Enter;
    if (!enter || !m_enterControls.contains(watched))
        return TF_Global_Form5::eventFilter(watched, event);
    // The item's own menu takes Enter before the dialog's OK item does.
    event->accept();
    // Only the key press triggers, since the same keystroke has already passed here as
    // ShortcutOverride.
    if (event->type() == QEvent::KeyPress)
        m_enterItem->trigger();
    return true;
}

QAction *ChoiceDialog::menuItem(QMenu *menu, const QString &name, const QString &caption,
                                const QList<QKeySequence> &keys)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcuts(keys);
    return item;
}

void ChoiceDialog::popUp(QWidget *widget, QMenu *menu)
{
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the context object, so the connection ends with it and the lambda cannot use a
    // deleted menu.
    connect(widget, &QWidget::customContextMenuRequested, menu,
            [widget, menu](const QPoint &at) { menu->popup(widget->mapToGlobal(at)); });
}

// Can be called again on the same dialog. The result is reset first, so an earlier acceptance
// cannot be returned for a new showing.
bool ChoiceDialog::showModal()
{
    setResult(QDialog::Rejected);
    // Has to precede show(), because a change of modality does not take effect on a window that is
    // already visible.
    setWindowModality(Qt::ApplicationModal);
    show();
    // Run here rather than from the show event: a dialog closed while it is being shown would
    // leave the modal loop waiting for nothing.
    Application::instance().dispatch(this, [this] { FormShow(this); });
    // If FormShow has already closed the dialog, exec would show it again; skipping it keeps the
    // result that FormShow set.
    if (isVisible())
        exec();
    return result() == QDialog::Accepted;
}

void ChoiceDialog::showEvent(QShowEvent *event)
{
    // Centred on the first showing; later showings keep where the user left the dialog.
    const QPoint kept = pos();
    TF_Global_Form5::showEvent(event);
    if (event->spontaneous())
        return;
    // The base class may move the dialog while showing it, so the position read before that call
    // is put back.
    if (m_placed)
        move(kept);
    m_placed = true;
}
