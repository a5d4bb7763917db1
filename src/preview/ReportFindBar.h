#pragma once

#include "ReportSearch.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class ReportViewer;

// A bar below the pages that finds a text in the report as printed and turns the viewer to
// each hit; the count reads "n de m".
class ReportFindBar final : public QWidget
{
    Q_OBJECT

public:
    explicit ReportFindBar(ReportViewer *viewer, QWidget *parent = nullptr);

    // Shows the bar with its text selected, ready for a new one.
    void open();
    // Hides the bar and takes the marks off the pages.
    void dismiss();
    void findNext();
    void findPrevious();

    const ReportSearch &search() const;

    QLineEdit *E_Localizar;
    QToolButton *B_Anterior;
    QToolButton *B_Proxima;
    QLabel *L_Ocorrencias;
    QToolButton *B_FecharBusca;

Q_SIGNALS:
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Starts over with the field's text unless the search already holds it; true when it did.
    bool startIfChanged();
    // A slice of the search, or while there is none, of reading the pages' texts ahead of it.
    void readSlice();
    void showCount();

    ReportViewer *m_viewer;
    ReportSearch m_search;
    QTimer m_typing;
    QTimer m_slices;
};
