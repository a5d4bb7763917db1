#pragma once

#include "GridBand.h"
#include "GridLook.h"

#include <QHeaderView>

// A grid's column titles, drawn in the grid's header look, with an optional row of bands
// above them: each band spans the visible columns that name it. A click on a band is not a
// click on a title.
class BandedHeaderView final : public QHeaderView
{
    Q_OBJECT
public:
    explicit BandedHeaderView(QWidget *parent = nullptr);

    void setBands(const QList<GridBand> &bands);
    const QList<GridBand> &bands() const { return m_bands; }
    void setLooks(const GridLook &title, const GridLook &band);

    int bandOfSection(int logicalIndex) const;
    int bandHeight() const;
    // In the header's viewport; empty when none of the band's columns is visible.
    QRect bandRect(int band) const;
    // Where a column's title is drawn: under its band, or the full height without one.
    QRect titleRect(int logicalIndex) const;

    // The width a column needs to show its title whole.
    int titleWidth(int logicalIndex) const;

    QSize sizeHint() const override;

protected:
    // A title's width is that of its text in the header's look, which a fit to content uses.
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool underBand(int logicalIndex) const;
    bool inBandRow(const QMouseEvent *event) const;
    void paintCell(QPainter *painter, const QRect &rect, const GridLook &look,
                   const QString &text, Qt::Alignment alignment, bool raised) const;

    QList<GridBand> m_bands;
    GridLook m_titleLook;
    GridLook m_bandLook;
};
