#pragma once

#include <QChar>
#include <QString>

#include <string>

// A number as decimal digits, 0.d1d2… × 10^point, so that it rounds as the decimal it stands for
// and not as the binary fraction nearest to it: 23.6635 is stored as 23.66349999…, yet is a half
// that rounds to 23.664, as the plant's database, holding exact decimals, rounds it.
class DecimalNumber final
{
public:
    DecimalNumber() = default;
    // The shortest decimal that reads back as `value`; zero for infinite and undefined values.
    static DecimalNumber fromDouble(double value);
    // The shortest decimal that reads back as `value`, cut to `significant` digits.
    static DecimalNumber fromLongDouble(long double value, int significant);
    // The number a text of digits, a decimal separator and a leading minus sign writes; other
    // characters (thousands separators) are passed over.
    static DecimalNumber fromText(const QString &text, QChar decimal);
    // `value` rounded to `decimals` places, halves away from zero: the double nearest to the
    // rounded decimal.
    static double rounded(double value, int decimals);

    bool isNegative() const { return m_negative; }
    // The magnitude rounded to `decimals` places, halves away from zero, as a digit string whose
    // last `decimals` digits are the fraction; at least decimals + 1 digits.
    std::string scaledDigits(int decimals) const;
    // Rounded to `decimals` places, with '.' for the decimal point and a minus sign unless the
    // rounded value is zero.
    QString fixed(int decimals) const;

private:
    std::string m_digits; // no leading zeros
    int m_point = 0;
    bool m_negative = false;
};
