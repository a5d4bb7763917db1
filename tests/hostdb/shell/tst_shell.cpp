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

// Qt Test runs initTestCase first, so the other slots share the database file it makes inside
// m_dir. The shell is a separate process started anew for each input, judged from outside by its
// exit code, standard output and standard error.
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
    // In the rows below, 0 goes with printed output, 1 with an error from the engine and 2 with a
    // parameter the shell refuses; the last two print nothing on the standard output.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");

    QTest::newRow("typed parameters, bound once")
        << "select :n * 2 dobro, :i + :I soma, :d dia, :t \"Texto\" from dual"
        << QStringList{"--param", "n:number=1,5", "--param", "i:integer=2", "--param",
                       "d:date=15/12/2026 10:30:00", "--param", "t=a, \"b\""}
        << 0 << "DOBRO,SOMA,DIA,Texto\n3,4,15/12/2026 10:30:00,\"a, \"\"b\"\"\"\n";
    // Fifteen significant digits: 20000000000 / 3 keeps ten before the point and five after it.
    // 1e15 would need sixteen digits and prints with an exponent, while the fifteen digits of h
    // stay plain. On the small side the exponent begins between 0.0001 and 0.00001.
    QTest::newRow("numbers in fifteen digits, each notation")
        << "select 42 a, -7 b, 0.1 c, 0.0001 d, 0.00001 e, -2.5e-7 f, 1e15 g, "
           "123456789012345 h, 99999999999999.9 i, 2 / 3 j, 20000000000 / 3 k, 1.5e300 l, "
           "-1234567.125 m from dual"
        << QStringList{} << 0
        << "A,B,C,D,E,F,G,H,I,J,K,L,M\n"
           "42,-7,0.1,0.0001,1e-05,-2.5e-07,1e+15,123456789012345,99999999999999.9,"
           "0.666666666666667,6666666666.66667,1.5e+300,-1234567.125\n";
    QTest::newRow("texts quoted where they hold a quote, a comma or a line break")
        << "select :a a, :b b, :c c, :d d, :e \"E,F\" from dual"
        << QStringList{"--param", "a=plain", "--param", "b=say \"hi\"", "--param", "c=one\ntwo",
                       "--param", "d=ação", "--param", "e=x\ry"}
        << 0 << "A,B,C,D,\"E,F\"\nplain,\"say \"\"hi\"\"\",\"one\ntwo\",ação,\"x\ry\"\n";
    QTest::newRow("dates to the second, the last one too")
        << "select :d dia, :e fim from dual"
        << QStringList{"--param", "d:date=05/03/2026 07:08:09", "--param",
                       "e:date=31/12/9999 23:59:59"}
        << 0 << "DIA,FIM\n05/03/2026 07:08:09,31/12/9999 23:59:59\n";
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
    shell.start(QStringLiteral(DESOSSA_DBSHELL), QStringList{m_path} + arguments);
    QVERIFY(shell.waitForStarted());
    shell.write(statement.toUtf8());
    // The statement arrives on standard input and closing the channel marks its end. A shell
    // reading to the end of its input would otherwise wait until waitForFinished gives up.
    shell.closeWriteChannel();
    QVERIFY(shell.waitForFinished());
    QCOMPARE(shell.exitCode(), exitCode);
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), output);
    // Every row with exit code 1 passes through this check for an unknown table; a row for another
    // engine error would need its own prefix here.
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
    // Removing a file needs write permission on its folder, so without this QTemporaryDir could
    // not clean up. The guard is declared after dir and therefore runs before dir is destroyed,
    // also when a failed check returns early.
    const auto writableAgain = qScopeGuard([&] {
        QFile::setPermissions(folder, readOnly | enter | QFile::WriteOwner);
    });
    // QTemporaryDir makes its folder for the owner alone; the unprivileged user must be able to
    // pass through it to reach the copy.
    QVERIFY(QFile::setPermissions(dir.path(), readOnly | enter | QFile::WriteOwner));

    auto run = [&](const QString &statement, QString *output, QString *error) {
        QProcess shell;
        QStringList arguments{QStringLiteral(DESOSSA_DBSHELL), path};
        if (superuser)
            arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                    QStringLiteral("--clear-groups")} + arguments;
        // The list begins as shell, path. For the superuser setpriv is the program, and its
        // options go in front of those two. Otherwise takeFirst removes the shell from the list to
        // serve as the program, and the path is the only argument left.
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
    // Still one row: the refused delete took nothing away.
    QCOMPARE(run(QStringLiteral("select count(*) n from dual"), &output, &error), 0);
    QCOMPARE(output, QStringLiteral("N\n1\n"));
}

QTEST_GUILESS_MAIN(ShellTest)
#include "tst_shell.moc"
