#pragma once

#include <QTest>

Q_DECLARE_METATYPE(long double)

// Texts and the number the numeric edit reads from each, with the comma as the decimal
// separator and the full stop for thousands.
inline void addValueCases()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long double>("expected");
    QTest::newRow("empty") << "" << 0.0L;
    QTest::newRow("lone minus") << "-" << 0.0L;
    QTest::newRow("grouped") << "1.234,56" << 1234.56L;
    QTest::newRow("second comma dropped") << "12,3,4" << 12.34L;
    QTest::newRow("minus counts only first") << "5-" << 5.0L;
}
