#include "MemoryPipeline.h"
#include "ReportTotals.h"

#include <QTest>

class tst_ReportTotals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sumsResetWithTheirOwnGroup();
};

void tst_ReportTotals::sumsResetWithTheirOwnGroup()
{
    MemoryPipeline pipeline({QStringLiteral("BOXES"), QStringLiteral("WEIGHT")});
    pipeline.addRow({3, 1.25});
    pipeline.addRow({4, 2.5});
    pipeline.addRow({QVariant(), 0.125});

    ReportTotals totals;
    totals.define(QStringLiteral("dateBoxes"), QStringLiteral("BOXES"), 0);
    totals.define(QStringLiteral("familyWeight"), QStringLiteral("WEIGHT"), 1);
    totals.define(QStringLiteral("allWeight"), QStringLiteral("WEIGHT"));

    totals.add(pipeline, 0);
    totals.add(pipeline, 1);
    QCOMPARE(totals.value(QStringLiteral("dateBoxes")), 7.0);
    QCOMPARE(totals.value(QStringLiteral("familyWeight")), 3.75);

    totals.reset(1);
    totals.add(pipeline, 2);
    QCOMPARE(totals.value(QStringLiteral("dateBoxes")), 7.0);
    QCOMPARE(totals.value(QStringLiteral("familyWeight")), 0.125);
    QCOMPARE(totals.value(QStringLiteral("allWeight")), 3.875);

    totals.reset(0);
    QCOMPARE(totals.value(QStringLiteral("dateBoxes")), 0.0);
    QCOMPARE(totals.value(QStringLiteral("allWeight")), 3.875);
    QCOMPARE(totals.value(QStringLiteral("never defined")), 0.0);

    totals.resetAll();
    QCOMPARE(totals.value(QStringLiteral("allWeight")), 0.0);
}

QTEST_GUILESS_MAIN(tst_ReportTotals)
#include "tst_reporttotals.moc"
