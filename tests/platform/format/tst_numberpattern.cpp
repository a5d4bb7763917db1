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
    void fieldValues_data();
    void fieldValues();
};

namespace {
const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
const QLocale plain = QLocale::c();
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
    QTest::newRow("C weight negative rounding to zero") << plain << weight << -0.0004 << "0.000";
    QTest::newRow("C money negative") << plain << money << -29751356.52 << "-29,751,356.52";
    QTest::newRow("pt_BR count") << brazil << count << 1234567.0 << "1.234.567";
    QTest::newRow("pt_BR count negative") << brazil << count << -1000.0 << "-1.000";
    QTest::newRow("pt_BR weight negative") << brazil << weight << -1234.5 << "-1.234,500";
    QTest::newRow("pt_BR money") << brazil << money << 29751356.52 << "29.751.356,52";
    QTest::newRow("pt_BR rounding reaches a thousand") << brazil << money << 999.999
                                                       << "1.000,00";
    QTest::newRow("one section, negative") << brazil << "#,0.0" << -1234.56 << "-1.234,6";
    QTest::newRow("zero section") << brazil << "#,0.00;(#,0.00);nada" << 0.0 << "nada";
    QTest::newRow("bracketed negative section") << brazil << "#,0.00;(#,0.00);nada" << -5.0
                                                << "(5,00)";
    QTest::newRow("literal prefix") << plain << "Total:,0" << 1234.0 << "Total:1,234";
    QTest::newRow("quoted suffix") << brazil << "#,0.0' kg'" << 12.34 << "12,3 kg";
    QTest::newRow("optional decimals kept") << plain << "#,##0.0#" << 1.234 << "1.23";
    QTest::newRow("optional decimals dropped") << plain << "#,##0.0#" << 1.0 << "1.0";
    QTest::newRow("no grouping") << brazil << "0.000" << 1234.5 << "1234,500";
    QTest::newRow("no required integer digit") << plain << "#.##" << 0.5 << ".5";
    QTest::newRow("empty pattern") << brazil << "" << 1234.5 << "1234,5";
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
    QTest::newRow("date-time at midnight") << QVariant(QDateTime(QDate(2026, 1, 5), QTime(0, 0)))
                                           << "" << "05/01/2026";
    QTest::newRow("date-time with a time")
        << QVariant(QDateTime(QDate(2026, 1, 5), QTime(13, 45))) << "" << "05/01/2026 13:45:00";
    QTest::newRow("text") << QVariant(QStringLiteral("BOVINOS")) << count << "BOVINOS";
    QTest::newRow("null") << QVariant() << count << "";
}

void tst_NumberPattern::fieldValues()
{
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);

    const ValueFormatter formatter(brazil, QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(formatter.format(value, NumberPattern(pattern)), expected);
}

QTEST_GUILESS_MAIN(tst_NumberPattern)
#include "tst_numberpattern.moc"
