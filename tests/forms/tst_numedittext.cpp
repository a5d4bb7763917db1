// The numeric edit's text rules without the widget: its number forms and the parse.
#include "NumEditText.h"
#include "ValueCases.h"

#include <QtTest>

// Checks NumEditText on its own, with the locale passed in, so neither a widget nor the default
// locale plays a part. The forms turn a value into text, the parse turns text into a value, and
// the filter decides on a single key. The tables give two forms: fixed without thousands
// separators and display with them.
class NumEditTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void forms_data();
    void forms();
    void formsFollowTheLocale_data();
    void formsFollowTheLocale();
    void parse_data();
    void parse();
    void componentNameReadsAsZero();
    void filterRefusals_data();
    void filterRefusals();
};

namespace {

const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
const QLocale unitedStates(QLocale::English, QLocale::UnitedStates);

} // namespace

void NumEditTextTest::forms_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("display");
    QTest::newRow("1234.5, 2 places") << 1234.5L << 2 << "1234,50" << "1.234,50";
    QTest::newRow("0, 2 places") << 0.0L << 2 << "0,00" << "0,00";
    QTest::newRow("no places") << 1234567.0L << 0 << "1234567" << "1.234.567";
    // The literal lies halfway in decimal but not in binary, so rounding must go by the decimal
    // digits; plain binary rounding could give 2,67.
    QTest::newRow("rounded up") << 2.675L << 2 << "2,68" << "2,68";
    QTest::newRow("half away from zero, negative") << -2.675L << 2 << "-2,68" << "-2,68";
    // The sign is decided after rounding, so that no -0,00 appears.
    QTest::newRow("rounds to zero: no sign") << -0.004L << 2 << "0,00" << "0,00";
    // Rounding carries through all the digits to 1000, and the grouping must then count the new
    // digit.
    QTest::newRow("carry into a new digit") << 999.996L << 2 << "1000,00" << "1.000,00";
    QTest::newRow("negative thousands") << -1234567.891L << 1 << "-1234567,9" << "-1.234.567,9";
    // 0.1 isn't exact in binary; the places that the type can't hold are filled with zeros and not
    // with stray digits.
    QTest::newRow("beyond 20 digits: zeros") << 0.1L << 24 << "0,100000000000000000000000"
                                             << "0,100000000000000000000000";
    QTest::newRow("a decimal typed value") << 1.005L << 2 << "1,01" << "1,01";
    QTest::newRow("0.005: half rounds up") << 0.005L << 2 << "0,01" << "0,01";
    QTest::newRow("0.015: half rounds up") << 0.015L << 2 << "0,02" << "0,02";
    QTest::newRow("-0.005: half rounds away from zero") << -0.005L << 2 << "-0,01" << "-0,01";
    // Guards the other side: whatever makes 0.005 round up must not lift a value that is really
    // below the half.
    QTest::newRow("just below half") << 0.00499999999L << 2 << "0,00" << "0,00";
}

void NumEditTextTest::forms()
{
    QFETCH(long double, value);
    QFETCH(int, decimals);
    QFETCH(QString, fixed);
    QFETCH(QString, display);
    const NumEditText rules(brazil);
    QCOMPARE(rules.fixed(value, decimals), fixed);
    QCOMPARE(rules.display(value, decimals), display);
}

void NumEditTextTest::formsFollowTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("display");
    QTest::newRow("comma") << brazil << "-1234567,25" << "-1.234.567,25";
    QTest::newRow("full stop") << unitedStates << "-1234567.25" << "-1,234,567.25";
}

void NumEditTextTest::formsFollowTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, fixed);
    QFETCH(QString, display);
    const NumEditText rules(locale);
    QCOMPARE(rules.fixed(-1234567.25L, 2), fixed);
    QCOMPARE(rules.display(-1234567.25L, 2), display);
    // A quarter is exact in binary, so the grouped form can be read back and compared without a
    // tolerance.
    QCOMPARE(rules.parse(display), -1234567.25L);
}

void NumEditTextTest::parse_data()
{
    // Must come first, because it adds the columns that the rows below fill.
    addValueCases();
    QTest::newRow("negative") << "-12,50" << -12.5L;
    // Letters and blanks go and the rest closes up: 1, 2, comma and 5 read as 12,5.
    QTest::newRow("letters and blanks dropped") << " a1b 2,x5" << 12.5L;
    QTest::newRow("separator first") << ",5" << 0.5L;
}

void NumEditTextTest::parse()
{
    QFETCH(QString, text);
    QFETCH(long double, expected);
    QCOMPARE(NumEditText(brazil).parse(text), expected);
}

// A text equal to the component's name counts as no number, although dropping its letters would
// leave 1. The match is on the whole text: NumEdit12 is not the name, so its digits read as 12.
void NumEditTextTest::componentNameReadsAsZero()
{
    const NumEditText rules(brazil, QStringLiteral("NumEdit1"));
    QCOMPARE(rules.parse(QStringLiteral("NumEdit1")), 0.0L);
    QCOMPARE(rules.parse(QStringLiteral("NumEdit12")), 12.0L);
}

void NumEditTextTest::filterRefusals_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("refused");
    QTest::newRow("letter") << QChar(u'a') << "12" << 2 << 2 << true;
    // Control keys arrive as character codes. Backspace and the codes for copy, paste and cut
    // pass; others such as Enter, Escape and Ctrl+A are refused.
    QTest::newRow("Enter") << QChar(13) << "12" << 2 << 2 << true;
    QTest::newRow("Escape") << QChar(27) << "12" << 2 << 2 << true;
    QTest::newRow("blank") << QChar(u' ') << "12" << 2 << 2 << true;
    QTest::newRow("Ctrl+A") << QChar(1) << "12" << 2 << 2 << true;
    QTest::newRow("Backspace") << QChar(8) << "12" << 2 << 2 << false;
    QTest::newRow("Ctrl+C") << QChar(3) << "12" << 2 << 2 << false;
    QTest::newRow("Ctrl+V") << QChar(22) << "12" << 2 << 2 << false;
    QTest::newRow("Ctrl+X") << QChar(24) << "12" << 2 << 2 << false;
    // With the caret at 0 there is nothing to delete, so even Backspace is refused.
    QTest::newRow("Backspace before a minus") << QChar(8) << "-12" << 0 << 2 << true;
}

void NumEditTextTest::filterRefusals()
{
    QFETCH(QChar, key);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, decimals);
    QFETCH(bool, refused);
    NumEditText::Edit edit{text, caret, 0};
    // filterKey() takes the key by reference and clears it on refusal, so the comparison needs a
    // copy made beforehand.
    const QChar typed = key;
    QCOMPARE(NumEditText(brazil).filterKey(key, edit, decimals), refused);
    QCOMPARE(key, refused ? QChar() : typed);
    // The filter leaves the text alone for the keys it lets through here as well; carrying them
    // out is up to the caller.
    QCOMPARE(edit.text, text);
}

QTEST_APPLESS_MAIN(NumEditTextTest)
#include "tst_numedittext.moc"
