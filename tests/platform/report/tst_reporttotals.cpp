/*
 * Checks running sums kept by name over the rows of an in-memory source. A sum is defined on a
 * column, optionally with a group level and a second column as weight, and is then fed one row at
 * a time by number. The first test follows which resets clear which sums. The second follows
 * whether a sum has met a value at all, which its number alone cannot tell, and carries that state
 * through a save and a restore.
 */
#include "MemoryPipeline.h"
#include "ReportTotals.h"

#include <QTest>

class tst_ReportTotals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sumsResetWithTheirOwnGroup();
    void aSumOfBlanksHasNoValue();
};

void tst_ReportTotals::sumsResetWithTheirOwnGroup()
{
    MemoryPipeline pipeline({QStringLiteral("BOXES"), QStringLiteral("WEIGHT")});
    pipeline.addRow({3, 1.25});
    pipeline.addRow({4, 2.5});
    pipeline.addRow({QVariant(), 0.125});

    ReportTotals totals;
    // Levels 0 and 1 tie a sum to a group; a sum defined without a level is cleared by resetAll
    // alone.
    totals.define(QStringLiteral("dateBoxes"), QStringLiteral("BOXES"), 0);
    totals.define(QStringLiteral("familyWeight"), QStringLiteral("WEIGHT"), 1);
    totals.define(QStringLiteral("allWeight"), QStringLiteral("WEIGHT"));

    totals.add(pipeline, 0);
    totals.add(pipeline, 1);
    QCOMPARE(totals.value(QStringLiteral("dateBoxes")), 7.0);
    QCOMPARE(totals.value(QStringLiteral("familyWeight")), 3.75);

    totals.reset(1);
    // The third row's blank BOXES adds nothing, so dateBoxes stays at 3 + 4 = 7, while allWeight
    // goes on to 1.25 + 2.5 + 0.125 = 3.875.
    totals.add(pipeline, 2);
    QCOMPARE(totals.value(QStringLiteral("dateBoxes")), 7.0);
    QCOMPARE(totals.value(QStringLiteral("familyWeight")), 0.125);
    QCOMPARE(totals.value(QStringLiteral("allWeight")), 3.875);

    totals.reset(0);
    QCOMPARE(totals.value(QStringLiteral("dateBoxes")), 0.0);
    QCOMPARE(totals.value(QStringLiteral("allWeight")), 3.875);
    // An unknown name reads as 0 rather than failing.
    QCOMPARE(totals.value(QStringLiteral("never defined")), 0.0);

    totals.resetAll();
    QCOMPARE(totals.value(QStringLiteral("allWeight")), 0.0);
}

// A share of a period without entry is blank on every row: so is its total, not 0.
void tst_ReportTotals::aSumOfBlanksHasNoValue()
{
    MemoryPipeline pipeline({QStringLiteral("SHARE"), QStringLiteral("WEIGHT")});
    pipeline.addRow({QVariant(), 2.0});
    pipeline.addRow({QVariant(), QVariant()});
    pipeline.addRow({0.0, QVariant()});
    pipeline.addRow({1.5, 4.0});

    ReportTotals totals;
    totals.define(QStringLiteral("familyShare"), QStringLiteral("SHARE"), 0);
    totals.define(QStringLiteral("allShare"), QStringLiteral("SHARE"));
    totals.define(QStringLiteral("weighted"), QStringLiteral("SHARE"), 0, QStringLiteral("WEIGHT"));
    QVERIFY(!totals.hasValues(QStringLiteral("allShare")));

    totals.add(pipeline, 0);
    totals.add(pipeline, 1);
    QVERIFY(!totals.hasValues(QStringLiteral("familyShare")));
    QCOMPARE(totals.value(QStringLiteral("familyShare")), 0.0);

    // A zero is a value; a weighted row counts only with both.
    totals.add(pipeline, 2);
    QVERIFY(totals.hasValues(QStringLiteral("familyShare")));
    QVERIFY(!totals.hasValues(QStringLiteral("weighted")));

    // What the pages saved comes back with the values' presence.
    std::vector<double> saved;
    // Saved here: both share sums have a value, 0, and the weighted one has none, since row 2 has
    // no weight.
    totals.saveValues(saved);
    totals.reset(0);
    QVERIFY(!totals.hasValues(QStringLiteral("familyShare")));
    QVERIFY(totals.hasValues(QStringLiteral("allShare")));
    totals.add(pipeline, 3);
    QVERIFY(totals.hasValues(QStringLiteral("weighted")));
    // Share times weight, 1.5 * 4.0, from row 3 alone.
    QCOMPARE(totals.value(QStringLiteral("weighted")), 6.0);
    totals.restoreValues(saved);
    QVERIFY(totals.hasValues(QStringLiteral("familyShare")));
    QVERIFY(!totals.hasValues(QStringLiteral("weighted")));
    // The restore also undoes row 3, which had brought allShare to 1.5.
    QCOMPARE(totals.value(QStringLiteral("allShare")), 0.0);

    totals.resetAll();
    QVERIFY(!totals.hasValues(QStringLiteral("allShare")));
    QVERIFY(!totals.hasValues(QStringLiteral("never defined")));
}

QTEST_GUILESS_MAIN(tst_ReportTotals)
#include "tst_reporttotals.moc"
