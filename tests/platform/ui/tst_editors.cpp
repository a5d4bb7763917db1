// The date edit that may hold no date, the lookup combo over a list query, the radio group.
#include "DateEdit.h"
#include "Database.h"
#include "LookupCombo.h"
#include "Query.h"
#include "RadioGroup.h"
#include "TestPlant.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QtTest>

class EditorsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void typedDates_data();
    void typedDates();
    void calendarPicksADate();
    void lookupFollowsItsListQuery();
    void radioGroupReportsClicks();

private:
    std::unique_ptr<TestPlant> m_plant;
    std::unique_ptr<Database> m_database;
};

void EditorsTest::initTestCase()
{
    m_plant = std::make_unique<TestPlant>(TestPlant::EmptySchema);
    m_database = std::make_unique<Database>();
    m_database->setAliasName(QStringLiteral("Data_Base"));
    m_database->setHandle(&m_plant->connection());
}

void EditorsTest::typedDates_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("date");
    QTest::newRow("a whole date") << "15122026" << QDate(2026, 12, 15);
    QTest::newRow("an impossible date") << "31022026" << QDate();
    QTest::newRow("half a date") << "1512" << QDate();
    QTest::newRow("letters are refused") << "ab15122026" << QDate(2026, 12, 15);
}

void EditorsTest::typedDates()
{
    QFETCH(QString, keys);
    QFETCH(QDate, date);
    DateEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    edit.setDate(QDate(2000, 1, 1));
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QVERIFY(edit.date().isNull());
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, keys);
    QCOMPARE(edit.date(), date);
}

void EditorsTest::calendarPicksADate()
{
    DateEdit edit;
    edit.setDate(QDate(2026, 3, 8));
    edit.show();
    QSignalSpy changed(&edit, &DateEdit::dateChanged);
    edit.showCalendar();
    auto *calendar = edit.findChild<QCalendarWidget *>(QStringLiteral("Calendar"));
    QVERIFY(calendar && calendar->isVisible());
    // The next day with the arrow key, taken with Enter, as a user picks it.
    auto *days = calendar->findChild<QAbstractItemView *>();
    QVERIFY(days);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    QCOMPARE(edit.date(), QDate(2026, 3, 9));
    QVERIFY(!calendar->isVisible());
    QVERIFY(!changed.isEmpty());
}

void EditorsTest::lookupFollowsItsListQuery()
{
    Query list;
    list.setSql({QStringLiteral("SELECT 0 CODIGO, '< Todas >' NOME FROM dual UNION ALL"),
                 QStringLiteral("SELECT 7, 'Sete' FROM dual UNION ALL SELECT 9, 'Nove' FROM dual"),
                 QStringLiteral("ORDER BY 1")});
    LookupCombo combo;
    combo.setListSource(&list, QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    list.open();
    QCOMPARE(combo.count(), 3);
    combo.setKeyValue(9);
    QCOMPARE(combo.currentText(), QStringLiteral("Nove"));
    QCOMPARE(list.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Nove"));
    QSignalSpy closeUp(&combo, &LookupCombo::closeUp);
    combo.show();
    // The list opened with a click, the item before "Nove" taken with the keys.
    QTest::mouseClick(&combo, Qt::LeftButton);
    QVERIFY(combo.view()->isVisible());
    QTest::keyClick(combo.view(), Qt::Key_Up);
    QTest::keyClick(combo.view(), Qt::Key_Return);
    QCOMPARE(closeUp.count(), 1);
    QCOMPARE(combo.keyValue().toDouble(), 7.0);
    QCOMPARE(list.fieldByName(QStringLiteral("CODIGO")).asFloat(), 7.0);
    combo.setKeyValue(5);
    QVERIFY(combo.keyValue().isNull());
    QCOMPARE(list.fieldByName(QStringLiteral("CODIGO")).asFloat(), 7.0);
}

void EditorsTest::radioGroupReportsClicks()
{
    RadioGroup group({QStringLiteral("Analítico"), QStringLiteral("Sintético")}, 2);
    group.setItemIndex(1);
    QCOMPARE(group.itemIndex(), 1);
    QSignalSpy clicked(&group, &RadioGroup::clicked);
    group.show();
    QTest::mouseClick(group.findChild<QWidget *>(QStringLiteral("Item0")), Qt::LeftButton);
    QCOMPARE(group.itemIndex(), 0);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toInt(), 0);
}

QTEST_MAIN(EditorsTest)
#include "tst_editors.moc"
