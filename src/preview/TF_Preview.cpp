/*
 * Builds the preview window around one ReportViewer and feeds it from buttons, menu shortcuts, the
 * zoom box and the page number field. Execute() hands over the report and runs the dialog; showing
 * it leads to FormShow(), which focuses NumEdit1, and that first focus starts the layout of the
 * pages. NumEdit1 is also the hub for the keyboard: the viewer and the buttons take no focus, so
 * paging and scrolling keys arrive at its key handler. The viewer answers through signals that
 * refresh the number and the status line. Executed keeps later focus changes from laying the
 * report out again.
 */
#include "TF_Preview.h"

#include "Application.h"
#include "Cancelled.h"
#include "LayoutProgress.h"
#include "PopupEscape.h"
#include "ProgressWindow.h"
#include "Report.h"
#include "ReportFindBar.h"
#include "ReportPrinting.h"
#include "ReportThumbnails.h"
#include "ReportViewer.h"
#include "TNumEdit.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One choice of the zoom box. `percentage` is read only when `setting` is Percentage, so the two
// fitting modes carry 0.
struct ZoomItem {
    const char *text;
    ReportViewer::ZoomSetting setting;
    int percentage;
};

// The order here is the order in the box. The first entry must stay PageWidth: the constructor
// gives the viewer that setting and FormShow() selects index 0 without telling the viewer. Texts
// must differ from one another, because ZoomChange() finds the entry by its text.
const ZoomItem zoomItems[] = {
    {QT_TRANSLATE_NOOP("TF_Preview", "Largura da Página"), ReportViewer::ZoomSetting::PageWidth, 0},
    {QT_TRANSLATE_NOOP("TF_Preview", "Página Inteira"), ReportViewer::ZoomSetting::WholePage, 0},
    {QT_TRANSLATE_NOOP("TF_Preview", "Tamanho Normal"), ReportViewer::ZoomSetting::Percentage, 100},
    {"10%", ReportViewer::ZoomSetting::Percentage, 10},
    {"25%", ReportViewer::ZoomSetting::Percentage, 25},
    {"50%", ReportViewer::ZoomSetting::Percentage, 50},
    {"75%", ReportViewer::ZoomSetting::Percentage, 75},
    {"100%", ReportViewer::ZoomSetting::Percentage, 100},
    {"150%", ReportViewer::ZoomSetting::Percentage, 150},
};

// Takes no focus, so a click leaves the cursor in the page number field and does not run its exit
// handler.
QToolButton *toolButton(const QString &name, const QString &caption, const QString &hint,
                        QStyle::StandardPixmap icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumHeight(50);
    button->setStyleSheet(QStringLiteral("QToolButton { color: navy; font-weight: bold; }"));
    return button;
}

// Returns the panel with an empty row layout; callers fill it through panel->layout().
QGroupBox *sunkenPanel(const QString &name, const QString &title, QWidget *parent)
{
    auto *panel = new QGroupBox(title, parent);
    panel->setObjectName(name);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 2);
    return panel;
}

} // namespace

