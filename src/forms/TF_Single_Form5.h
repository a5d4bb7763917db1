#pragma once

#include "TF_Global_Form5.h"

class QAction;
class QMenu;

// The base of every screen: the exit button, Esc to close, Enter to move to the next field.
// The form sees every key before the focused control (FormKeyPress). A screen's creation work
// goes at the end of its constructor, in a dispatch of its own.
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;

    virtual void B_SairClick(QObject *Sender);
    // Does what a click of B_Sair does, whatever handler the button has.
    void Sair1Click(QObject *Sender);
    virtual void FormShow(QObject *Sender);
    // `Key` is the typed character; a handler may change it, or clear it to swallow the key.
    virtual void FormKeyPress(QObject *Sender, QChar &Key);

protected:
    // The focus to the control after `field` in Tab order, as Enter in it would move it.
    void focusNextAfter(QWidget *field);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_resending = false;
};
