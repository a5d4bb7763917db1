/*
 * Gives a screen its exit button, an Esc item in a context menu, and Enter as a way to move
 * between fields. An event filter on the whole application catches each typed key on its way to
 * the focused control and offers its character to FormKeyPress, which may let it pass, change it
 * or clear it. Button, menu item and handlers run through the Application object, and the calls
 * are virtual where a screen may override them.
 */
#include "TF_Single_Form5.h"

#include "Application.h"
#include "EnterKey.h"
#include "PopupEscape.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(398, 210);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    B_Sair = addSpeedButton(QStringLiteral("B_Sair"), tr("&Sair"),
                            tr("Fechar a tela"),
                            style()->standardIcon(QStyle::SP_DialogCloseButton));

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(tr("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(Sair1); // the shortcut works wherever the focus is on the form
    new PopupEscape(this);
    setContextMenuPolicy(Qt::CustomContextMenu);

    Application &app = Application::instance();
    connect(B_Sair, &QToolButton::clicked, this, app.guard(this, [this] { B_SairClick(B_Sair); }));
    connect(Sair1, &QAction::triggered, this, app.guard(this, [this] { Sair1Click(Sair1); }));
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu3->popup(mapToGlobal(pos));
    });
    // The filter sits on the application, so events of other windows arrive too; eventFilter sorts
    // them out by window.
    qApp->installEventFilter(this);
}

TF_Single_Form5::~TF_Single_Form5()
{
    qApp->removeEventFilter(this);
}

void TF_Single_Form5::B_SairClick(QObject *)
{
    close();
}

void TF_Single_Form5::Sair1Click(QObject *)
{
    // Goes through the button, so a disabled B_Sair also makes Esc do nothing.
    B_Sair->click();
}

void TF_Single_Form5::FormShow(QObject *)
{
}

// Clearing Key makes eventFilter stop the event, so the control never sees an Enter that moved the
// focus. In the other two cases Key stays and Enter still goes on to the control.
void TF_Single_Form5::FormKeyPress(QObject *, QChar &Key)
{
    if (Key != u'\r')
        return;
    QWidget *focus = focusWidget();
    switch (EnterKey::of(focus)) {
    case EnterKey::Use::NextControl:
        Key = QChar();
        focusNextChild();
        break;
    case EnterKey::Use::NextColumn:
        EnterKey::moveToNextColumn(EnterKey::gridOf(focus));
        break;
    case EnterKey::Use::Control:
        break;
    }
}

void TF_Single_Form5::focusNextAfter(QWidget *field)
{
    // focusNextChild starts from the focused widget, so field has to hold the focus first.
    field->setFocus(Qt::OtherFocusReason);
    focusNextChild();
}

bool TF_Single_Form5::eventFilter(QObject *watched, QEvent *event)
{
    // Key events reach the focused control first; that first delivery is the one to preview.
    if (event->type() != QEvent::KeyPress || m_resending || watched != QApplication::focusWidget()
        || static_cast<QWidget *>(watched)->window() != this)
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    // Arrows and function keys type no text and pass unseen; at(0) below needs at least one
    // character.
    if (keyEvent->text().isEmpty())
        return false;
    const QChar typed = keyEvent->text().at(0);
    QChar key = typed;
    Application::instance().dispatch(this, [this, &key] { FormKeyPress(this, key); });
    if (key == typed)
        return false;
    // A cleared key is only stopped. A changed one, say 'a' made 'A', is sent again with the new
    // text, and the original is stopped.
    if (!key.isNull()) {
        QKeyEvent changed(QEvent::KeyPress, keyEvent->key(), keyEvent->modifiers(), QString(key));
        // The resent event passes this same filter; without the flag FormKeyPress would get the
        // changed character a second time.
        m_resending = true;
        QCoreApplication::sendEvent(watched, &changed);
        m_resending = false;
    }
    return true;
}

void TF_Single_Form5::showEvent(QShowEvent *event)
{
    TF_Global_Form5::showEvent(event);
    // Spontaneous show events come from the window system, as on restoring a minimized window, and
    // do not run FormShow.
    if (!event->spontaneous())
        Application::instance().dispatch(this, [this] { FormShow(this); });
}
