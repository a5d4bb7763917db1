#pragma once

#include <QApplication>
#include <QWidget>
#include <QtTest>

// A control by its object name; a part without one by its owner's name and its class.
inline QString controlName(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("<nowhere>");
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            return w == widget ? w->objectName()
                               : w->objectName() + QLatin1Char('/')
                    + QString::fromLatin1(widget->metaObject()->className());
    }
    return QString::fromLatin1(widget->metaObject()->className());
}

inline QStringList controlNames(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (const QWidget *widget : widgets)
        names.append(controlName(widget));
    return names;
}

// The controls Tab (or Shift+Tab) visits, each press sent to whichever control has the focus,
// from the focused one until the focus comes back to it; at most `limit` presses, so that a
// walk caught in a control ends. "<nowhere>" ends a walk that left no control focused.
inline QStringList tabWalk(bool backwards = false, int limit = 40)
{
    QWidget *start = QApplication::focusWidget();
    QStringList visited;
    if (!start)
        return {QStringLiteral("<nowhere>")};
    visited.append(controlName(start));
    for (int press = 0; press < limit; ++press) {
        QWidget *focus = QApplication::focusWidget();
        if (backwards)
            QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(focus, Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        if (!next) {
            visited.append(QStringLiteral("<nowhere>"));
            break;
        }
        visited.append(controlName(next));
        if (next == start)
            break;
    }
    return visited;
}
