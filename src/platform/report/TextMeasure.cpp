/*
 * Measures text in millimetres and breaks it to a given width. Measurements go through entry(),
 * which builds a font's metrics and glyph table on first use and keeps them. fit() and wrap() both
 * judge by width(), so what they accept is no wider than asked, save a single character that
 * cutWord() lets through.
 */
#include "TextMeasure.h"

#include <QFont>

TextMeasure::TextMeasure()
    : m_device(1, 1, QImage::Format_RGB32)
{
    m_device.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    m_device.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
}

double TextMeasure::width(const QFont &font, const QString &text) const
{
    const FontEntry &found = entry(font);
    const double units = found.glyphs.width(text);
    // A negative width from the glyph table sends the text to Qt's metrics instead. Both count
    // dots at 720 to the inch, so one division gives millimetres.
    return (units >= 0 ? units : found.metrics.horizontalAdvance(text)) / dotsPerMm;
}

double TextMeasure::lineHeight(const QFont &font) const
{
    return metrics(font).lineSpacing() / dotsPerMm;
}

QString TextMeasure::fit(const QFont &font, const QString &text, double width) const
{
    if (this->width(font, text) <= width)
        return text;
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    // The first `fits` characters have room and the first `tooLong` do not, so the search ends
    // when the two are neighbours. `fits` stays 0 when not even one character has room.
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (this->width(font, text.left(middle)) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return text.left(fits);
}

QStringList TextMeasure::wrap(const QFont &font, const QString &text, double width) const
{
    QStringList lines;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs)
        wrapParagraph(font, paragraph, width, lines);
    return lines;
}

const TextMeasure::FontEntry &TextMeasure::entry(const QFont &font) const
{
    for (const auto &known : m_fonts) {
        if (known->font == font)
            return *known;
    }
    QFont unhinted = font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    // Points become pixels of this resolution, 10 pt giving 100. A font set in pixels reports no
    // positive point size and keeps its pixel size.
    const double pixelSize = font.pointSizeF() > 0 ? font.pointSizeF() * dotsPerInch / 72.0
                                                   : font.pixelSize();
    // Held by pointer, so that references handed out stay valid while the list grows.
    m_fonts.push_back(std::make_unique<FontEntry>(
        FontEntry{font, QFontMetricsF(unhinted, &m_device), GlyphTable(font, pixelSize)}));
    return *m_fonts.back();
}

const QFontMetricsF &TextMeasure::metrics(const QFont &font) const
{
    return entry(font).metrics;
}

const GlyphTable &TextMeasure::glyphs(const QFont &font) const
{
    return entry(font).glyphs;
}

void TextMeasure::wrapParagraph(const QFont &font, const QString &paragraph, double width,
                                QStringList &lines) const
{
    const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        // An empty paragraph, or one of spaces only, still takes up a line.
        lines.append(QString());
        return;
    }
    QString line;
    for (const QString &word : words) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (this->width(font, candidate) <= width) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty())
            lines.append(line);
        line.clear();
        if (this->width(font, word) <= width)
            line = word;
        else
            line = cutWord(font, word, width, lines);
    }
    if (!line.isEmpty())
        lines.append(line);
}

QString TextMeasure::cutWord(const QFont &font, QString word, double width,
                             QStringList &lines) const
{
    for (;;) {
        // One character is taken even when it is wider than the line; otherwise the word would
        // never get shorter and the loop would not end.
        qsizetype length = 1;
        while (length < word.size() && this->width(font, word.left(length + 1)) <= width)
            ++length;
        if (length == word.size())
            return word;
        lines.append(word.left(length));
        word.remove(0, length);
    }
}
