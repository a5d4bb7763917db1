// The maintainers' shell runs a statement with typed parameters and prints CSV.
#include "HostDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

class ShellTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void runs_data();
    void runs();
    void databaseInAFolderNoOneWrites();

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

void ShellTest::databaseInAFolderNoOneWrites()
{
    // The superuser writes anywhere: the shell then runs as the unprivileged user.
    const bool superuser = geteuid() == 0;
    if (superuser && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("running as the superuser without setpriv to drop the privilege");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("readonly"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/shell.db");
    QVERIFY(QFile::copy(m_path, path));
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(path, readOnly));
    QVERIFY(QFile::setPermissions(folder, readOnly | enter));
    const auto writableAgain = qScopeGuard([&] {
        QFile::setPermissions(folder, readOnly | enter | QFile::WriteOwner);
    });
    QVERIFY(QFile::setPermissions(dir.path(), readOnly | enter | QFile::WriteOwner));

    auto run = [&](const QString &statement, QString *output, QString *error) {
        QProcess shell;
        QStringList arguments{QStringLiteral(HOSTDB_SHELL), path};
        if (superuser)
            arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                    QStringLiteral("--clear-groups")} + arguments;
        shell.start(superuser ? QStringLiteral("setpriv") : arguments.takeFirst(), arguments);
        shell.waitForStarted();
        shell.write(statement.toUtf8());
        shell.closeWriteChannel();
        shell.waitForFinished();
        *output = QString::fromUtf8(shell.readAllStandardOutput());
        *error = QString::fromUtf8(shell.readAllStandardError());
        return shell.exitCode();
    };
    QString output, error;
    QCOMPARE(run(QStringLiteral("select dummy from dual"), &output, &error), 0);
    QCOMPARE(output, QStringLiteral("DUMMY\nX\n"));
    QCOMPARE(run(QStringLiteral("delete dual"), &output, &error), 1);
    QVERIFY2(error.startsWith(QLatin1String("ORA-16000: database open for read-only access")),
             qPrintable(error));
    QCOMPARE(run(QStringLiteral("select count(*) n from dual"), &output, &error), 0);
    QCOMPARE(output, QStringLiteral("N\n1\n"));
}

QTEST_GUILESS_MAIN(ShellTest)
#include "tst_shell.moc"
