#pragma once

#include "TF_Single_Form5.h"

class QPrintDialog;
class Query;

// The base of the query screens: search, details, print and chart buttons, and ordering a
// grid's query by a click on a column title.
class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);

    QWidget *ToolButton1;
    QToolButton *B_Localiza;
    QToolButton *b_detalhe;
    QToolButton *b_imprime;
    QToolButton *b_grafico;
    // The printer-selection dialog, made on first use.
    QPrintDialog *PrintDialog1();

    // Takes the focus from the focused control so its exit handling runs now; a derived
    // screen calls this first and then searches.
    virtual void B_LocalizaClick(QObject *Sender);
    // A click on the title of the grid column showing `FieldName` of `query`: the query is
    // reopened in that field's ascending order.
    void CliqueTitulo(Query &query, const QString &FieldName);

private:
    QPrintDialog *m_printDialog = nullptr;
};
