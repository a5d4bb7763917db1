#pragma once

#include "GridLook.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QHeaderView;

// The row under a grid's lines that shows its sums, each in a cell lined up with the title of
// its column.
class GridFooter final : public QWidget
{
    Q_OBJECT
public:
    explicit GridFooter(QHeaderView *header, QWidget *parent = nullptr);

    void setLook(const GridLook &look);
    // By column; a column present with an empty text still gets its cell.
    void setTexts(const QHash<int, QString> &texts);
    QString text(int column) const { return m_texts.value(column); }
    // In the footer's own coordinates; empty for a hidden column.
    QRect cellRect(int column) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QHeaderView> m_header;
    GridLook m_look;
    QHash<int, QString> m_texts;
};
