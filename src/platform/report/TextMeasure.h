#pragma once

#include "GlyphTable.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Text sizes in millimetres, taken at a fixed high resolution so that a layout comes out the
// same whatever screen or printer later shows it.
class TextMeasure final
{
public:
    // Whole pixel sizes for every font size in tenths of a point: nothing gets rounded.
    static constexpr double dotsPerInch = 720.0;
    static constexpr double dotsPerMm = dotsPerInch / 25.4;

    TextMeasure();

    double width(const QFont &font, const QString &text) const;
    double lineHeight(const QFont &font) const;
    // The longest start of the text that fits the width.
    QString fit(const QFont &font, const QString &text, double width) const;
    // Breaks at spaces; a word wider than the line is cut where it overflows.
    QStringList wrap(const QFont &font, const QString &text, double width) const;
    // The font's glyph table, in units of this resolution: what the painter draws with, so
    // that a text comes out exactly as wide as it was measured.
    const GlyphTable &glyphs(const QFont &font) const;

private:
    struct FontEntry
    {
        QFont font;
        QFontMetricsF metrics;
        GlyphTable glyphs;
    };
    const FontEntry &entry(const QFont &font) const;
    const QFontMetricsF &metrics(const QFont &font) const;
    void wrapParagraph(const QFont &font, const QString &paragraph, double width,
                       QStringList &lines) const;
    // Appends the full pieces and returns the last one, which later words may join.
    QString cutWord(const QFont &font, QString word, double width, QStringList &lines) const;

    QImage m_device;
    // A report uses a handful of fonts, mostly copies of one another: a short list compared
    // by value beats building a key string for every text measured.
    mutable std::vector<std::unique_ptr<FontEntry>> m_fonts;
};
