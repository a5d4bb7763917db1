#pragma once

#include "SearchFilter.h"
#include "TF_Global_Form5.h"

class DataGrid;
class Query;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

// What the search dialogs share: the OK, cancel and search buttons, the search panel (field,
// operator, search text and case mode), the grid over the dialog's query, the keys of its two
// menus, the filter written between the statement's markers and the single-row rule. A derived
// dialog lays the panel out and runs its own search.
class SearchDialog : public TF_Global_Form5
{
    Q_OBJECT
public:
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QWidget *ToolButton2;
    QWidget *Panel2;
    QToolButton *B_Localiza;
    QToolButton *B_Tabela;
    QWidget *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *N1;
    QAction *OK1;
    QAction *Cancela1;
    QMenu *PopupMenu2;
    QAction *Localizar1;
    ::Query *Query;
    // 1 while the current opening shows the search panel.
    int Tag = 0;

    virtual void B_OKClick(QObject *Sender);
    virtual void B_CancelaClick(QObject *Sender);
    virtual void B_LocalizaClick(QObject *Sender) = 0;
    void OK1Click(QObject *Sender);
    void Cancela1Click(QObject *Sender);
    void Pesquisar1Click(QObject *Sender);
    void Localizar1Click(QObject *Sender);
    void Word_SearchChange(QObject *Sender);
    virtual void FormShow(QObject *Sender);

protected:
    SearchDialog(const QString &gridName, QWidget *parent);

    DataGrid *grid() const { return m_grid; }
    // The case-mode buttons, stacked, for the derived dialog to place.
    QWidget *caseModes() const { return m_caseModes; }
    // The chosen field compared with the search text, written between the markers.
    void writeFilter();
    // One row left: confirm it; several: back to the first; none: nothing more.
    void confirmSingleRow();
    // Modal; FormShow runs once the dialog is on screen and may already close it.
    bool showModal();
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SearchFilter::CaseMode caseMode() const;

    DataGrid *m_grid;
    QWidget *m_caseModes;
    bool m_placed = false;
};
