/*
 * Sets a bold copy of the tab bar's font on the bar alone.
 */
#include "PageControl.h"

#include <QTabBar>

PageControl::PageControl(QWidget *parent)
    : QTabWidget(parent)
{
    QFont bold = tabBar()->font();
    bold.setBold(true);
    tabBar()->setFont(bold);
}
