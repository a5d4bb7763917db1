// The date edit that may hold no date, the lookup combo over a list query, the radio group.
#include "DateEdit.h"
#include "Database.h"
#include "DateFormat.h"
#include "LookupCombo.h"
#include "Query.h"
#include "RadioGroup.h"
#include "TabWalk.h"
#include "TestPlant.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// Drives a date edit, a lookup combo and a radio group with simulated key and mouse events, then
// compares the values they hold with the texts they show. QtTest runs initTestCase first, which
// sets up the plant and database kept for the whole run; the widgets are built afresh inside the
// test functions. A function ending in _data fills a table, and its partner runs once per row,
// reading it with QFETCH by column name. A failed check returns from its function at once, so what
// must be undone is left to guards and destructors.
class EditorsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void typedDates_data();
    void typedDates();
    void calendarPicksADate_data();
    void calendarPicksADate();
    void typedInTheLibrarysFormat_data();
    void typedInTheLibrarysFormat();
    void lookupFollowsItsListQuery();
    void radioGroupReportsClicks();
    void radioGroupIsOneTabStopAtItsChoice();

private:
    // Declared before the database, which is handed the address of this object's connection;
    // members are destroyed in reverse order, so the connection outlives its user.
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

// The eight cases run twice, as keystrokes and as one paste, and both ways must end in the same
// date and text.
void EditorsTest::typedDates_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shown");
    for (const bool pasted : {false, true}) {
        // The return type is spelled out because a plain lambda would return QTestData by value,
        // and that class can't be copied.
        const auto row = [pasted](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", name, pasted ? "pasted" : "typed");
        };
        row("a whole date") << "15122026" << pasted << QDate(2026, 12, 15) << "15/12/2026";
        // The digits stay in view although no such day exists, so the text alone doesn't tell
        // whether there is a date.
        row("an impossible date") << "31022026" << pasted << QDate() << "31/02/2026";
        row("half a date") << "1512" << pasted << QDate() << "15/12/____";
        row("letters are refused") << "ab15122026" << pasted << QDate(2026, 12, 15)
                                   << "15/12/2026";
        // A separator after one digit completes that part with a zero: 1/ becomes 01/, and 11/2026
        // then fills the rest.
        row("a day of one digit") << "1/11/2026" << pasted << QDate(2026, 11, 1) << "01/11/2026";
        row("a month of one digit") << "15/3/2026" << pasted << QDate(2026, 3, 15)
                                    << "15/03/2026";
        row("both of one digit") << "1/2/2026" << pasted << QDate(2026, 2, 1) << "01/02/2026";
        // With no separator after it the 1 could still grow into 10 to 19, so it is not padded.
        row("one digit, not yet left") << "1" << pasted << QDate() << "1_/__/____";
    }
}

void EditorsTest::typedDates()
{
    QFETCH(QString, keys);
    QFETCH(bool, pasted);
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    DateEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    // A real date goes in first so that Delete has something to empty; the null check then proves
    // the starting point.
    edit.setDate(QDate(2000, 1, 1));
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QVERIFY(edit.date().isNull());
    edit.setCursorPosition(0);
    if (pasted) {
        QGuiApplication::clipboard()->setText(keys);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(&edit, keys);
    }
    QCOMPARE(edit.date(), date);
    QCOMPARE(edit.displayText(), shown);
}

// All four rows mean 5 January 2026. Month first is the telling one: 1/5/2026 read day first would
// be 1 May.
void EditorsTest::typedInTheLibrarysFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shown");
    QTest::newRow("day first") << "dd/MM/yyyy" << "5/1/2026" << QDate(2026, 1, 5) << "05/01/2026";
    QTest::newRow("month first") << "MM/dd/yyyy" << "1/5/2026" << QDate(2026, 1, 5)
                                 << "01/05/2026";
    QTest::newRow("dots") << "dd.MM.yyyy" << "5.1.2026" << QDate(2026, 1, 5) << "05.01.2026";
    QTest::newRow("year first") << "yyyy-MM-dd" << "20260105" << QDate(2026, 1, 5)
                                << "2026-01-05";
}

void EditorsTest::typedInTheLibrarysFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, keys);
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    const QString before = DateFormat::shortDate();
    // The format is static state, and a failed QCOMPARE leaves the function early; the guard puts
    // the old one back on either way out.
    const auto restore = qScopeGuard([before] { DateFormat::setShortDate(before); });
    // Set before the edit is built, so the edit starts out with the row's format.
    DateFormat::setShortDate(format);
    DateEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, keys);
    QCOMPARE(edit.date(), date);
    QCOMPARE(edit.displayText(), shown);
    edit.setDate(QDate(2026, 12, 31));
    QCOMPARE(edit.text(), QDate(2026, 12, 31).toString(format));
}

void EditorsTest::calendarPicksADate_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers();
}