// The Qt::Window flag gives the dialog a window of its own even with a parent. The widgets come
// first and the connections last, so that filling the controls triggers no handler.
TF_Preview::TF_Preview(QWidget *parent)
    : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(tr("Visualização"));
    Application &app = Application::instance();

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    B_Sair = toolButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"),
                        QStyle::SP_DialogCloseButton, this);
    B_Imprime = toolButton(QStringLiteral("B_Imprime"), tr("&Imprime"),
                           tr("Imprimir o relatório"), QStyle::SP_FileDialogDetailedView, this);
    toolBar->addWidget(B_Sair);
    toolBar->addWidget(B_Imprime);
    toolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton7"));

    QGroupBox *paging = sunkenPanel(QStringLiteral("Panel2"), tr("Paginação"), this);
    SpeedButton3 = pageButton(QStringLiteral("SpeedButton3"), tr("Primeira página"), QStyle::SP_MediaSkipBackward);
    SpeedButton4 = pageButton(QStringLiteral("SpeedButton4"), tr("Página anterior"), QStyle::SP_MediaSeekBackward);
    NumEdit1 = new TNumEdit(this);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    NumEdit1->setAlignment(TNumEdit::TAlignment::Center);
    NumEdit1->setDecimals(0);
    // Written as the status line writes it, "4719", not as a quantity.
    NumEdit1->setShowSeparator(false);
    NumEdit1->setValue(1);
    NumEdit1->setFixedWidth(60);
    QFont bold = NumEdit1->font();
    bold.setBold(true);
    NumEdit1->setFont(bold);
    SpeedButton5 = pageButton(QStringLiteral("SpeedButton5"), tr("Próxima página"), QStyle::SP_MediaSeekForward);
    SpeedButton6 = pageButton(QStringLiteral("SpeedButton6"), tr("Última página"), QStyle::SP_MediaSkipForward);
    // The list gives the order from left to right: the page number stands between the backward and
    // the forward buttons.
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton3, SpeedButton4, NumEdit1, SpeedButton5, SpeedButton6})
        paging->layout()->addWidget(w);
    toolBar->addWidget(paging);

    QGroupBox *zoomPanel = sunkenPanel(QStringLiteral("Panel3"), tr("Zoom"), this);
    cbZoom = new QComboBox(this);
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    cbZoom->setToolTip(tr("Zoom"));
    for (const ZoomItem &item : zoomItems)
        cbZoom->addItem(tr(item.text));
    zoomPanel->layout()->addWidget(cbZoom);
    toolBar->addWidget(zoomPanel);

    ppViewer1 = new ReportViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setZoomSetting(ReportViewer::ZoomSetting::PageWidth);
    // Paper is white whatever the desktop's colours, as it comes out of the printer.
    ppViewer1->setPageColor(Qt::white);
    ppViewer1->setSurroundColor(palette().color(QPalette::Dark));
    // Scrolling keys are handled in NumEdit1KeyDown(), so the viewer must not take the focus away
    // from the number field.
    ppViewer1->setFocusPolicy(Qt::NoFocus);

    Miniaturas = new ReportThumbnails(ppViewer1, this);
    Miniaturas->setObjectName(QStringLiteral("Miniaturas"));
    Miniaturas->setFocusPolicy(Qt::NoFocus);
    Miniaturas->setFixedWidth(ReportThumbnails::thumbnailWidth + 50);
    FindBar = new ReportFindBar(ppViewer1, this);
    // Closing the find bar gives the keyboard back to the number field, so the paging keys work
    // again at once.
    connect(FindBar, &ReportFindBar::dismissed, this, [this] { NumEdit1->setFocus(); });

    L_Status = new QLabel(QStringLiteral("..."), this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setFixedHeight(15);
    L_Status->setStyleSheet(QStringLiteral("QLabel { color: black; font-weight: bold; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    auto *pages = new QHBoxLayout;
    pages->setSpacing(0);
    pages->addWidget(Miniaturas);
    // The stretch of 1 gives the viewer all the width that the fixed-width thumbnails leave.
    pages->addWidget(ppViewer1, 1);
    layout->addLayout(pages, 1);
    layout->addWidget(FindBar);
    layout->addWidget(L_Status);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Adding the action to the window as well as to the menu is what makes its key work while the
    // menu is closed. The guard wraps the action here, so callers pass a plain function.
    const auto bindKey = [this](QAction *item, const QKeySequence &key,
                                std::function<void()> action) {
        item->setShortcut(key);
        item->setShortcutContext(Qt::WindowShortcut);
        addAction(item);
        connect(item, &QAction::triggered, this,
                Application::instance().guard(this, std::move(action)));
    };
    auto menuItem = [this, bindKey](const QString &name, const QString &caption,
                                    const QKeySequence &key, std::function<void()> action) {
        QAction *item = PopupMenu1->addAction(caption);
        item->setObjectName(name);
        bindKey(item, key, std::move(action));
    };
    // Clicking the button, instead of calling its handler, shares the button's guarded connection
    // and does nothing while the button is disabled.
    menuItem(QStringLiteral("Imprime1"), tr("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P),
             [this] { B_Imprime->click(); });
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    menuItem(QStringLiteral("Irparapgina1"), tr("Ir para página ..."),
             QKeySequence(Qt::CTRL | Qt::Key_G), [this] { NumEdit1->setFocus(); });
    menuItem(QStringLiteral("Zoom1"), tr("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z),
             [this] { cbZoom->setFocus(); });
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    // As a window shortcut Escape ends in B_SairClick() and accept(), ahead of QDialog's own
    // Escape handling, which would reject.
    menuItem(QStringLiteral("Sair1"), tr("Sair"), QKeySequence(Qt::Key_Escape),
             [this] { B_Sair->click(); });
    // Find keys beside the menu: F3 opens the bar first where it is closed.
    bindKey(new QAction(this), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { FindBar->open(); });
    bindKey(new QAction(this), QKeySequence(Qt::Key_F3), [this] {
        FindBar->isVisible() ? FindBar->findNext() : FindBar->open();
    });
    bindKey(new QAction(this), QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] {
        FindBar->isVisible() ? FindBar->findPrevious() : FindBar->open();
    });
    new PopupEscape(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position in the window's coordinates, while exec() wants it on the
    // screen.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->exec(mapToGlobal(at)); });

    connect(B_Sair, &QToolButton::clicked, this, app.guard(this, [this] { B_SairClick(); }));
    connect(B_Imprime, &QToolButton::clicked, this, app.guard(this, [this] { B_ImprimeClick(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, app.guard(this, [this] { ppViewer1->firstPage(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, app.guard(this, [this] { ppViewer1->previousPage(); }));
    connect(SpeedButton5, &QToolButton::clicked, this, app.guard(this, [this] { ppViewer1->nextPage(); }));
    connect(SpeedButton6, &QToolButton::clicked, this, app.guard(this, [this] { ppViewer1->lastPage(); }));
    // Connected after the box was filled: adding the first item moves the index from -1 to 0,
    // which would otherwise run ZoomChange() and its focus change during construction.
    connect(cbZoom, &QComboBox::currentIndexChanged, this, app.guard(this, [this] { ZoomChange(); }));
    connect(ppViewer1, &ReportViewer::pageChanged, this, [this](int page) { NumEdit1->setValue(page); });
    connect(ppViewer1, &ReportViewer::statusChanged, this, [this](const QString &text) { L_Status->setText(text); });
    // This handler starts the layout, so it has to be in place before the window is shown and
    // FormShow() sets the focus.
    NumEdit1->OnEnter = [this](QObject *) { NumEdit1Enter(); };
    NumEdit1->OnExit = [this](QObject *) { NumEdit1Exit(); };
    NumEdit1->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers shift) { NumEdit1KeyDown(key, shift); };
    setTabOrder(NumEdit1, cbZoom);
}

// `icon` is a QStyle::StandardPixmap passed as an int. The button takes no focus: otherwise
// clicking an arrow would first leave NumEdit1, and its exit handler would go to the typed page
// before the arrow moved on from there.
QToolButton *TF_Preview::pageButton(const QString &name, const QString &hint, int icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void TF_Preview::Execute(Report *report)
{
    // The viewer needs the report before exec(), since the layout starts from the focus change
    // that follows showing the window.
    ppViewer1->setReport(report);
    // The whole screen even where no window manager maximizes it (a virtual display).
    if (QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // Blocks until the window closes. The result is dropped, so a cancelled layout and an ordinary
    // exit look the same to the caller.
    exec();
}

void TF_Preview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Application::instance().dispatch(this, [this] { FormShow(); });
}

// Readies the window for one showing. Executed is cleared before setFocus(), because the focus
// reaches NumEdit1Enter(), which does nothing while the flag is set.
void TF_Preview::FormShow()
{
    Executed = false;
    // Keeps the reset of the box from running ZoomChange(), which would change the zoom and move
    // the focus to the number field too early.
    const QSignalBlocker blocker(cbZoom);
    cbZoom->setCurrentIndex(0);
    NumEdit1->setFocus();
}

// Lays the report out on the first focus after FormShow(); later visits to the field return at
// once.
void TF_Preview::NumEdit1Enter()
{
    if (Executed)
        return;
    // Set before the work starts, so a focus change while the progress is shown cannot start a
    // second layout.
    Executed = true;
    try {
        // Belongs to the try block, so it is destroyed before the handler below runs, whether the
        // layout ends or is cancelled.
        LayoutProgress progress(this, windowTitle());
        ppViewer1->generate(progress.callback());
    } catch (const Cancelled &) {
        // Stopped before its pages were counted: there is nothing to show.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        // The queued reject() closes the window only when control is back in the event loop, after
        // the exception has passed on to the caller of OnEnter.
        throw;
    }
}

// Runs when the focus leaves the field and also on Enter. The field is written back from the
// viewer: if 50 was asked for and the viewer stands on 12, it reads 12. With no current page the
// typed number stays.
void TF_Preview::NumEdit1Exit()
{
    ppViewer1->gotoPage(int(NumEdit1->Value()));
    // A number past the last page shows the page the viewer went to, selected for the next.
    if (ppViewer1->currentPage() > 0)
        NumEdit1->setValue(ppViewer1->currentPage());
}

void TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift)
{
    // Keys on the numeric keypad carry KeypadModifier, so it is masked out before the comparison.
    // The match is exact: Ctrl+Home goes to the first page, but Ctrl+Shift+Home counts as plain
    // Home and scrolls to the top of the current one.
    const bool onlyCtrl = (shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Goes to the typed page as leaving the field does, but the focus stays for the next
        // number.
        NumEdit1Exit();
        break;
    case Qt::Key_PageUp:
        // At the top edge the previous page is entered from its bottom, so repeated presses read
        // backwards without a gap. Elsewhere it scrolls ten lines, against one for the arrow keys.
        if (ppViewer1->isAtPageTop()) {
            ppViewer1->previousPage();
            ppViewer1->scrollToPageBottom();
        } else {
            ppViewer1->scrollLines(-10);
        }
        break;
    case Qt::Key_PageDown:
        // The mirror of Page Up: from the bottom edge the next page opens at its top.
        if (ppViewer1->isAtPageBottom()) {
            ppViewer1->nextPage();
            ppViewer1->scrollToPageTop();
        } else {
            ppViewer1->scrollLines(10);
        }
        break;
    case Qt::Key_Home:
        if (onlyCtrl)
            ppViewer1->firstPage();
        else
            ppViewer1->scrollToPageTop();
        break;
    case Qt::Key_End:
        if (onlyCtrl)
            ppViewer1->lastPage();
        else
            ppViewer1->scrollToPageBottom();
        break;
    case Qt::Key_Left:
        ppViewer1->scrollColumns(-1);
        break;
    case Qt::Key_Right:
        ppViewer1->scrollColumns(1);
        break;
    case Qt::Key_Up:
        ppViewer1->scrollLines(-1);
        break;
    case Qt::Key_Down:
        ppViewer1->scrollLines(1);
        break;
    default:
        break;
    }
}

// Finds the chosen entry by comparing translated texts, so the box must be filled with the same
// tr() calls. "75%" leads to setZoomPercentage(75); "Largura da Página" leads to
// setZoomSetting(PageWidth), and its 0 is never used.
void TF_Preview::ZoomChange()
{
    for (const ZoomItem &item : zoomItems) {
        if (cbZoom->currentText() != tr(item.text))
            continue;
        if (item.setting == ReportViewer::ZoomSetting::Percentage)
            ppViewer1->setZoomPercentage(item.percentage);
        else
            ppViewer1->setZoomSetting(item.setting);
        break;
    }
    NumEdit1->setFocus();
}

// Prints through the dialog. If the print fails, check() throws and neither the status text nor
// the focus change below is reached.
void TF_Preview::B_ImprimeClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // Without an installed printer the report goes to a PDF file.
    if (!ReportPrinting::hasPrinter())
        printer.setOutputFileName(ReportPrinting::pdfPath());
    QPrintDialog dialog(&printer, this);
    // With no pages the count of 0 would give a range of 1 to 0, so the upper end is kept at 1 or
    // more.
    dialog.setMinMax(1, qMax(1, ppViewer1->pageCount()));
    if (dialog.exec() == QDialog::Accepted) {
        {
            // The inner block removes the progress window before the status line is written and
            // the focus returns to the field.
            ProgressWindow progress(this, windowTitle(), tr("Página"));
            ReportPrinting::check(ppViewer1->print(&printer, progress.callback()), printer);
        }
        // Asked again after the dialog, since the name on the printer may come from pdfPath() or
        // from the dialog itself.
        if (!printer.outputFileName().isEmpty())
            L_Status->setText(tr("Relatório gravado no arquivo %1")
                                  .arg(QDir::toNativeSeparators(printer.outputFileName())));
    }
    NumEdit1->setFocus();
}

void TF_Preview::B_SairClick()
{
    accept();
}
