#pragma once

#include "ChoiceDialog.h"
#include "SearchFilter.h"
#include "pgStyle.h"

#include <QVariant>

class QComboBox;
class QLineEdit;
class QRadioButton;

// What the search dialogs that filter by one column share: the search panel (field,
// operator, search text and case mode) and its search button, the Enter key of the panel's
// menu, the filter written between the statement's markers, the ordering by a title and the
// single-row rule. A derived dialog lays the panel out and runs its own search.
class SearchDialog : public ChoiceDialog
{
    Q_OBJECT
public:
    QWidget *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QMenu *PopupMenu2;
    QAction *Localizar1;
    // 1 while the current opening shows the search panel.
    int Tag = 0;

    void Localizar1Click(QObject *Sender);
    void Word_SearchChange(QObject *Sender);
    void FormShow(QObject *Sender) override;

protected:
    // The filter's operators in the order given, shown in the user's language.
    void setOperators(const QStringList &operators);
    // Where the search button sits: in the toolbar (B_Localiza, enabled while there is a search
    // text), or at the end of the search panel (B_Pesquisa, always enabled; Enter anywhere in
    // the panel searches).
    enum class SearchButton { ToolBar, Panel };

    SearchDialog(const QString &gridName, SearchButton place, QWidget *parent);

    QToolButton *searchButton() const { return m_searchButton; }
    // The case-mode buttons, stacked, for the derived dialog to place.
    QWidget *caseModes() const { return m_caseModes; }
    // The caller's statement wrapped between the markers, ordered by `orderField` unless it is
    // empty, and opened; then the search panel with the result's fields and the field and
    // operator offered first (both counted from 1), or no search at all.
    void openStatement(const QString &sql, const QString &orderField, pgStyle style,
                       int defaultField, int defaultOperator);
    // Modal: column `resultField` (from 1) of the row current at the confirmation; null when
    // cancelled.
    QVariant chosenValue(int resultField);
    // The chosen field compared with the search text, written between the markers.
    void writeFilter();
    // The filter written and the statement run again.
    void openFiltered();
    // The statement ordered by the field of a grid column, after the ORDER BY marker.
    void orderByColumn(int column);
    // One row left: confirm it; several: back to the first; none: nothing more.
    void confirmSingleRow();

private:
    SearchFilter::CaseMode caseMode() const;

    QToolButton *m_searchButton;
    QWidget *m_caseModes;
};
