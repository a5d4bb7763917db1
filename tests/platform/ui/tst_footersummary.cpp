// Footer sums: the numbers of a column added up and written through the column's pattern,
// with the user's separators.
#include "FooterSummary.h"

#include <QtTest>

// Checks the footer's texts without a grid: lists of values are passed in directly, and the
// summary adds, counts or divides them and writes the result through a pattern. Commas and points
// in a pattern mark grouping and decimals, while the characters written come from the default
// locale. The test functions therefore set that locale before asking for a text, and cleanup()
// puts the C locale back after a row, since the default is shared by the process.
class FooterSummaryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void sumWrittenThroughPattern_data();
    void sumWrittenThroughPattern();
    void countWrittenThroughPattern_data();
    void countWrittenThroughPattern();
    void ratioOfTwoSums_data();
    void ratioOfTwoSums();
};

void FooterSummaryTest::sumWrittenThroughPattern_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");

    const QString weight = QStringLiteral("##,###,##0.000");
    // A null that still has the type double, as distinct from a zero.
    const QVariant null{QMetaType::fromType<double>()};
    // 1234.5 + 10.25 = 1244.75, filled up to three decimals.
    QTest::newRow("weights, Brazilian separators, a null skipped")
        << "pt_BR" << QVariantList{1234.5, 10.25, null} << weight << "1.244,750";
    QTest::newRow("weights, American separators")
        << "en_US" << QVariantList{1234.5, 10.25} << weight << "1,244.750";
    QTest::newRow("millions") << "pt_BR" << QVariantList{12345678.9, 1.0} << weight
                              << "12.345.679,900";
    QTest::newRow("below one keeps its zero") << "pt_BR" << QVariantList{0.25, 0.125} << weight
                                              << "0,375";
    QTest::newRow("negative total") << "pt_BR" << QVariantList{-2.5, 1.0} << weight << "-1,500";
    QTest::newRow("boxes") << "pt_BR" << QVariantList{3.0, 4.0, 5.0} << "0" << "12";
    QTest::newRow("boxes as integers") << "pt_BR" << QVariantList{3, 4, 5} << "0" << "12";
    // 1.4 + 1.4 = 2.8 gives 3; rounding first would give 1 + 1 = 2.
    QTest::newRow("no decimals rounds the total, not each value")
        << "pt_BR" << QVariantList{1.4, 1.4} << "0" << "3";
    QTest::newRow("order quantities") << "pt_BR" << QVariantList{1000.0, 0.5} << "#,0.000"
                                      << "1.000,500";
    // Values that cancel out make a real total of 0; the two rows below have nothing to add and
    // give an empty text.
    QTest::newRow("a zero total is shown") << "pt_BR" << QVariantList{1.0, -1.0} << "0" << "0";
    QTest::newRow("empty result") << "pt_BR" << QVariantList{} << weight << "";
    QTest::newRow("only nulls") << "pt_BR" << QVariantList{null, null} << "0" << "";
}

void FooterSummaryTest::sumWrittenThroughPattern()
{
    QFETCH(QString, locale);
    QFETCH(QVariantList, values);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    // The 3 is a column number that the summary hands back; it doesn't pick from the values.
    const FooterSummary summary(3, pattern);
    QCOMPARE(summary.column(), 3);
    QCOMPARE(summary.text(values), text);
}

void FooterSummaryTest::countWrittenThroughPattern_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("text");

    const QVariant null{QMetaType::fromType<double>()};
    // Equal values count separately, so this is 3 and not the 2 distinct ones.
    QTest::newRow("three companies") << "pt_BR" << QVariantList{1.0, 1.0, 2.0} << "Total:3";
    QTest::newRow("nulls are not counted, zeros are") << "pt_BR" << QVariantList{0.0, null, 5.0}
                                                      << "Total:2";
    QTest::newRow("texts are counted") << "pt_BR" << QVariantList{QStringLiteral("a")} << "Total:1";
    // Round brackets matter: QVariantList(1234, v) holds 1234 copies, while braces would make a
    // list of two values.
    QTest::newRow("thousands, Brazilian separators")
        << "pt_BR" << QVariantList(1234, QVariant(7.0)) << "Total:1.234";
    QTest::newRow("thousands, American separators")
        << "en_US" << QVariantList(1234, QVariant(7.0)) << "Total:1,234";
    // Unlike a sum, a count over no rows is still written.
    QTest::newRow("no rows") << "pt_BR" << QVariantList{} << "Total:0";
}

void FooterSummaryTest::countWrittenThroughPattern()
{
    QFETCH(QString, locale);
    QFETCH(QVariantList, values);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    // Text in front of the number is part of the pattern; its comma asks for grouping, so 1234
    // becomes 1.234 in Brazil.
    const FooterSummary summary(0, QStringLiteral("Total:,0"), FooterSummary::Kind::Count);
    QCOMPARE(summary.text(values), text);
}

void FooterSummaryTest::ratioOfTwoSums_data()
{
    QTest::addColumn<QVariantList>("numerators");
    QTest::addColumn<QVariantList>("denominators");
    QTest::addColumn<QString>("text");

    const QVariant null{QMetaType::fromType<double>()};
    // (150 + 55) / (220 + 80) = 68.333... %, not the mean of the rows' percentages.
    QTest::newRow("weighted, not averaged") << QVariantList{150.0, 55.0} << QVariantList{220.0, 80.0}
                                            << "68,33";
    // 15 / 20 = 75 %: the null adds nothing below, but its 5 stays above.
    QTest::newRow("a row without denominator still counts above")
        << QVariantList{10.0, 5.0} << QVariantList{20.0, null} << "75,00";
    // Nothing to divide by, whether null, zero or no rows, gives an empty text instead of an
    // infinity.
    QTest::newRow("no denominator") << QVariantList{10.0} << QVariantList{null} << "";
    QTest::newRow("zero denominator") << QVariantList{10.0} << QVariantList{0.0} << "";
    QTest::newRow("no rows") << QVariantList{} << QVariantList{} << "";
}

void FooterSummaryTest::ratioOfTwoSums()
{
    QFETCH(QVariantList, numerators);
    QFETCH(QVariantList, denominators);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(QStringLiteral("pt_BR")));
    // The 5 comes back as column(), and the 100 turns the quotient into a percentage: 205 / 300 ×
    // 100 = 68.33.
    const FooterSummary summary = FooterSummary::ratio(5, 1, 0, 100, QStringLiteral("#,0.00"));
    QCOMPARE(summary.column(), 5);
    QCOMPARE(summary.kind(), FooterSummary::Kind::Ratio);
    QCOMPARE(summary.ratioText(numerators, denominators), text);
}

QTEST_GUILESS_MAIN(FooterSummaryTest)
#include "tst_footersummary.moc"
