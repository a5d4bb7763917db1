#include "NumberPattern.h"

#include "DecimalNumber.h"

#include <QLocale>

#include <cmath>

NumberPattern::NumberPattern(const QString &pattern)
    : m_pattern(pattern)
{
    if (pattern.isEmpty())
        return;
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
    // The sign is judged after rounding, so -0.0004 shown with three decimals is a plain zero.
    const std::string rounded = DecimalNumber::fromDouble(value).scaledDigits(
        positive.maximumDecimals);
    if (rounded.find_first_not_of('0') == std::string::npos) {
        if (m_sections.size() > 2 && m_sectionGiven.at(2))
            return formatSection(m_sections.at(2), 0.0, locale);
        return formatSection(positive, 0.0, locale);
    }
    if (value < 0) {
        if (m_sections.size() > 1 && m_sectionGiven.at(1))
            return formatSection(m_sections.at(1), -value, locale);
        return QLatin1Char('-') + formatSection(positive, -value, locale);
    }
    return formatSection(positive, value, locale);
}

double NumberPattern::shownValue(double value) const
{
    if (isEmpty() || !std::isfinite(value))
        return value;
    const double positive = DecimalNumber::rounded(value, m_sections.first().maximumDecimals);
    if (positive >= 0 || m_sections.size() < 2 || !m_sectionGiven.at(1))
        return positive;
    return DecimalNumber::rounded(value, m_sections.at(1).maximumDecimals);
}

NumberPattern::Section NumberPattern::parse(const QString &text)
{
    Section section;
    bool seenPlaceholder = false;
    bool inDecimals = false;
    QChar quote;
    for (const QChar c : text) {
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

QString NumberPattern::formatSection(const Section &section, double magnitude,
                                     const QLocale &locale)
{
    const QString digits = DecimalNumber::fromDouble(magnitude).fixed(section.maximumDecimals);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString integer = point < 0 ? digits : digits.left(point);
    QString decimals = point < 0 ? QString() : digits.mid(point + 1);

    while (integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    if (integer.size() < section.integerDigits)
        integer.prepend(QString(section.integerDigits - integer.size(), QLatin1Char('0')));
    if (section.grouped) {
        const QString separator = locale.groupSeparator();
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, separator);
    }
    while (decimals.size() > section.minimumDecimals && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);

    QString text = section.prefix + integer;
    if (!decimals.isEmpty())
        text += locale.decimalPoint() + decimals;
    return text + section.suffix;
}
