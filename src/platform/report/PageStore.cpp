/*
 * Packs each page into one byte string and unpacks it on demand. An entry starts with a number
 * holding a tag in its low bits and, above them, an index into the shared shapes or the whole
 * elements; a new top follows as raw bytes, then for a text its length and UTF-8. append() and
 * page() must agree on this layout step by step, since nothing in the bytes marks where an entry
 * begins. Shapes, fonts and whole elements are shared by all pages and referred to by index, so
 * they may be added to but not reordered or removed.
 */
#include "PageStore.h"

#include <cstring>

namespace {
// An element's first number says what follows: a shape at a new top, a shape at the top of
// the element before it, or a whole element.
enum Tag : quint32 { NewTop = 0, SameTop = 1, Whole = 2 };
// Two bits hold the tags 0 to 2: shape 5 at the same top is written as 5 * 4 + 1 = 21, and reading
// gives 21 & 3 = 1 and 21 >> 2 = 5.
constexpr int tagBits = 2;

// Writes seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes
// 0xAC 0x02, and values below 128 take a single byte.
void putNumber(QByteArray &out, quint64 value)
{
    while (value >= 0x80) {
        out.append(char(0x80 | (value & 0x7f)));
        value >>= 7;
    }
    out.append(char(value));
}

// The inverse of putNumber(): 0xAC 0x02 gives 44 + 2 * 128 = 300. Leaves `at` just past the
// number, where the entry's next part begins.
quint64 takeNumber(const char *&at)
{
    quint64 value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*at++);
        value |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return value;
    }
}
}

size_t qHash(const PageStore::Shape &shape, size_t seed)
{
    // Covers the same fields as the comparison of shapes; a field added to Shape belongs here too
    // if it is to help tell shapes apart.
    return qHashMulti(seed, int(shape.kind), shape.left, shape.width, shape.height, shape.font,
                      shape.alignment, shape.fill, shape.filled, shape.outline);
}

quint32 PageStore::shapeOf(const PlacedElement &element)
{
    Shape shape;
    shape.kind = element.kind;
    shape.left = element.rect.left();
    shape.width = element.rect.width();
    shape.height = element.rect.height();
    shape.alignment = int(element.alignment);
    shape.filled = element.fill.isValid();
    // An invalid colour is stored as 0 beside `filled`, so unfilled elements share a shape
    // whatever their colour object holds.
    shape.fill = shape.filled ? element.fill.rgba() : 0;
    shape.outline = element.outline;
    if (element.kind == PlacedElement::Kind::Text) {
        const auto font = std::find(m_fonts.cbegin(), m_fonts.cend(), element.font);
        // Taken before the font is added, which may invalidate the iterators. For a new font the
        // distance equals the old size, which is the index it is about to get.
        shape.font = int(font - m_fonts.cbegin());
        if (font == m_fonts.cend())
            m_fonts.push_back(element.font);
    }
    const auto found = m_shapeIndex.constFind(shape);
    if (found != m_shapeIndex.cend())
        return *found;
    const auto index = quint32(m_shapes.size());
    m_shapes.push_back(shape);
    m_shapeIndex.insert(shape, index);
    return index;
}

QList<qsizetype> PageStore::append(const QList<PlacedElement> &elements,
                                   const QList<qsizetype> &whole)
{
    QList<qsizetype> kept;
    QByteArray out;
    double top = 0;
    bool first = true;
    for (qsizetype index = 0; index < elements.size(); ++index) {
        const PlacedElement &element = elements.at(index);
        const bool rare = element.kind == PlacedElement::Kind::Picture
            || element.kind == PlacedElement::Kind::Polyline;
        if (rare || whole.contains(index)) {
            if (!rare)
                kept.append(qsizetype(m_whole.size()));
            putNumber(out, (quint64(m_whole.size()) << tagBits) | Whole);
            m_whole.push_back(element);
            // `top` stays as it was, here and in page(), so a shape after a whole element is still
            // compared with the last shape's top.
            continue;
        }
        // An exact comparison is right here: the top is stored bit for bit, and the slightest
        // difference just writes a new one.
        const bool sameTop = !first && element.rect.top() == top;
        putNumber(out, (quint64(shapeOf(element)) << tagBits) | (sameTop ? SameTop : NewTop));
        if (!sameTop) {
            top = element.rect.top();
            first = false;
            char bytes[sizeof top];
            std::memcpy(bytes, &top, sizeof top);
            out.append(bytes, sizeof top);
        }
        if (element.kind == PlacedElement::Kind::Text) {
            const QByteArray text = element.text.toUtf8();
            putNumber(out, quint64(text.size()));
            out.append(text);
        }
    }
    // The page is not added to again, so its spare capacity is given back.
    out.squeeze();
    m_pages.push_back(out);
    return kept;
}

QList<PlacedElement> PageStore::page(int index) const
{
    QList<PlacedElement> elements;
    if (index < 0 || index >= pageCount())
        return elements;
    const QByteArray &in = m_pages[size_t(index)];
    const char *at = in.constData();
    const char *const end = at + in.size();
    double top = 0;
    while (at < end) {
        const quint64 head = takeNumber(at);
        const auto tag = quint32(head & ((1u << tagBits) - 1));
        const quint64 number = head >> tagBits;
        if (tag == Whole) {
            // A whole text that is empty, such as one never filled in through wholeElement(), is
            // left out of the page.
            const PlacedElement &element = m_whole[size_t(number)];
            if (element.kind != PlacedElement::Kind::Text || !element.text.isEmpty())
                elements.append(element);
            continue;
        }
        if (tag == NewTop) {
            // Copied rather than read through a pointer, because the number may start at any byte
            // and need not be aligned for a double.
            std::memcpy(&top, at, sizeof top);
            at += sizeof top;
        }
        const Shape &shape = m_shapes[size_t(number)];
        PlacedElement element;
        element.kind = shape.kind;
        element.rect = QRectF(shape.left, top, shape.width, shape.height);
        element.alignment = Qt::Alignment(shape.alignment);
        if (shape.filled)
            element.fill = QColor::fromRgba(shape.fill);
        element.outline = shape.outline;
        if (shape.kind == PlacedElement::Kind::Text) {
            element.font = m_fonts[size_t(shape.font)];
            // Counts UTF-8 bytes, not characters: "é" counts as 2.
            const auto length = qsizetype(takeNumber(at));
            element.text = QString::fromUtf8(at, length);
            at += length;
        }
        elements.append(std::move(element));
    }
    return elements;
}