void EditorsTest::calendarPicksADate()
{
    QWidget form;
    auto &edit = *new DateEdit(&form);
    auto *next = new DateEdit(&form);
    next->move(0, 30);
    edit.setDate(QDate(2026, 3, 8));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    edit.setFocus();
    // Both spies start after setDate and setFocus, so the counts cover the picking alone.
    QSignalSpy changed(&edit, &DateEdit::dateChanged);
    QSignalSpy exited(&edit, &DateEdit::exited);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QTest::keyClick(&edit, Qt::Key(key), modifiers);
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
    // Then on to the next control, the edit's exit run once, as typing and Tab would.
    QCOMPARE(exited.count(), 1);
    QVERIFY(next->hasFocus());
}

void EditorsTest::lookupFollowsItsListQuery()
{
    Query list;
    list.setSql({QStringLiteral("SELECT 0 CODIGO, '< Todas >' NOME FROM dual UNION ALL"),
                 QStringLiteral("SELECT 7, 'Sete' FROM dual UNION ALL SELECT 9, 'Nove' FROM dual"),
                 QStringLiteral("ORDER BY 1")});
    LookupCombo combo;
    // Connected while the query is still closed; the count of 3 after open() shows that opening
    // fills the combo.
    combo.setListSource(&list, QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    list.open();
    QCOMPARE(combo.count(), 3);
    // Choosing a key also moves the query to that row, which the NOME field proves.
    combo.setKeyValue(9);
    QCOMPARE(combo.currentText(), QStringLiteral("Nove"));
    QCOMPARE(list.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Nove"));
    QSignalSpy closeUp(&combo, &LookupCombo::closeUp);
    combo.show();
    // The list opened with a click, the item before "Nove" taken with the keys.
    QTest::mouseClick(&combo, Qt::LeftButton);
    QVERIFY(combo.view()->isVisible());
    // The keys are sorted 0, 7, 9, so one step up from 9 lands on 7.
    QTest::keyClick(combo.view(), Qt::Key_Up);
    QTest::keyClick(combo.view(), Qt::Key_Return);
    QCOMPARE(closeUp.count(), 1);
    QCOMPARE(combo.keyValue().toDouble(), 7.0);
    QCOMPARE(list.fieldByName(QStringLiteral("CODIGO")).asFloat(), 7.0);
    // No row has the key 5: the combo's value turns null, yet the query stays on the row of 7.
    combo.setKeyValue(5);
    QVERIFY(combo.keyValue().isNull());
    QCOMPARE(list.fieldByName(QStringLiteral("CODIGO")).asFloat(), 7.0);
}

void EditorsTest::radioGroupReportsClicks()
{
    RadioGroup group({QStringLiteral("Analítico"), QStringLiteral("Sintético")}, 2);
    group.setItemIndex(1);
    QCOMPARE(group.itemIndex(), 1);
    // Made after setItemIndex(1), so the one signal counted must come from the mouse.
    QSignalSpy clicked(&group, &RadioGroup::clicked);
    group.show();
    QTest::mouseClick(group.findChild<QWidget *>(QStringLiteral("Item0")), Qt::LeftButton);
    QCOMPARE(group.itemIndex(), 0);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toInt(), 0);
}

void EditorsTest::radioGroupIsOneTabStopAtItsChoice()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *before = new QLineEdit(&form);
    before->setObjectName(QStringLiteral("before"));
    auto *group = new RadioGroup({QStringLiteral("Um"), QStringLiteral("Dois"),
                                  QStringLiteral("Três")}, 3, &form);
    group->setObjectName(QStringLiteral("group"));
    auto *after = new QLineEdit(&form);
    after->setObjectName(QStringLiteral("after"));
    for (QWidget *widget : {static_cast<QWidget *>(before), static_cast<QWidget *>(group),
                            static_cast<QWidget *>(after)})
        layout->addWidget(widget);
    // The middle item is chosen, so a tab stop fixed at the first or the last item would show.
    group->setItemIndex(1);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    before->setFocus();
    // The walk starts and ends at the first edit, and Item1 stands for the whole group; Item0 and
    // Item2 are not stopped at.
    const QStringList round{QStringLiteral("before"), QStringLiteral("Item1"),
                            QStringLiteral("after"), QStringLiteral("before")};
    QCOMPARE(tabWalk(), round);
    QCOMPARE(tabWalk(true), QStringList(round.crbegin(), round.crend()));
    // The arrows choose another item, and Tab comes back to that one.
    group->findChild<QWidget *>(QStringLiteral("Item1"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(group->itemIndex(), 0);
    after->setFocus();
    // Coming back from behind, focus must land on Item0, the new choice, and not on the Item1 it
    // started with.
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(controlName(QApplication::focusWidget()), QStringLiteral("Item0"));
}

QTEST_MAIN(EditorsTest)
#include "tst_editors.moc"
