#include "TabOrder.h"

#include <QStackedWidget>
#include <QWidget>

#include <algorithm>

namespace {

// A widget starts a new row unless its middle lies within the height of the row's first one.
QList<QWidget *> inReadingOrder(QList<QWidget *> widgets)
{
    std::stable_sort(widgets.begin(), widgets.end(), [](const QWidget *a, const QWidget *b) {
        return a->geometry().top() < b->geometry().top();
    });
    QList<QWidget *> ordered;
    auto rowStart = widgets.begin();
    while (rowStart != widgets.end()) {
        const QRect first = (*rowStart)->geometry();
        auto rowEnd = std::find_if(rowStart + 1, widgets.end(), [&first](const QWidget *w) {
            return w->geometry().center().y() > first.bottom();
        });
        std::stable_sort(rowStart, rowEnd, [](const QWidget *a, const QWidget *b) {
            return a->geometry().left() < b->geometry().left();
        });
        ordered.append(QList<QWidget *>(rowStart, rowEnd));
        rowStart = rowEnd;
    }
    return ordered;
}

void collect(QWidget *parent, QList<QWidget *> &chain)
{
    QList<QWidget *> children;
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow())
            children.append(widget);
    }
    // Pages stacked on one another share a place (a hidden one is never laid out): they go in
    // the order of their tabs.
    if (auto *stack = qobject_cast<QStackedWidget *>(parent)) {
        std::stable_sort(children.begin(), children.end(), [stack](QWidget *a, QWidget *b) {
            return stack->indexOf(a) < stack->indexOf(b);
        });
    } else {
        children = inReadingOrder(children);
    }
    // A control Tab passes over now (the radio buttons not chosen) still takes its place: it
    // may become a stop later, and must then sit where it is seen.
    for (QWidget *child : children) {
        if (child->focusPolicy() != Qt::NoFocus)
            chain.append(child);
        collect(child, chain);
    }
}

} // namespace

void TabOrder::followLayout(QWidget *window)
{
    QList<QWidget *> chain;
    collect(window, chain);
    // A control that hands its focus to a part of its own (a tab widget to its tabs) keeps its
    // own place in the chain too, right before that part: Tab's walk goes through it. Chaining
    // it needs the hand-over set aside, or the part would be moved in its place.
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QWidget *proxy = chain.at(i)->focusProxy();
        chain.at(i)->setFocusProxy(nullptr);
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
        chain.at(i)->setFocusProxy(proxy);
    }
}
