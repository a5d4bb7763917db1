/*
 * Checks how numbers and field values become text under a pattern and a locale. A pattern holds up
 * to three sections split by semicolons, for positive, negative and zero values, and the locale
 * supplies the separators. The plain formatting rows go straight through NumberPattern, the
 * rounding rows also compare the number that stands behind the text, and the field rows pass a
 * QVariant through ValueFormatter, which decides whether the pattern applies at all. The shared
 * locales and patterns are constants, so rows can run in any order.
 */
#include "NumberPattern.h"
#include "ValueFormatter.h"

#include <QDateTime>
#include <QTest>

#include <limits>

class tst_NumberPattern : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void format_data();
    void format();
    void halves_data();
    void halves();
    void fieldValues_data();
    void fieldValues();
};

namespace {
// Groups with dots and marks decimals with a comma, the reverse of the C locale, so a separator
// fixed in the code would fail one set of rows.
const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
// QLocale's C locale leaves out group separators in its own number output, so the commas expected
// below come from the pattern.
const QLocale plain = QLocale::c();
// The second section spells out its own minus sign; the number goes into it without one, or the
// sign would be doubled.
const QString count = QStringLiteral("#,0;-#,0");
const QString weight = QStringLiteral("#,0.000;-#,0.000");
const QString money = QStringLiteral("#,0.00;-#,0.00");
}

void tst_NumberPattern::format_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("C count thousands") << plain << count << 1234567.0 << "1,234,567";
    QTest::newRow("C count negative") << plain << count << -1234567.0 << "-1,234,567";
    QTest::newRow("C count rounds") << plain << count << 1234.6 << "1,235";
    QTest::newRow("C count zero") << plain << count << 0.0 << "0";
    QTest::newRow("C count under a thousand") << plain << count << 999.0 << "999";
    QTest::newRow("C weight") << plain << weight << 4241538.248 << "4,241,538.248";
    QTest::newRow("C weight negative fraction") << plain << weight << -0.5 << "-0.500";
    // At three places -0.0004 becomes zero, and the sign must go with it: the section is chosen by
    // the rounded value, not by the raw one.
    QTest::newRow("C weight negative rounding to zero") << plain << weight << -0.0004 << "0.000";
    QTest::newRow("C money negative") << plain << money << -29751356.52 << "-29,751,356.52";
    QTest::newRow("pt_BR count") << brazil << count << 1234567.0 << "1.234.567";
    QTest::newRow("pt_BR count negative") << brazil << count << -1000.0 << "-1.000";
    QTest::newRow("pt_BR weight negative") << brazil << weight << -1234.5 << "-1.234,500";
    QTest::newRow("pt_BR money") << brazil << money << 29751356.52 << "29.751.356,52";
    // Rounding comes before grouping: 999.999 at two places is 1000.00, which needs a separator
    // the unrounded figure does not.
    QTest::newRow("pt_BR rounding reaches a thousand") << brazil << money << 999.999
                                                       << "1.000,00";
    // With no negative section the first one serves both signs and a minus is put in front.
    QTest::newRow("one section, negative") << brazil << "#,0.0" << -1234.56 << "-1.234,6";
    // The third section is used whole, and here it is text without digit places, so no number
    // appears.
    QTest::newRow("zero section") << brazil << "#,0.00;(#,0.00);nada" << 0.0 << "nada";
    QTest::newRow("bracketed negative section") << brazil << "#,0.00;(#,0.00);nada" << -5.0
                                                << "(5,00)";
    // Characters that are not pattern signs are copied, and a comma before the digit places is
    // enough to ask for grouping.
    QTest::newRow("literal prefix") << plain << "Total:,0" << 1234.0 << "Total:1,234";
    QTest::newRow("quoted suffix") << brazil << "#,0.0' kg'" << 12.34 << "12,3 kg";
    // A # after the point shows a digit only if it is there: 1.234 gives 1.23, while 1.0 stops at
    // the required 1.0.
    QTest::newRow("optional decimals kept") << plain << "#,##0.0#" << 1.234 << "1.23";
    QTest::newRow("optional decimals dropped") << plain << "#,##0.0#" << 1.0 << "1.0";
    QTest::newRow("no grouping") << brazil << "0.000" << 1234.5 << "1234,500";
    // The # before the point drops a lone zero, so 0.5 starts with the point.
    QTest::newRow("no required integer digit") << plain << "#.##" << 0.5 << ".5";
    // An empty pattern falls back to the locale's decimal mark, without grouping or fixed places.
    QTest::newRow("empty pattern") << brazil << "" << 1234.5 << "1234,5";
    // Infinity and NaN have no digits to lay out and give empty text.
    QTest::newRow("infinite") << plain << weight << std::numeric_limits<double>::infinity()
                              << "";
    QTest::newRow("undefined") << plain << weight << std::numeric_limits<double>::quiet_NaN()
                               << "";
}

void tst_NumberPattern::format()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, expected);

    QCOMPARE(NumberPattern(pattern).format(value, locale), expected);
}

