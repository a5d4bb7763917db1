// The demo host refuses clearly, with a non-zero exit, what it cannot do.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class HostTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failures_data();
    void failures();
};

void HostTest::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing library") << QStringList{"--library", "/nonexistent/libdesossa.so"}
                                     << "Não foi possível carregar a biblioteca";
    QTest::newRow("missing driver") << QStringList{"--driver", "QNOSUCHDRIVER", "--database", "x"}
                                    << "não está disponível";
    QTest::newRow("unreachable database") << QStringList{"--driver", "HOSTDB", "--database", "/nonexistent/x.db"}
                                          << "Não foi possível conectar ao banco";
}

void HostTest::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("DESOSSA_CONFIG"), home.filePath(QStringLiteral("desossa.ini")));
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(DESOSSA_HOST), arguments);
    QVERIFY(host.waitForFinished(30000));
    QCOMPARE(host.exitCode(), 1);
    QVERIFY2(QString::fromUtf8(host.readAllStandardError()).contains(message), qPrintable(message));
}

QTEST_GUILESS_MAIN(HostTest)
#include "tst_host.moc"
