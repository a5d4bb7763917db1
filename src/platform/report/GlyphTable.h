#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QString>

// One font's glyphs and advances at the measuring resolution, looked up a character at a
// time. Report texts are short Latin lines drawn by the thousand: shaping each one anew
// (script runs, line layout) costs more than drawing it. Texts this table can't set alone
// (a character the font lacks, a combining mark, a surrogate pair) are left to Qt's shaping.
class GlyphTable final
{
public:
    // `pixelSize` in units of the measuring resolution.
    GlyphTable(const QFont &font, double pixelSize);

    // The width of the text in units, or a negative number when it needs shaping.
    double width(const QString &text) const;
    // The text as one run with its pen at the origin, or an empty run when it needs shaping.
    QGlyphRun run(const QString &text, double *width) const;
    double ascent() const;
    double descent() const;

private:
    struct Glyph
    {
        quint32 index = 0;
        double advance = -1;
    };
    const Glyph &glyph(QChar character) const;

    QRawFont m_font;
    mutable QHash<char16_t, Glyph> m_glyphs;
};
