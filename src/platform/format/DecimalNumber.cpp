/*
 * Rounds numbers by working on their decimal digits as text. The three from… functions fill the
 * digits and the point, scaledDigits() rounds them, fixed() adds the decimal point and the sign,
 * and rounded() reads that text back into a double. Zero has no digits at all.
 */
#include "DecimalNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The first `kept` digits (zeros added where there are fewer), the rest rounded half away from
// zero; a carry out of the first digit makes the result one digit longer.
std::string roundedDigits(const std::string &digits, int kept)
{
    std::string scaled;
    if (kept > 0) {
        scaled = digits.substr(0, std::size_t(std::min<long>(kept, long(digits.size()))));
        scaled.resize(std::size_t(kept), '0');
    }
    // With `kept` at 0 the first digit alone decides: 0.6 without decimals becomes "1" through the
    // carry below. A negative `kept` means the value is under a tenth of the last place, so it
    // rounds to nothing.
    if (kept >= 0 && std::size_t(kept) < digits.size() && digits[std::size_t(kept)] >= '5') {
        int i = int(scaled.size()) - 1;
        // Nines turn to zeros as the carry moves left: "996" with two digits kept goes from "99"
        // to "00" and then "100".
        while (i >= 0 && scaled[std::size_t(i)] == '9')
            scaled[std::size_t(i--)] = '0';
        if (i >= 0)
            ++scaled[std::size_t(i)];
        else
            scaled.insert(scaled.begin(), '1');
    }
    return scaled;
}

// The mantissa's digits and the exponent of to_chars' shortest scientific form.
template<typename Float>
void readScientific(Float magnitude, std::string *digits, int *point)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific);
    const char *e = std::find(buffer, result.ptr, 'e');
    digits->reserve(std::size_t(e - buffer));
    for (const char *c = buffer; c != e; ++c) {
        if (*c != '.')
            *digits += *c;
    }
    // The exponent's sign is written always; from_chars takes no '+'.
    const char *exponent = e + 1 + (e[1] == '+' ? 1 : 0);
    std::from_chars(exponent, result.ptr, *point);
    // Scientific form has one digit before the point and this form has none: 2.36635e+01 becomes
    // 0.236635 with point 2.
    ++*point;
}

} // namespace

DecimalNumber DecimalNumber::fromDouble(double value)
{
    DecimalNumber number;
    number.m_negative = value < 0;
    if (value != 0 && std::isfinite(value))
        readScientific(std::fabs(value), &number.m_digits, &number.m_point);
    return number;
}

DecimalNumber DecimalNumber::fromLongDouble(long double value, int significant)
{
    DecimalNumber number;
    number.m_negative = value < 0;
    if (value == 0 || !std::isfinite(value))
        return number;
    readScientific(std::fabs(value), &number.m_digits, &number.m_point);
    if (number.m_digits.size() > std::size_t(significant)) {
        number.m_digits = roundedDigits(number.m_digits, significant);
        // A carry made one digit too many: 9.996 cut to three digits gives "1000", which becomes
        // "100" with the point moved from 1 to 2, that is 10.0.
        if (number.m_digits.size() > std::size_t(significant)) {
            number.m_digits.pop_back();
            ++number.m_point;
        }
    }
    return number;
}

DecimalNumber DecimalNumber::fromText(const QString &text, QChar decimal)
{
    DecimalNumber number;
    bool separator = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            // Leading zeros are not stored, but those after the separator move the point: "0,05"
            // gives the digit 5 with point -1.
            if (c == u'0' && number.m_digits.empty()) {
                if (separator)
                    --number.m_point;
                continue;
            }
            number.m_digits += char(c.unicode());
            if (!separator)
                ++number.m_point;
        } else if (c == decimal) {
            separator = true;
        } else if (c == u'-') {
            number.m_negative = true;
        }
    }
    return number;
}

double DecimalNumber::rounded(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const std::string text = fromDouble(value).fixed(decimals).toStdString();
    double out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

std::string DecimalNumber::scaledDigits(int decimals) const
{
    // 23.6635 has point 2, so three decimals keep five digits: "23663", rounded up to "23664".
    std::string scaled = roundedDigits(m_digits, m_point + decimals);
    // Zeros in front guarantee a digit before the fraction: 0.05 with two decimals is "5", then
    // "005".
    if (scaled.size() < std::size_t(decimals) + 1)
        scaled.insert(0, std::size_t(decimals) + 1 - scaled.size(), '0');
    return scaled;
}

QString DecimalNumber::fixed(int decimals) const
{
    const std::string digits = scaledDigits(decimals);
    const std::size_t integerDigits = digits.size() - std::size_t(decimals);
    QString text = QString::fromLatin1(digits.substr(0, integerDigits));
    if (decimals > 0)
        text += QLatin1Char('.') + QString::fromLatin1(digits.substr(integerDigits));
    // Judged on the rounded digits, so -0.0004 with three decimals is "0.000".
    if (m_negative && digits.find_first_not_of('0') != std::string::npos)
        text.prepend(QLatin1Char('-'));
    return text;
}
