#pragma once

#include "ChoiceDialog.h"

#include <QVariant>

class QLabel;
class QLineEdit;
class QRadioButton;

// The search dialog over a statement the caller puts in its query: the statement compares an
// upper-cased column with LIKE :WordSearch, for which the dialog binds a pattern of the typed
// text; a title click orders by that column, ascending and then descending.
class TF_PesquisaGlobal final : public ChoiceDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    QWidget *Panel1;
    QLabel *Label1;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    QLineEdit *Word_Search;
    QToolButton *B_Pesquisa;
    QMenu *PopupMenu2;
    QAction *Pesquisar2;
    DataGrid *const DBGrid1;

    // Every column of the last confirmed row, in the statement's order.
    QVariantList Results;
    int ResultField = 1;
    // Shows the search panel and binds the parameter WordSearch.
    bool WordSearch = false;
    // Declared for callers; the dialog never uses it.
    QWidget *TableForm = nullptr;

    // The value of column ResultField (from 1) of the confirmed row, null when cancelled.
    QVariant Open();
    // Column `index` (from 1) of the last confirmed row; a cancelled opening keeps it.
    QVariant GetResults(int index) const;

    void B_PesquisaClick(QObject *Sender);
    void Pesquisar2Click(QObject *Sender);
    void DBGrid1DblClick(QObject *Sender);
    void DBGrid1TitleClick(int Column);
    void FormShow(QObject *Sender) override;

protected:
    void searchButtonClick() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void bindSearchText();
};

extern TF_PesquisaGlobal *F_PesquisaGlobal;
