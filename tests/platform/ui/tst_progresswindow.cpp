// The progress window of long output: the loop goes on turning while work steps, and Esc or
// "Cancela" stops the work at its next step.
#include "Cancelled.h"
#include "ProgressWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class ProgressWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stopsAtTheNextStep_data();
    void stopsAtTheNextStep();
    void runToTheEndTellsTheLastStep();
};

void ProgressWindowTest::stopsAtTheNextStep_data()
{
    QTest::addColumn<bool>("escape"); // else the "Cancela" button
    QTest::newRow("Esc") << true;
    QTest::newRow("Cancela") << false;
}

void ProgressWindowTest::stopsAtTheNextStep()
{
    QFETCH(bool, escape);
    ProgressWindow progress(nullptr, QStringLiteral("Relatório"), QStringLiteral("Página"));
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&ticks] { ++ticks; });
    tick.start(10);
    QTimer::singleShot(150, this, [&] {
        QVERIFY(progress.dialog().isVisible());
        if (escape) {
            QTest::keyClick(&progress.dialog(), Qt::Key_Escape);
            return;
        }
        auto *button = progress.dialog().findChild<QPushButton *>();
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Cancela"));
        button->click();
    });
    int steps = 0;
    const auto work = [&] {
        // A page every 2 ms: 2 s of work, were it not stopped.
        for (int page = 1; page <= 1000; ++page) {
            QTest::qSleep(2);
            progress.step(page, 1000);
            ++steps;
        }
    };
    QVERIFY_THROWS_EXCEPTION(Cancelled, work());
    QVERIFY2(steps < 500, qPrintable(QString::number(steps)));
    // The windows went on painting: the loop turns at every refresh of the window.
    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
    QVERIFY(progress.dialog().labelText().startsWith(QStringLiteral("Página ")));
    QVERIFY(progress.dialog().labelText().endsWith(QStringLiteral(" de ") + QLocale().toString(1000)));
}

void ProgressWindowTest::runToTheEndTellsTheLastStep()
{
    ProgressWindow progress(nullptr, QStringLiteral("Planilha"), QStringLiteral("Linha"));
    for (int row = 0; row <= 30; ++row)
        progress.step(row, 30);
    QCOMPARE(progress.dialog().labelText(), QStringLiteral("Linha 30 de 30"));
    QCOMPARE(progress.dialog().value(), 30);
}

QTEST_MAIN(ProgressWindowTest)
#include "tst_progresswindow.moc"
