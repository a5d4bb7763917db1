/*
 * Builds the frame that the screens share: a fixed-height toolbar strip at the top of a vertical
 * layout, to which derived windows add their own controls. Buttons go in through addSpeedButton,
 * which sizes them, enlarges the strip when needed and passes them to addToolBarWidget for
 * placing. When the window is shown by the program, showEvent sets the tab order from the finished
 * layout and centres the window.
 */
#include "TF_Global_Form5.h"

#include "TabOrder.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A plain child widget doesn't fill its background by itself, so the white palette colour shows
// only with autoFillBackground on.
QWidget *whitePanel(const QString &name, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

} // namespace

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(tr("<Inserir um Título>"));
    setFixedSize(398, 210);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    // Child widgets inherit this palette, so labels on a screen get white text unless they set
    // their own colour.
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_ToolBar = whitePanel(QStringLiteral("Panel_ToolBar"), this);
    Panel_ToolBar->setFixedHeight(37);
    layout->addWidget(Panel_ToolBar, 0, Qt::AlignTop);

    // The toolbar and the bevel share the space under the top strip, the bevel drawn last
    // along the bottom edge.
    auto *strip = new QGridLayout(Panel_ToolBar);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    Panel_TopToolBar = whitePanel(QStringLiteral("Panel_TopToolBar"), Panel_ToolBar);
    Panel_TopToolBar->setFixedHeight(5);
    strip->addWidget(Panel_TopToolBar, 0, 0);

    ToolBar1 = whitePanel(QStringLiteral("ToolBar1"), Panel_ToolBar);
    ToolBar1->setFixedHeight(30);
    // The strip's 37 is 5 for the top panel and 32 for this row. The toolbar takes the upper 30
    // and the bevel the lowest 3 of the same cell, so they overlap by 1.
    strip->addWidget(ToolBar1, 1, 0, Qt::AlignTop);
    m_toolBarLayout = new QHBoxLayout(ToolBar1);
    m_toolBarLayout->setContentsMargins(0, 2, 0, 2);
    m_toolBarLayout->setSpacing(0);
    Panel_Separator_1 = whitePanel(QStringLiteral("Panel_Separator_1"), ToolBar1);
    Panel_Separator_1->setFixedWidth(1);
    m_toolBarLayout->addWidget(Panel_Separator_1);
    // The stretch after the separator keeps the buttons packed to the left.
    m_toolBarLayout->addStretch();

    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(3);
    strip->addWidget(Bevel_Panel, 1, 0, Qt::AlignBottom);
}

QToolButton *TF_Global_Form5::addSpeedButton(const QString &name, const QString &caption,
                                             const QString &hint, const QIcon &glyph)
{
    auto *button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(glyph);
    button->setIconSize(QSize(12, 12));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // Like the speed buttons they stand for, they never take the focus from the field.
    button->setFocusPolicy(Qt::NoFocus);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    font.setBold(true);
    button->setFont(font);
    // 65 by 26 where the caption fits, as on the plants' desktops; larger where this
    // desktop's font needs it, the toolbar growing with it.
    button->setFixedSize(button->sizeHint().expandedTo(QSize(65, 26)));
    // The extra 4 is the toolbar's top and bottom margins of 2. A button 40 high needs 44, so the
    // panel goes from 37 to 51 and the toolbar from 30 to 44. The panel must be resized first,
    // because its sum uses the toolbar's old height.
    if (button->height() + 4 > ToolBar1->height()) {
        Panel_ToolBar->setFixedHeight(Panel_ToolBar->height() + button->height() + 4 - ToolBar1->height());
        ToolBar1->setFixedHeight(button->height() + 4);
    }
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(palette);
    addToolBarWidget(button);
    return button;
}

void TF_Global_Form5::addToolBarWidget(QWidget *widget)
{
    // Inserting before the separator keeps it to the right of the newest widget, so widgets appear
    // in the order they were added.
    m_toolBarLayout->insertWidget(m_toolBarLayout->indexOf(Panel_Separator_1), widget);
}

void TF_Global_Form5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored;
    // stopping here leaves the window where the user put it. A show made by the program goes on
    // and centres it again.
    if (event->spontaneous())
        return;
    // The controls are laid out by now, and screens may have added or moved some since.
    TabOrder::followLayout(this);
    if (!screen())
        return;
    // The frame rectangle is used because move() places the frame's corner, not that of the client
    // area.
    QRect frame = frameGeometry();
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
}
