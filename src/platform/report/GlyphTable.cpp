/*
 * Sets simple texts without Qt's shaping by looking up one glyph per character and adding up the
 * advances. width() and run() share glyph(), which fills a cache on first use, and both give up at
 * the first character whose advance is negative. The cache is written even from const methods and
 * has no lock, so threads sharing a table must take turns.
 */
#include "GlyphTable.h"

#include <QList>
#include <QPointF>

GlyphTable::GlyphTable(const QFont &font, double pixelSize)
{
    QFont unhinted = font;
    // Hinting would fit advances to the pixel grid; without it they stay in proportion to the font
    // size.
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    m_font = QRawFont::fromFont(unhinted);
    m_font.setPixelSize(pixelSize);
}

const GlyphTable::Glyph &GlyphTable::glyph(QChar character) const
{
    auto found = m_glyphs.find(character.unicode());
    if (found != m_glyphs.end())
        return *found;
    Glyph glyph;
    const bool alone = m_font.isValid() && !character.isSurrogate() && !character.isMark()
        && m_font.supportsCharacter(character);
    if (alone) {
        const QList<quint32> indexes = m_font.glyphIndexesForString(QString(character));
        // Index 0 is the font's missing-glyph box, so such a character keeps the advance of -1
        // that sends its text to shaping.
        if (indexes.size() == 1 && indexes.constFirst() != 0) {
            glyph.index = indexes.constFirst();
            glyph.advance = m_font.advancesForGlyphIndexes(indexes).constFirst().x();
        }
    }
    // Failures are stored too, so an unsuitable character is examined once. The reference holds
    // only until a later insertion, so callers use it before the next lookup.
    return *m_glyphs.insert(character.unicode(), glyph);
}

double GlyphTable::width(const QString &text) const
{
    double width = 0;
    for (const QChar character : text) {
        const Glyph &found = glyph(character);
        if (found.advance < 0)
            return -1;
        width += found.advance;
    }
    return width;
}

QGlyphRun GlyphTable::run(const QString &text, double *width) const
{
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    double pen = 0;
    for (const QChar character : text) {
        const Glyph &found = glyph(character);
        if (found.advance < 0)
            return {};
        indexes.append(found.index);
        // Each glyph sits where the advances before it end: advances 5, 6 and 4 give positions 0,
        // 5 and 11 and a width of 15. `width` is set only when the whole text could be set.
        positions.append(QPointF(pen, 0));
        pen += found.advance;
    }
    QGlyphRun run;
    run.setRawFont(m_font);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    *width = pen;
    return run;
}

double GlyphTable::ascent() const
{
    return m_font.ascent();
}

double GlyphTable::descent() const
{
    return m_font.descent();
}
