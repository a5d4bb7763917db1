// Grouping a grid's rows by one value per row: group order, members, and the lines shown as
// groups expand and collapse.
#include "RowGrouping.h"

#include <QDateTime>
#include <QtTest>

using Groups = QList<QList<int>>;

namespace {

// Midnight of a day in one fixed month, so keys order by the day number alone and equal numbers
// give equal keys.
QVariant day(int d)
{
    return QDateTime(QDate(2026, 3, d), QTime(0, 0));
}

// A null that still carries the QDateTime type, unlike the untyped QVariant() used among the
// numbers below.
const QVariant noDate{QMetaType::fromType<QDateTime>()};

} // namespace

// Feeds build() one key per row and checks the result from both sides: which rows a group holds,
// and which line a group or row takes as groups open and close. Rows are named by their index in
// the key list, groups by their place in key order.
class RowGroupingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupsInValueOrderRowsInQueryOrder_data();
    void groupsInValueOrderRowsInQueryOrder();
    void linesFollowExpansion();
    void expansionSurvivesRebuildByValue();
};

void RowGroupingTest::groupsInValueOrderRowsInQueryOrder_data()
{
    QTest::addColumn<QVariantList>("keys");
    QTest::addColumn<QVariantList>("groupKeys");
    QTest::addColumn<Groups>("groups");

    QTest::newRow("dates out of order")
        << QVariantList{day(2), day(1), day(2), day(1), day(3)}
        << QVariantList{day(1), day(2), day(3)} << Groups{{1, 3}, {0, 2}, {4}};
    QTest::newRow("null dates form the first group")
        << QVariantList{day(1), noDate, day(1), noDate} << QVariantList{noDate, day(1)}
        << Groups{{1, 3}, {0, 2}};
    // The whole date and time is the key: row 1 at midnight comes before row 0 at 10:00, so the
    // groups are {1} and {0}.
    QTest::newRow("same day at other times are other groups")
        << QVariantList{QDateTime(QDate(2026, 3, 1), QTime(10, 0)), day(1)}
        << QVariantList{day(1), QDateTime(QDate(2026, 3, 1), QTime(10, 0))} << Groups{{1}, {0}};
    // As text "10" would come before "2". The double 10.0 and the int 10 are equal by value, so
    // rows 0 and 2 share a group.
    QTest::newRow("numbers by value, not by text")
        << QVariantList{10.0, 2.0, 10} << QVariantList{2.0, 10.0} << Groups{{1}, {0, 2}};
    QTest::newRow("null numbers form the first group")
        << QVariantList{3.0, QVariant(), -1.5, QVariant(), 3}
        << QVariantList{QVariant(), -1.5, 3.0} << Groups{{1, 3}, {2}, {0, 4}};
    QTest::newRow("dates already in order") << QVariantList{day(1), day(1), day(2), day(3)}
                                            << QVariantList{day(1), day(2), day(3)}
                                            << Groups{{0, 1}, {2}, {3}};
    QTest::newRow("dates among texts order as texts")
        << QVariantList{"2026-03-02", day(1), "2026-03-02"}
        << QVariantList{day(1), "2026-03-02"} << Groups{{1}, {0, 2}};
    QTest::newRow("texts") << QVariantList{"b", "a", "b"} << QVariantList{"a", "b"}
                           << Groups{{1}, {0, 2}};
    QTest::newRow("one group") << QVariantList{day(5), day(5), day(5)} << QVariantList{day(5)}
                               << Groups{{0, 1, 2}};
    QTest::newRow("no rows") << QVariantList{} << QVariantList{} << Groups{};
}

void RowGroupingTest::groupsInValueOrderRowsInQueryOrder()
{
    QFETCH(QVariantList, keys);
    QFETCH(QVariantList, groupKeys);
    QFETCH(Groups, groups);
    RowGrouping grouping;
    grouping.build(keys);
    // Comes first because a failed QCOMPARE leaves the function, so the loop never asks for a
    // group that was not built.
    QCOMPARE(grouping.groupCount(), groups.size());
    for (int g = 0; g < groups.size(); ++g) {
        QCOMPARE(grouping.groupKey(g), groupKeys.at(g));
        QCOMPARE(grouping.rows(g), groups.at(g));
        for (const int row : groups.at(g))
            QCOMPARE(grouping.groupOfRow(row), g);
    }
    // Collapsed at first: one line per group.
    QCOMPARE(grouping.lineCount(), groups.size());
}

void RowGroupingTest::linesFollowExpansion()
{
    RowGrouping grouping;
    grouping.build({day(2), day(1), day(2), day(1), day(3)});
    // Row 0 sits in a collapsed group and has no line, which is told by -1.
    QCOMPARE(grouping.lineOfRow(0), -1);

    // Group 1 is day 2, as groups count from 0 in key order.
    grouping.setExpanded(1, true);
    // day 1, day 2 with rows 0 and 2, day 3
    QCOMPARE(grouping.lineCount(), 5);
    // Lines run: 0 day 1, 1 day 2, 2 row 0, 3 row 2, 4 day 3.
    QCOMPARE(grouping.lineOfGroup(2), 4);
    QCOMPARE(grouping.lineOfRow(2), 3);
    QCOMPARE(grouping.lineOfRow(1), -1);
    QCOMPARE(grouping.line(2).row, 0);
    QCOMPARE(grouping.line(2).group, 1);

    grouping.setAllExpanded(true);
    // -1 marks a group's own line; the other numbers are rows, each following its group. Three
    // groups and five rows make eight lines.
    const QList<int> rowsByLine{-1, 1, 3, -1, 0, 2, -1, 4};
    QCOMPARE(grouping.lineCount(), rowsByLine.size());
    for (int line = 0; line < rowsByLine.size(); ++line)
        QCOMPARE(grouping.line(line).row, rowsByLine.at(line));

    grouping.setAllExpanded(false);
    QCOMPARE(grouping.lineCount(), 3);
    QCOMPARE(grouping.lineOfRow(4), -1);
}

void RowGroupingTest::expansionSurvivesRebuildByValue()
{
    RowGrouping grouping;
    grouping.build({day(1), day(2)});
    grouping.setExpanded(1, true);
    // Building again on the same object replaces the rows but keeps day 2 open, as its key is
    // found again; day 3 is new and starts collapsed.
    grouping.build({day(3), day(2), day(1)});
    // Groups are now days 1, 2 and 3; only day 2 was open.
    QVERIFY(!grouping.isExpanded(0));
    QVERIFY(grouping.isExpanded(1));
    QVERIFY(!grouping.isExpanded(2));
    QCOMPARE(grouping.lineOfRow(1), 2);
}

QTEST_GUILESS_MAIN(RowGroupingTest)
#include "tst_rowgrouping.moc"
