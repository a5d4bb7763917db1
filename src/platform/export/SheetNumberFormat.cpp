#include "SheetNumberFormat.h"

#include "NumberPattern.h"

namespace {

// Literal text: quoted, since in a format code most letters and signs mean something.
QString literal(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString code;
    QString run;
    const auto flush = [&] {
        if (!run.isEmpty())
            code += QLatin1Char('"') + run + QLatin1Char('"');
        run.clear();
    };
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            flush();
            code += QStringLiteral("\\\"");
        } else {
            run += c;
        }
    }
    flush();
    return code;
}

QString section(const NumberPattern::Section &section)
{
    // A comma after the last digit would scale by a thousand, so grouping is written as a
    // comma three places from the end of the integer digits.
    const int required = section.integerDigits;
    QString integer;
    if (section.grouped) {
        const int places = std::max(required, 4);
        integer = QString(places - required, QLatin1Char('#')) + QString(required, QLatin1Char('0'));
        integer.insert(places - 3, QLatin1Char(','));
    } else {
        integer = required > 0 ? QString(required, QLatin1Char('0')) : QStringLiteral("#");
    }
    QString code = literal(section.prefix) + integer;
    if (section.maximumDecimals > 0)
        code += QLatin1Char('.') + QString(section.minimumDecimals, QLatin1Char('0'))
            + QString(section.maximumDecimals - section.minimumDecimals, QLatin1Char('#'));
    return code + literal(section.suffix);
}

} // namespace

QString SheetNumberFormat::fromPattern(const QString &pattern)
{
    const NumberPattern parsed(pattern);
    if (parsed.isEmpty())
        return {};
    const QString positive = section(parsed.sections().first());
    const bool negativeGiven = parsed.isSectionGiven(1);
    const bool zeroGiven = parsed.isSectionGiven(2);
    if (!negativeGiven && !zeroGiven)
        return positive;
    // Sections not given fall back to the first, as on screen.
    const QString negative = negativeGiven ? section(parsed.sections().at(1))
                                           : QLatin1Char('-') + positive;
    const QString zero = zeroGiven ? section(parsed.sections().at(2)) : positive;
    return positive + QLatin1Char(';') + negative + QLatin1Char(';') + zero;
}

QString SheetNumberFormat::fromDateFormat(const QString &format, bool withTime)
{
    // Qt's months are capital M; the spreadsheet reads m as months beside days and years.
    QString code;
    for (const QChar c : format)
        code += c == QLatin1Char('M') ? QLatin1Char('m') : c;
    return withTime ? code + QStringLiteral(" hh:mm:ss") : code;
}
