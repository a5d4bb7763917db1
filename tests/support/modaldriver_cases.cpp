// Cases of the modal driver that end their run on purpose, a failed check and a window that is
// never ready; tst_modaldriver runs each in a process of its own and reads what it said.
#include "ModalDriver.h"

#include <QElapsedTimer>

class ModalDriverCases : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failedCheck();
    void neverReady();
};

void ModalDriverCases::failedCheck()
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Counting"));
    ModalDriver driver;
    driver.answer([] { QVERIFY2(false, "the answer's check failed"); });
    QElapsedTimer took;
    took.start();
    dialog.exec();
    qInfo("the driven call returned after %lld ms", took.elapsed());
    QVERIFY(driver.answered());
}

void ModalDriverCases::neverReady()
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Counting"));
    ModalDriver driver(2000);
    driver.answer([] {}, [](QWidget *) { return false; }, QStringLiteral("the count to end"));
    dialog.exec();
    qInfo("the driven call returned");
}

QTEST_MAIN(ModalDriverCases)
#include "modaldriver_cases.moc"
