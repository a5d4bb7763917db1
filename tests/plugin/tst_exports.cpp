// The three exports, loaded as the host loads them.
#include "ModalDriver.h"
#include "TestPlant.h"

#include <QApplication>
#include <QLibrary>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include <cstdint>

using DBSyncFunction = void (*)(int32_t, void *, int32_t);
using OpenScreenFunction = void (*)(int32_t, uint8_t);
using LibExitFunction = void (*)();

// The tests share one loaded library and depend on their order: DBSync hands over the connection
// first, the non-modal test leaves its screen open, and libExitReleasesEverything() then checks
// that LibExit frees that screen before the library is unloaded.
class ExportsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dbSyncConsumesTheHandOver();
    void modalScreenIsShownAndFreed();
    void nonModalScreenReturnsAtOnce();
    void libExitReleasesEverything();

private:
    QWidget *screen() const;

    std::unique_ptr<TestPlant> m_plant;
    QLibrary m_library{QStringLiteral(DESOSSA_LIBRARY)};
    DBSyncFunction m_dbSync = nullptr;
    OpenScreenFunction m_openScreen = nullptr;
    LibExitFunction m_libExit = nullptr;
};

void ExportsTest::initTestCase()
{
    m_plant = std::make_unique<TestPlant>();
    QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
    m_dbSync = reinterpret_cast<DBSyncFunction>(m_library.resolve("DBSync"));
    m_openScreen = reinterpret_cast<OpenScreenFunction>(
        m_library.resolve("Ex_F_ConsultaEntradaProducaoDesossa"));
    m_libExit = reinterpret_cast<LibExitFunction>(m_library.resolve("LibExit"));
    QVERIFY(m_dbSync && m_openScreen && m_libExit);
}

// Looks the screen up by its object name, as the exported function returns no pointer to it;
// nullptr means that none is there.
QWidget *ExportsTest::screen() const
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("F_ConsultaEntradaProducaoDesossa"))
            return w;
    }
    return nullptr;
}

void ExportsTest::dbSyncConsumesTheHandOver()
{
    // A row is put in first, so that the count of 0 below shows the table was emptied by DBSync.
    m_plant->run(QStringLiteral("INSERT INTO korax.korax_session (name, c_value, n_value) "
                                "VALUES ('*BDE*LANGUAGE', '1', 1)"));
    m_dbSync(0, &m_plant->connection(), 0);
    QSqlQuery count(m_plant->connection());
    QVERIFY(count.exec(QStringLiteral("SELECT COUNT(*) FROM korax.korax_session")) && count.next());
    QCOMPARE(count.value(0).toInt(), 0);
}

void ExportsTest::modalScreenIsShownAndFreed()
{
    QString shown;
    ModalDriver driver;
    // The answer has to be set up before m_openScreen(), which for a modal screen does not return
    // until the screen is closed.
    driver.answer([&] {
        QWidget *modal = QApplication::activeModalWidget();
        shown = modal->windowTitle();
        modal->close();
    });
    m_openScreen(0, 1);
    QVERIFY(driver.answered());
    QCOMPARE(shown, QStringLiteral("Consulta de Produção da Desossa"));
    QVERIFY(!screen());
}

void ExportsTest::nonModalScreenReturnsAtOnce()
{
    m_openScreen(0, 0);
    QWidget *open = screen();
    QVERIFY(open);
    QVERIFY(open->isVisible());
}

void ExportsTest::libExitReleasesEverything()
{
    m_libExit();
    QVERIFY(!screen());
    // The connection belongs to the plant, so LibExit must leave it open. Unloading comes last, as
    // the three function pointers dangle afterwards.
    QVERIFY(m_plant->connection().isOpen());
    QVERIFY(m_library.unload());
}

QTEST_MAIN(ExportsTest)
#include "tst_exports.moc"
