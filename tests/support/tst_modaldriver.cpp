// The modal driver answers a window once it shows what the answer checks, and a broken case
// ends at once: a failed check closes the window, a window never ready ends the run naming it.
#include "ModalDriver.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>

namespace {

// Counts its rows for a while after it shows, turning the event loop under the wait cursor,
// as a preview counts its pages.
class CountingDialog final : public QDialog
{
public:
    QLabel *count = new QLabel(QStringLiteral("..."), this);

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QElapsedTimer counting;
        counting.start();
        while (counting.elapsed() < 300)
            QApplication::processEvents();
        count->setText(QStringLiteral("400 linhas"));
        QApplication::restoreOverrideCursor();
    }
};

struct CaseRun {
    QString output;
    int exitCode = 0;
    qint64 milliseconds = 0;
};

CaseRun runCase(const QString &name)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer took;
    took.start();
    // Without the stack trace of a fatal error: the test reads only what was said before it.
    child.start(QStringLiteral(MODALDRIVER_CASES), {name, QStringLiteral("-nocrashhandler")});
    child.waitForFinished(240000);
    return {QString::fromUtf8(child.readAll()),
            child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, took.elapsed()};
}

} // namespace

class ModalDriverTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersOnceTheCountIsDone();
    void failedCheckClosesTheWindowAtOnce();
    void windowNeverReadyEndsTheRunNamingIt();
};

void ModalDriverTest::answersOnceTheCountIsDone()
{
    CountingDialog dialog;
    QString seen;
    ModalDriver driver;
    driver.answer([&] {
        seen = dialog.count->text();
        dialog.accept();
    });
    dialog.exec();
    QVERIFY(driver.answered());
    QCOMPARE(seen, QStringLiteral("400 linhas"));
}

void ModalDriverTest::failedCheckClosesTheWindowAtOnce()
{
    const CaseRun run = runCase(QStringLiteral("failedCheck"));
    QVERIFY2(run.exitCode == 1, qPrintable(run.output));
    QVERIFY2(run.output.contains(QLatin1String("the answer's check failed")), qPrintable(run.output));
    // Long before the watchdog's minute: nothing waited for it.
    static const QRegularExpression returned(QStringLiteral("the driven call returned after (\\d+) ms"));
    const QRegularExpressionMatch match = returned.match(run.output);
    QVERIFY2(match.hasMatch(), qPrintable(run.output));
    QVERIFY2(match.captured(1).toInt() < 10000, qPrintable(run.output));
}

void ModalDriverTest::windowNeverReadyEndsTheRunNamingIt()
{
    const CaseRun run = runCase(QStringLiteral("neverReady"));
    QVERIFY2(run.exitCode != 0, qPrintable(run.output));
    QVERIFY2(run.output.contains(QLatin1String("ModalDriver: timed out after 2 s waiting for "
                                               "window \"Counting\" (): the count to end")),
             qPrintable(run.output));
    QVERIFY2(!run.output.contains(QLatin1String("the driven call returned")),
             qPrintable(run.output));
    // Within the watchdog's time and the start of a process, not the suite's limit.
    QVERIFY2(run.milliseconds < 60000, qPrintable(QString::number(run.milliseconds)));
}

QTEST_MAIN(ModalDriverTest)
#include "tst_modaldriver.moc"
