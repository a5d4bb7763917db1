// The progress window of long output: the loop goes on turning while work steps, and Esc or
// "Cancela" stops the work at its next step.
#include "Cancelled.h"
#include "ProgressWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <stdexcept>

class ProgressWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stopsAtTheNextStep_data();
    void stopsAtTheNextStep();
    void runToTheEndTellsTheLastStep();
    void workAsideStopsAndFailsHere_data();
    void workAsideStopsAndFailsHere();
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

void ProgressWindowTest::workAsideStopsAndFailsHere_data()
{
    QTest::addColumn<bool>("stop");   // the user presses Esc half-way
    QTest::addColumn<bool>("fail");   // the work fails at its 50th step
    QTest::addColumn<int>("steps");   // the steps the work got through; -1: some, not all
    QTest::newRow("runs through") << false << false << 200;
    QTest::newRow("stopped") << true << false << -1;
    QTest::newRow("failing") << false << true << 50;
}

// Work handed aside runs on another thread while the window turns its loop; a stop ends it at
// its next step and what it throws comes back to the caller.
void ProgressWindowTest::workAsideStopsAndFailsHere()
{
    QFETCH(bool, stop);
    QFETCH(bool, fail);
    QFETCH(int, steps);
    ProgressWindow progress(nullptr, QStringLiteral("Planilha"), QStringLiteral("Linha"));
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&ticks] { ++ticks; });
    tick.start(10);
    if (stop)
        QTimer::singleShot(150, this, [&] { QTest::keyClick(&progress.dialog(), Qt::Key_Escape); });
    std::atomic<int> done = 0;
    QThread *workedOn = nullptr;
    const auto work = [&] {
        progress.runAside([&](const ProgressWindow::Progress &step) {
            workedOn = QThread::currentThread();
            for (int row = 1; row <= 200; ++row) {
                QThread::msleep(2);
                if (fail && row == 50)
                    throw std::runtime_error("disco cheio");
                step(row, 200);
                done = row;
            }
        });
    };
    if (stop)
        QVERIFY_THROWS_EXCEPTION(Cancelled, work());
    else if (fail)
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, work());
    else
        work();
    QVERIFY(workedOn && workedOn != QThread::currentThread());
    if (steps >= 0)
        QCOMPARE(int(done), fail ? steps - 1 : steps);
    else
        QVERIFY2(done > 0 && done < 200, qPrintable(QString::number(done)));
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks))); // the window's loop went on
}

QTEST_MAIN(ProgressWindowTest)
#include "tst_progresswindow.moc"
