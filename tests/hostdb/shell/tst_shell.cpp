// The maintainers' shell runs a statement with typed parameters and prints CSV.
#include "HostDatabase.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class ShellTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void runs_data();
    void runs();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void ShellTest::initTestCase()
{
    hostdb::HostDatabase::registerDriver();
    m_path = m_dir.filePath(QStringLiteral("shell.db"));
    QString error;
    QVERIFY2(hostdb::HostDatabase::create(m_path, QStringLiteral("pw"), &error), qPrintable(error));
}

void ShellTest::runs_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");

    QTest::newRow("typed parameters, bound once")
        << "select :n * 2 dobro, :i + :I soma, :d dia, :t \"Texto\" from dual"
        << QStringList{"--param", "n:number=1,5", "--param", "i:integer=2", "--param",
                       "d:date=15/12/2026 10:30:00", "--param", "t=a, \"b\""}
        << 0 << "DOBRO,SOMA,DIA,Texto\n3,4,15/12/2026 10:30:00,\"a, \"\"b\"\"\"\n";
    QTest::newRow("user and two statements")
        << "select user u from dual\n/\nselect 1 um from dual" << QStringList{"--user", "maria"} << 0
        << "U\nMARIA\nUM\n1\n";
    QTest::newRow("the plan of the translated statement, steps under their parent")
        << "select d.dummy from dual d where d.dummy in (select x.dummy from korax.dual x)"
        << QStringList{"--plan"} << 0 << "SCAN D\nLIST SUBQUERY 1\n  SCAN X\n";
    QTest::newRow("a date of year 1") << "select :d dia from dual"
                                       << QStringList{"--param", "d:date=01/01/0001"} << 0
                                       << "DIA\n01/01/0001 00:00:00\n";
    QTest::newRow("nan is no number") << "select :n from dual"
                                       << QStringList{"--param", "n:number=nan"} << 2 << "";
    QTest::newRow("inf is no number") << "select :n from dual"
                                       << QStringList{"--param", "n:number=-inf"} << 2 << "";
    QTest::newRow("engine error") << "select * from no_such_table" << QStringList{} << 1 << "";
    QTest::newRow("bad parameter type") << "select 1 from dual" << QStringList{"--param", "x:money=1"}
                                        << 2 << "";
}

void ShellTest::runs()
{
    QFETCH(QString, statement);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QProcess shell;
    shell.start(QStringLiteral(HOSTDB_SHELL), QStringList{m_path} + arguments);
    QVERIFY(shell.waitForStarted());
    shell.write(statement.toUtf8());
    shell.closeWriteChannel();
    QVERIFY(shell.waitForFinished());
    QCOMPARE(shell.exitCode(), exitCode);
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), output);
    if (exitCode == 1)
        QVERIFY(shell.readAllStandardError().startsWith("ORA-00942"));
}

QTEST_GUILESS_MAIN(ShellTest)
#include "tst_shell.moc"
