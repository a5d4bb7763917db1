#pragma once

#include <QList>
#include <QString>

#include <string>

class QLocale;

// A display pattern of up to three sections, "positive;negative;zero", as in "#,0.00;-#,0.00".
// '0' is a required digit, '#' an optional one, ',' asks for thousands separators, '.' marks
// the decimals; anything else is literal text. The separators shown are the locale's. Numbers
// round from the shortest decimal that reads back as them, halves away from zero (DecimalNumber).
class NumberPattern final
{
public:
    NumberPattern() = default;
    explicit NumberPattern(const QString &pattern);

    bool isEmpty() const;
    QString pattern() const;
    // Infinite and undefined values print as nothing; an empty pattern shows the value as it
    // is, with the locale's decimal point and no thousands separators.
    QString format(double value, const QLocale &locale) const;
    // The value as format() shows it: rounded to the places of the section that shows it; as it
    // is under an empty pattern.
    double shownValue(double value) const;

    struct Section
    {
        QString prefix;
        QString suffix;
        bool grouped = false;
        int integerDigits = 0;
        int minimumDecimals = 0;
        int maximumDecimals = 0;
    };
    // The sections written in the pattern; one left empty ("#,0;;0") is not given, and
    // format() then falls back to the first.
    const QList<Section> &sections() const { return m_sections; }
    bool isSectionGiven(int index) const { return m_sectionGiven.value(index); }

private:
    static Section parse(const QString &text);
    // `scaled`: the magnitude's digits rounded to the section's decimals, the last of them the
    // fraction, as DecimalNumber::scaledDigits gives them.
    static QString formatSection(const Section &section, const std::string &scaled,
                                 const QLocale &locale);

    QString m_pattern;
    QList<Section> m_sections;
    QList<bool> m_sectionGiven;
};
