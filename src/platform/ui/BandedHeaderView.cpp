/*
 * Draws a header in two storeys, with bands above the titles of the sections that belong to them.
 * The model's BandRole tells a section's band, while captions and looks come from setBands(), so
 * both must number the bands alike. The size hint, title rectangles, painting and mouse handling
 * all rely on bandHeight(), which is 0 without bands. Qt paints the sections through
 * paintSection(), and paintEvent() then adds the bands.
 */
#include "BandedHeaderView.h"

#include "Bevel.h"
#include "GridModel.h"
#include "GridStyle.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// How far in from the cell's left and right edges a title or band caption is drawn.
constexpr int textInset = 4;

} // namespace

BandedHeaderView::BandedHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    const GridStyle style = GridStyle::standard();
    setLooks(style.header, style.bandHeader);
    setSectionsClickable(true);
    setHighlightSections(false);
    // paintSection() lightens the title under the mouse, which needs the header to hear of mouse
    // moves with no button pressed and to repaint on hover.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
}

void BandedHeaderView::setBands(const QList<GridBand> &bands)
{
    m_bands = bands;
    updateGeometry();
    viewport()->update();
}

void BandedHeaderView::setLooks(const GridLook &title, const GridLook &band)
{
    m_titleLook = title;
    m_bandLook = band;
    setFont(title.font);
    updateGeometry();
    viewport()->update();
}

int BandedHeaderView::bandOfSection(int logicalIndex) const
{
    if (!model())
        return -1;
    const QVariant band = model()->headerData(logicalIndex, orientation(), GridModel::BandRole);
    return band.isValid() ? band.toInt() : -1;
}

int BandedHeaderView::bandHeight() const
{
    if (m_bands.isEmpty())
        return 0;
    int height = 0;
    // The whole row gets one height, that of the tallest band font plus 6: fonts 14 and 17 pixels
    // high give 23.
    for (const GridBand &band : m_bands)
        height = std::max(height, QFontMetrics(band.look.value_or(m_bandLook).font).height());
    return height + 6;
}

QRect BandedHeaderView::bandRect(int band) const
{
    QRect rect;
    for (int logical = 0; logical < count(); ++logical) {
        if (isSectionHidden(logical) || bandOfSection(logical) != band)
            continue;
        // The rectangles are united: sections at 0 and 80, each 80 wide, give a band 160 wide. A
        // foreign column standing between two of the band's would be covered as well, so a band's
        // columns belong side by side.
        rect |= QRect(sectionViewportPosition(logical), 0, sectionSize(logical), bandHeight());
    }
    return rect;
}

QRect BandedHeaderView::titleRect(int logicalIndex) const
{
    if (isSectionHidden(logicalIndex))
        return {};
    const int top = underBand(logicalIndex) ? bandHeight() : 0;
    return QRect(sectionViewportPosition(logicalIndex), top, sectionSize(logicalIndex),
                 viewport()->height() - top);
}

bool BandedHeaderView::underBand(int logicalIndex) const
{
    const int band = bandOfSection(logicalIndex);
    // A band number beyond the list counts as no band, and the title then takes the full height.
    return band >= 0 && band < m_bands.size();
}

QSize BandedHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // The band row comes on top of the taller of Qt's own height and the title font's height plus
    // 8.
    size.setHeight(std::max(size.height(), QFontMetrics(m_titleLook.font).height() + 8)
                   + bandHeight());
    return size;
}

QSize BandedHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    const QString title = model()->headerData(logicalIndex, orientation()).toString();
    // Rounded up: a title a fraction of a pixel too wide for its cell would be elided.
    const qreal text = QFontMetricsF(m_titleLook.font).horizontalAdvance(title);
    // Only the width is replaced. A text of 61.2 pixels gives 62 + 8 = 70, and paintCell() takes
    // the same inset off again, so the title just fits.
    size.setWidth(int(std::ceil(text)) + 2 * textInset);
    return size;
}

void BandedHeaderView::paintEvent(QPaintEvent *event)
{
    // The sections have to come first: paintSection() leaves the band row free above a banded
    // title, and the bands are painted into it afterwards.
    QHeaderView::paintEvent(event);
    if (m_bands.isEmpty())
        return;
    QPainter painter(viewport());
    for (int band = 0; band < m_bands.size(); ++band) {
        const QRect rect = bandRect(band);
        if (rect.isEmpty())
            continue;
        const GridLook look = m_bands.at(band).look.value_or(m_bandLook);
        paintCell(&painter, rect, look, m_bands.at(band).caption, Qt::AlignCenter, true);
    }
}

void BandedHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, logicalIndex);
    GridLook look = m_titleLook;
    // Hot tracking: the title under the mouse lights up, a pressed one darkens.
    if (option.state & QStyle::State_Sunken)
        look.background = look.background.darker(115);
    else if (option.state & QStyle::State_MouseOver)
        look.background = look.background.lighter(112);
    const QVariant alignment = model()->headerData(logicalIndex, orientation(),
                                                   Qt::TextAlignmentRole);
    painter->save();
    // The top is moved down by the band row only for a section under a band; its neighbours
    // without one are painted from the top edge.
    paintCell(painter, rect.adjusted(0, underBand(logicalIndex) ? bandHeight() : 0, 0, 0), look,
              model()->headerData(logicalIndex, orientation()).toString(),
              alignment.isValid() ? alignment.value<Qt::Alignment>() : defaultAlignment(),
              !(option.state & QStyle::State_Sunken));
    painter->restore();
}

int BandedHeaderView::titleWidth(int logicalIndex) const
{
    return sectionSizeFromContents(logicalIndex).width();
}

void BandedHeaderView::paintCell(QPainter *painter, const QRect &rect, const GridLook &look,
                                 const QString &text, Qt::Alignment alignment, bool raised) const
{
    painter->fillRect(rect, look.background);
    Bevel::draw(painter, rect, look.background, raised);
    painter->setPen(look.text);
    painter->setFont(look.font);
    const QRect inner = rect.adjusted(textInset, 1, -textInset, -1);
    painter->drawText(inner, int(alignment),
                      QFontMetrics(look.font).elidedText(text, Qt::ElideRight, inner.width()));
}

bool BandedHeaderView::inBandRow(const QMouseEvent *event) const
{
    const int section = logicalIndexAt(event->position().toPoint());
    // Above a column without a band the title fills this row too, so a press there still counts as
    // one on the title. The section is -1 beyond the last column.
    return event->position().y() < bandHeight() && section >= 0 && underBand(section);
}

void BandedHeaderView::mousePressEvent(QMouseEvent *event)
{
    // Kept from the base class, so that a press on a band neither clicks a title nor starts
    // dragging a section's edge.
    if (!inBandRow(event))
        QHeaderView::mousePressEvent(event);
}

void BandedHeaderView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!inBandRow(event))
        QHeaderView::mouseDoubleClickEvent(event);
}