// Figures that lie exactly on a half as decimals, whatever binary fraction holds them: each rounds
// away from zero, as the plant's database, holding exact decimals, rounds it.
void tst_NumberPattern::halves_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<double>("shown");

    // 94.654 / 4 is 23.6635, a half at the third place, so it goes up to 23.664.
    QTest::newRow("mean of 94,654 kg in 4 boxes") << weight << 94.654 / 4 << "23,664" << 23.664;
    QTest::newRow("cost 21,075") << money << 21.075 << "21,08" << 21.08;
    // The double nearest 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00. The half has to be judged on the decimal digits.
    QTest::newRow("1,005") << money << 1.005 << "1,01" << 1.01;
    QTest::newRow("0,285") << money << 0.285 << "0,29" << 0.29;
    QTest::newRow("2,675") << money << 2.675 << "2,68" << 2.68;
    QTest::newRow("1,45 to one place") << "#,0.0" << 1.45 << "1,5" << 1.5;
    QTest::newRow("even half up") << count << 2.5 << "3" << 3.0;
    QTest::newRow("odd half up") << count << 3.5 << "4" << 4.0;
    // The carry runs through every nine and adds an integer digit: 9.9995 becomes 10.000.
    QTest::newRow("carry through nines") << weight << 9.9995 << "10,000" << 10.0;
    QTest::newRow("smallest half") << weight << 0.0005 << "0,001" << 0.001;
    QTest::newRow("negative mean") << weight << -94.654 / 4 << "-23,664" << -23.664;
    QTest::newRow("negative cost") << money << -21.075 << "-21,08" << -21.08;
    QTest::newRow("negative even half") << count << -2.5 << "-3" << -3.0;
    QTest::newRow("negative smallest half") << weight << -0.0005 << "-0,001" << -0.001;
    QTest::newRow("negative under the half is zero") << weight << -0.0004999 << "0,000" << 0.0;
    // The negative section has one decimal place against two in the first. -1.25 must be rounded
    // to the places of the section that prints it, giving -1.3.
    QTest::newRow("negative section's own places")
        << "#,0.00;(#,0.0)" << -1.25 << "(1,3)" << -1.3;
    // About 2e-16 below 1.1895. A tolerance wide enough to catch halves by nearness would wrongly
    // lift this to 1.190.
    QTest::newRow("just under a half stays under")
        << weight << 1.1894999999999998 << "1,189" << 1.189;
    QTest::newRow("just over a half") << weight << 1.1895 << "1,190" << 1.19;
    QTest::newRow("large half") << weight << 1234567.8905 << "1.234.567,891" << 1234567.891;
    QTest::newRow("large negative half")
        << weight << -123456789012.3455 << "-123.456.789.012,346" << -123456789012.346;
    // Doubles near 10^15 still hold eighths, so the .5 is exact here and must round up.
    QTest::newRow("half of a unit at 10^15")
        << count << 1000000000000000.5 << "1.000.000.000.000.001" << 1000000000000001.0;
    // 1e20 is past the range of a 64-bit integer, so rounding by way of a scaled integer would
    // overflow. The value has no fraction to round and comes back unchanged.
    QTest::newRow("beyond the digits a double holds")
        << money << 1e20 << "100.000.000.000.000.000.000,00" << 1e20;
}

// QCOMPARE accepts doubles within about one part in 10^12, which is loose for the largest rows, so
// the text comparisons carry the exact check. Formatting the shown value again must not round a
// second time.
void tst_NumberPattern::halves()
{
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QFETCH(double, shown);

    const NumberPattern parsed(pattern);
    QCOMPARE(parsed.format(value, brazil), expected);
    QCOMPARE(parsed.shownValue(value), shown);
    // What is stored for a spreadsheet reads back as the same text.
    QCOMPARE(parsed.format(parsed.shownValue(value), brazil), expected);
}

void tst_NumberPattern::fieldValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    QTest::newRow("integer as delivered") << QVariant(12345) << "" << "12345";
    QTest::newRow("integer with a pattern") << QVariant(12345) << count << "12.345";
    QTest::newRow("double as delivered") << QVariant(1234.5) << "" << "1234,5";
    QTest::newRow("double with a pattern") << QVariant(1234.5) << weight << "1.234,500";
    QTest::newRow("date") << QVariant(QDate(2026, 1, 5)) << "" << "05/01/2026";
    // A time of exactly 00:00 is taken as a plain date, so only the date is written.
    QTest::newRow("date-time at midnight") << QVariant(QDateTime(QDate(2026, 1, 5), QTime(0, 0)))
                                           << "" << "05/01/2026";
    QTest::newRow("date-time with a time")
        << QVariant(QDateTime(QDate(2026, 1, 5), QTime(13, 45))) << "" << "05/01/2026 13:45:00";
    // The pattern concerns numbers only; text passes through it untouched.
    QTest::newRow("text") << QVariant(QStringLiteral("BOVINOS")) << count << "BOVINOS";
    // A null field prints as nothing, not as the 0 the pattern would give for zero.
    QTest::newRow("null") << QVariant() << count << "";
}

void tst_NumberPattern::fieldValues()
{
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);

    // Dates use the format handed in here, while numbers take their separators from the locale.
    const ValueFormatter formatter(brazil, QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(formatter.format(value, NumberPattern(pattern)), expected);
}

QTEST_GUILESS_MAIN(tst_NumberPattern)
#include "tst_numberpattern.moc"
