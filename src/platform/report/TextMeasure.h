#pragma once

#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <QStringList>

#include <map>

class QFont;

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

private:
    const QFontMetricsF &metrics(const QFont &font) const;
    void wrapParagraph(const QFont &font, const QString &paragraph, double width,
                       QStringList &lines) const;
    // Appends the full pieces and returns the last one, which later words may join.
    QString cutWord(const QFont &font, QString word, double width, QStringList &lines) const;

    QImage m_device;
    mutable std::map<QString, QFontMetricsF> m_metrics;
};
