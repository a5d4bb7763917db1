#pragma once

#include "TF_Global_Form5.h"

#include <functional>

class DataGrid;
class Query;
class QAction;
class QMenu;
class QToolButton;

// What every search dialog shares: the OK and cancel buttons, the grid over the dialog's
// query, the grid's menu with its search, OK and cancel keys, and the modal showing that keeps
// the dialog where the user left it. A derived dialog adds its search and runs it.
class ChoiceDialog : public TF_Global_Form5
{
    Q_OBJECT
public:
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QToolButton *B_Tabela = nullptr;
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *N1;
    QAction *OK1;
    QAction *Cancela1;
    ::Query *Query;

    virtual void B_OKClick(QObject *Sender);
    virtual void B_CancelaClick(QObject *Sender);
    void OK1Click(QObject *Sender);
    void Cancela1Click(QObject *Sender);
    void Pesquisar1Click(QObject *Sender);
    virtual void FormShow(QObject *Sender) = 0;

protected:
    // Whose keys the grid's menu serves: the whole dialog's, or only the grid's.
    enum class MenuKeys { Dialog, Grid };

    ChoiceDialog(const QString &gridName, const QString &searchCaption, MenuKeys keys,
                 QWidget *parent);

    DataGrid *grid() const { return m_grid; }
    // The click of the dialog's search button, which the search item of the menu performs.
    virtual void searchButtonClick() = 0;
    // From now on, whenever the rows arrive: a grid column per field, unless the grid has them
    // already, each as wide as its widest text or title and none wider than the grid.
    void showFieldsWithRows();
    // The grid's double click and title click run these, through the exception handler.
    void handleGrid(std::function<void()> doubleClick, std::function<void(int)> titleClick);
    QWidget *addToolBarGap(const QString &name, int width);
    // The table button of the toolbar, hidden and without a handler.
    void addTableButton();
    // The search button B_Pesquisa in `panel`, for the derived dialog to place, and the
    // toolbar that goes with it: wider OK and cancel buttons, a gap and the table button.
    QToolButton *addPanelSearchButton(QWidget *panel);
    // Enter in any of `controls` triggers `item` instead of the OK item.
    void triggerOnEnter(const QList<QWidget *> &controls, QAction *item);
    bool eventFilter(QObject *watched, QEvent *event) override;
    static QAction *menuItem(QMenu *menu, const QString &name, const QString &caption,
                             const QList<QKeySequence> &keys);
    static void popUp(QWidget *widget, QMenu *menu);
    // Modal; FormShow runs once the dialog is on screen and may already close it.
    bool showModal();
    void showEvent(QShowEvent *event) override;

private:
    void showFields();

    DataGrid *m_grid;
    QList<QWidget *> m_enterControls;
    QAction *m_enterItem = nullptr;
    bool m_placed = false;
};
