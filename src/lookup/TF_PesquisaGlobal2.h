#pragma once

#include "SearchDialog.h"
#include "pgStyle.h"

#include <QVariant>

class QKeyEvent;

// The single-choice search dialog under its older contract: no first ordering, no ROWID
// handling, no confirmation of a single row, and a search button that is always enabled.
class TF_PesquisaGlobal2 final : public SearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    QToolButton *const B_Pesquisa;
    DataGrid *const DBGrid1;

    // Declared for callers; the dialog never reads them.
    int ResultField = 0;
    bool WordSearch = false;
    QWidget *TableForm = nullptr;

    // The value of column ResultField (from 1) of the confirmed row; null when cancelled or
    // confirmed on an empty grid. A failure to run SQL reaches the caller.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style);

    void B_PesquisaClick(QObject *Sender);
    void DBGrid1DblClick(QObject *Sender);
    void DBGrid1TitleClick(int Column);
    void DBGrid1KeyDown(QObject *Sender, QKeyEvent *Key);
    void FormShow(QObject *Sender) override;

protected:
    void searchButtonClick() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
