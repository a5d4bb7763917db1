// The library's date format taken from the locale in use.
#include "DateFormat.h"

#include <QLocale>
#include <QtTest>

// Each row names a locale, the pattern it should give, and 5 January 2026 written with that
// pattern. Day 5 and month 1 differ, so a swapped order shows in the text. Both are single digits,
// so a pattern without padding would write "5/1/2026" and fail.
class DateFormatTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromLocale_data();
    void fromLocale();
};

void DateFormatTest::fromLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("written"); // 5 January 2026
    QTest::newRow("Brazil") << "pt_BR" << "dd/MM/yyyy" << "05/01/2026";
    QTest::newRow("United States: month first") << "en_US" << "MM/dd/yyyy" << "01/05/2026";
    QTest::newRow("Germany: dots") << "de_DE" << "dd.MM.yyyy" << "05.01.2026";
    QTest::newRow("Sweden: year first") << "sv_SE" << "yyyy-MM-dd" << "2026-01-05";
}

void DateFormatTest::fromLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, format);
    QFETCH(QString, written);
    QCOMPARE(DateFormat::fromLocale(QLocale(locale)), format);
    QCOMPARE(QDate(2026, 1, 5).toString(DateFormat::fromLocale(QLocale(locale))), written);
}

// No application object is created, because QLocale and QDate work without one.
QTEST_APPLESS_MAIN(DateFormatTest)
#include "tst_dateformat.moc"
