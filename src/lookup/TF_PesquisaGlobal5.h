#pragma once

#include "SearchDialog.h"
#include "pgStyle.h"

#include <QVariant>

// The single-choice search dialog: runs any statement, lets the user narrow its rows by one
// column and reorder them by a title click, and returns one column of the chosen row.
class TF_PesquisaGlobal5 final : public SearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    QToolButton *const B_Localiza;
    DataGrid *const DBGrid1;

    // The value of column ResultField (from 1) of the confirmed row; null when cancelled or
    // confirmed on an empty grid. A failure to run SQL reaches the caller.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString &OrderField);

    void B_LocalizaClick(QObject *Sender);
    void DBGrid1DblClick(QObject *Sender);
    void DBGrid1TitleClick(int Column);
    void QueryAfterOpen(::Query &DataSet);

protected:
    void searchButtonClick() override;
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
