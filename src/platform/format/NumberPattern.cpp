/*
 * Parses display patterns into sections and formats numbers with them. The constructor parses each
 * section once; format() picks a section by the sign of the rounded value and passes its digits to
 * formatSection(). shownValue() follows the same choice of section but returns a number, so the
 * two must change together.
 */
#include "NumberPattern.h"

#include "DecimalNumber.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

NumberPattern::NumberPattern(const QString &pattern)
    : m_pattern(pattern)
{
    if (pattern.isEmpty())
        return;
    // Sections after the third are dropped. m_sectionGiven runs parallel to m_sections and tells
    // an empty section from a written one.
    const QStringList sections = pattern.split(QLatin1Char(';')).mid(0, 3);
    for (const QString &text : sections) {
        m_sections.append(parse(text));
        m_sectionGiven.append(!text.isEmpty());
    }
}

bool NumberPattern::isEmpty() const
{
    return m_sections.isEmpty();
}

QString NumberPattern::pattern() const
{
    return m_pattern;
}

QString NumberPattern::format(double value, const QLocale &locale) const
{
    if (!std::isfinite(value))
        return {};
    if (isEmpty()) {
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        return plain.toString(value, 'f', QLocale::FloatingPointShortest);
    }
    const Section &positive = m_sections.first();
    // One decimal conversion serves every section: the digits are those of the magnitude.
    const DecimalNumber number = DecimalNumber::fromDouble(value);
    const std::string rounded = number.scaledDigits(positive.maximumDecimals);
    // The sign is judged after rounding, so -0.0004 shown with three decimals is a plain zero.
    if (rounded.find_first_not_of('0') == std::string::npos) {
        const Section &zero = m_sections.size() > 2 && m_sectionGiven.at(2) ? m_sections.at(2)
                                                                             : positive;
        // An empty DecimalNumber is zero, so this gives as many zeros as the chosen section has
        // decimals.
        return formatSection(zero, DecimalNumber().scaledDigits(zero.maximumDecimals), locale);
    }
    if (value < 0) {
        // A negative section brings its own sign as literal text, so none is added here. It rounds
        // again from the full digits, since its number of decimals may differ from the first
        // section's.
        if (m_sections.size() > 1 && m_sectionGiven.at(1)) {
            const Section &negative = m_sections.at(1);
            return formatSection(negative, number.scaledDigits(negative.maximumDecimals),
                                 locale);
        }
        return QLatin1Char('-') + formatSection(positive, rounded, locale);
    }
    return formatSection(positive, rounded, locale);
}

double NumberPattern::shownValue(double value) const
{
    if (isEmpty() || !std::isfinite(value))
        return value;
    // The sign is judged after rounding, as in format(): -0.004 under two decimals comes out as 0
    // and stays with the first section.
    const double positive = DecimalNumber::rounded(value, m_sections.first().maximumDecimals);
    if (positive >= 0 || m_sections.size() < 2 || !m_sectionGiven.at(1))
        return positive;
    return DecimalNumber::rounded(value, m_sections.at(1).maximumDecimals);
}

NumberPattern::Section NumberPattern::parse(const QString &text)
{
    Section section;
    // Literal text goes to the prefix until the first placeholder and to the suffix after it.
    bool seenPlaceholder = false;
    bool inDecimals = false;
    QChar quote;
    for (const QChar c : text) {
        // Inside quotes each character is literal, even '0' or '#', until the same quote mark
        // comes again.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenPlaceholder ? section.suffix : section.prefix).append(c);
            continue;
        }
        switch (c.unicode()) {
        case '"':
        case '\'':
            quote = c;
            break;
        case '0':
            seenPlaceholder = true;
            // A required decimal makes those before it required too: ".#0" needs two decimals,
            // while ".0#" needs one and allows two.
            if (inDecimals)
                section.minimumDecimals = ++section.maximumDecimals;
            else
                ++section.integerDigits;
            break;
        case '#':
            seenPlaceholder = true;
            if (inDecimals)
                ++section.maximumDecimals;
            break;
        case ',':
            seenPlaceholder = true;
            if (!inDecimals)
                section.grouped = true;
            break;
        case '.':
            seenPlaceholder = true;
            inDecimals = true;
            break;
        default:
            (seenPlaceholder ? section.suffix : section.prefix).append(c);
        }
    }
    return section;
}

QString NumberPattern::formatSection(const Section &section, const std::string &scaled,
                                     const QLocale &locale)
{
    // Splits the digits into integer and fraction. Under "#,0.0#" the number 1234.5 arrives as
    // "123450": the point is at 4, the last zero is optional and dropped, and an English locale
    // shows "1,234.5".
    const std::size_t point = scaled.size() - std::size_t(section.maximumDecimals);
    std::size_t first = scaled.find_first_not_of('0');
    first = first == std::string::npos ? point : std::min(first, point);
    std::size_t last = scaled.size();
    while (last > point + std::size_t(section.minimumDecimals) && scaled[last - 1] == '0')
        --last;

    QString integer = QString::fromLatin1(scaled.data() + first, qsizetype(point - first));
    // Brings back the zeros the pattern requires: 0.5 is "0.50" under "0.00" but ".50" under
    // "#.00".
    if (integer.size() < section.integerDigits)
        integer.prepend(QString(section.integerDigits - integer.size(), QLatin1Char('0')));
    if (section.grouped && integer.size() > 3) {
        const QString separator = locale.groupSeparator();
        // Going from right to left keeps the positions still to come unchanged by each insertion.
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, separator);
    }
    QString text = section.prefix + integer;
    // With no decimals left the decimal point is left out as well.
    if (last > point)
        text += locale.decimalPoint()
                + QLatin1String(scaled.data() + point, qsizetype(last - point));
    return text + section.suffix;
}
