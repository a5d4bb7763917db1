#pragma once

#include "CellColours.h"
#include "GridColumn.h"
#include "SearchDialog.h"
#include "TParametrosPesquisa.h"

#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;

// The search dialog that returns one row or the marked rows as texts: the caller fills
// parametrosPesquisa before each opening; an active/inactive filter on a flag column and a
// selection column SEL are offered when the statement has them.
class TF_PesquisaGlobal5Report final : public SearchDialog
{
    Q_OBJECT
public:
    // The grid's columns: the selection, nine for data, and the hidden active flag.
    enum { grdColunSelecionado = 0, grdAtivo = 10, ColumnCount = 11 };

    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);

    QToolButton *const B_Localiza;
    QWidget *const Panel3;
    QWidget *Panel4;
    QWidget *Panel5;
    QWidget *pnlAtivo;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;
    DataGrid *const cxGrid1;
    QWidget *pnlMultiplasSelecao;
    QToolButton *b_SelecionarTodos;
    QToolButton *b_DesmarcarTodos;
    QToolButton *b_InverterSelecao;

    TParametrosPesquisa parametrosPesquisa;

    // No list (an empty optional) when the user cancels or the opening fails; otherwise the
    // confirmed row's texts, or in multiple selection the marked rows' texts of ResultField.
    std::optional<QStringList> Open();
    void LimpaParametros();
    void MontaSql();

    void B_LocalizaClick(QObject *Sender);
    void FormShow(QObject *Sender) override;
    void chkAtivosClick(QObject *Sender);
    void chkInativosClick(QObject *Sender);
    void cxGrid1DBTableView1DblClick(QObject *Sender);
    void b_SelecionarTodosClick(QObject *Sender);
    void b_DesmarcarTodosClick(QObject *Sender);
    void b_InverterSelecaoClick(QObject *Sender);

    // FormCloseQuery: an opening not confirmed leaves no parameters behind.
    void done(int result) override;

protected:
    void searchButtonClick() override;

private:
    void prepare();
    QStringList confirmedTexts();
    QString text(int row, int column);
    void bindColumn(int index, const QString &fieldName);
    void mark(const std::function<int(int)> &newMark);
    CellColours cellColours(int row) const;
    bool filtersActive() const;

    QList<GridColumn> m_columns;
};

extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
