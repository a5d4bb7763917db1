/*
 * Gives the query screens their common toolbar buttons and two shared actions: committing the
 * focused field before a search and reordering a query by one field. Only the search button is
 * connected here; details, print and chart are created without a handler.
 */
#include "TF_Consult_Form5.h"

#include "Application.h"
#include "ClauseMarkers.h"
#include "Query.h"

#include <QGuiApplication>
#include <QPrintDialog>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip(tr("Fechar a janela"));

    ToolButton1 = new QWidget(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setFixedWidth(8);
    addToolBarWidget(ToolButton1);

    QStyle *style = this->style();
    B_Localiza = addSpeedButton(
        QStringLiteral("B_Localiza"), tr("&Localizar"),
        tr("Localiza um registro"),
        QIcon::fromTheme(QStringLiteral("edit-find"),
                         style->standardIcon(QStyle::SP_FileDialogContentsView)));
    b_detalhe = addSpeedButton(QStringLiteral("b_detalhe"), tr("&Detalhes"),
                               tr("Exibir detalhes do item selecionado"),
                               style->standardIcon(QStyle::SP_FileDialogDetailedView));
    b_imprime = addSpeedButton(
        QStringLiteral("b_imprime"), tr("&Imprime"),
        tr("Imprimir os dados da consulta"),
        QIcon::fromTheme(QStringLiteral("document-print"),
                         style->standardIcon(QStyle::SP_DialogSaveButton)));
    b_grafico = addSpeedButton(QStringLiteral("b_grafico"), tr("&Gráfico"),
                               tr("Exibir o gráfico da consulta"),
                               style->standardIcon(QStyle::SP_ComputerIcon));
    // Starts hidden, so a screen that offers a chart has to show the button itself.
    b_grafico->hide();

    // The call goes through the virtual method, so a derived screen's override runs without a
    // connection of its own.
    connect(B_Localiza, &QToolButton::clicked, this,
            Application::instance().guard(this, [this] { B_LocalizaClick(B_Localiza); }));
}

// Owned by the window and kept after first use, so later calls return the same dialog with its
// settings.
QPrintDialog *TF_Consult_Form5::PrintDialog1()
{
    if (!m_printDialog) {
        m_printDialog = new QPrintDialog(this);
        m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return m_printDialog;
}

void TF_Consult_Form5::B_LocalizaClick(QObject *)
{
    // The speed buttons never take the focus, so a click alone wouldn't make the field being
    // edited run its exit handling.
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(Query &query, const QString &FieldName)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, including an exception from setSql or open. The new
    // order stays in the query's statement for later opens.
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    query.setSql(ClauseMarkers::orderedBy(query.sql(), FieldName));
    query.open();
}
