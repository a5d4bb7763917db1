#pragma once

#include "PlacedElement.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>

#include <vector>

// Laid-out pages kept small: a long report places a million texts, so each is kept as its
// formatted text, its top and the shape it shares with every element that looks alike (kind,
// size, font, alignment, fill). Pictures and polylines are rare and kept whole. Read-only once
// written, pages may be read from several threads at once.
class PageStore final
{
public:
    // Appends a page. The elements at `whole` are kept as they are, to be set later through
    // wholeElement(); their indexes there are returned in the same order.
    QList<qsizetype> append(const QList<PlacedElement> &elements,
                            const QList<qsizetype> &whole = {});
    int pageCount() const { return int(m_pages.size()); }
    QList<PlacedElement> page(int index) const;
    PlacedElement &wholeElement(qsizetype index) { return m_whole[size_t(index)]; }

private:
    struct Shape
    {
        PlacedElement::Kind kind = PlacedElement::Kind::Text;
        double left = 0;
        double width = 0;
        double height = 0;
        int font = -1;
        int alignment = 0;
        QRgb fill = 0;
        bool filled = false;
        bool outline = false;

        bool operator==(const Shape &other) const = default;
    };
    friend size_t qHash(const Shape &shape, size_t seed);

    quint32 shapeOf(const PlacedElement &element);

    std::vector<QByteArray> m_pages;
    std::vector<Shape> m_shapes;
    QHash<Shape, quint32> m_shapeIndex;
    std::vector<QFont> m_fonts;
    std::vector<PlacedElement> m_whole;
};
