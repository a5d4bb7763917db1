#pragma once

#include "GridLook.h"

#include <QHeaderView>

// The narrow column left of a grid's rows; an arrow points at the focused line.
class RowIndicator final : public QHeaderView
{
    Q_OBJECT
public:
    explicit RowIndicator(QWidget *parent = nullptr);

    void setLook(const GridLook &look);
    int currentLine() const { return m_currentLine; }
    void setCurrentLine(int line);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    GridLook m_look;
    int m_currentLine = -1;
};
