/*
 * Paints a strip of texts keyed by column, reading each cell's place and width from the header at
 * paint time, so no column geometry is kept here. Resized, moved or otherwise changed sections
 * only ask for a repaint. setLook() and setTexts() replace what they hold as a whole and repaint
 * too.
 */
#include "GridFooter.h"

#include "Bevel.h"
#include "GridStyle.h"

#include <QHeaderView>
#include <QPainter>

GridFooter::GridFooter(QHeaderView *header, QWidget *parent)
    : QWidget(parent)
    , m_header(header)
{
    setLook(GridStyle::standard().footer);
    connect(header, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
}

void GridFooter::setLook(const GridLook &look)
{
    m_look = look;
    // sizeHint() and the eliding measure with the widget's font, so it has to be the font painted
    // with; updateGeometry() follows because the height depends on it.
    setFont(look.font);
    updateGeometry();
    update();
}

void GridFooter::setTexts(const QHash<int, QString> &texts)
{
    m_texts = texts;
    update();
}

QRect GridFooter::cellRect(int column) const
{
    if (!m_header || column < 0 || column >= m_header->count()
        || m_header->isSectionHidden(column))
        return {};
    return QRect(m_header->sectionViewportPosition(column), 0, m_header->sectionSize(column),
                 height());
}

QSize GridFooter::sizeHint() const
{
    return QSize(0, fontMetrics().height() + 8);
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_look.background);
    Bevel::draw(&painter, rect().adjusted(0, 0, -1, -1), m_look.background, true);
    painter.setFont(m_look.font);
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        // A hidden or unknown column gives a null rectangle, which stays empty after the
        // adjustment. A section 100 wide in a footer 24 high gives a cell of 97 by 19.
        const QRect cell = cellRect(it.key()).adjusted(1, 2, -2, -3);
        if (cell.isEmpty())
            continue;
        Bevel::draw(&painter, cell, m_look.background, false);
        painter.setPen(m_look.text);
        const QRect inner = cell.adjusted(3, 0, -3, 0);
        painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter,
                         fontMetrics().elidedText(it.value(), Qt::ElideLeft, inner.width()));
    }
}
