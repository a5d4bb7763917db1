// The host's command line runs unattended (cron, a service): whatever fails, it ends at once
// with one line on standard error and exit status 1, writing nothing, and never waits for a
// person at a dialog nobody can see.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Runs the host program as a child process against damaged copies of one demo database and checks
// that it ends by itself with exit status 1, one line on standard error and no report file.
// initTestCase must succeed first, because its normal run creates the database that damagedCopy
// copies. The data function crosses five kinds of damage with four command lines, and failsAtOnce
// makes a new folder, copy and process for each pair, so no case meets another's files.
class UnattendedTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void failsAtOnce_data();
    void failsAtOnce();

private:
    QProcessEnvironment environment(const QString &home) const;
    QString damagedCopy(const QString &damage, const QString &folder) const;

    QTemporaryDir m_home;
    // Empty until initTestCase has run the host once; the cases copy this file and leave it as it
    // is.
    QString m_demo;
};

// Keeps the system's variables and overrides four. The data and runtime folders follow the
// caller's home, so each case has its own, while the settings path lies in m_home and is the same
// for each run.
QProcessEnvironment UnattendedTest::environment(const QString &home) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("DESOSSA_CONFIG"), m_home.filePath(QStringLiteral("desossa.ini")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    return env;
}

void UnattendedTest::initTestCase()
{
    // The first run makes the demo database the damaged copies start from.
    QProcess host;
    host.setProcessEnvironment(environment(m_home.path()));
    host.start(QStringLiteral(DESOSSA_HOST),
               {QStringLiteral("--print"), QStringLiteral("producao"), QStringLiteral("--pdf"),
                m_home.filePath(QStringLiteral("first.pdf"))});
    // Also false when the program can't be started, so a wrong DESOSSA_HOST fails here.
    QVERIFY(host.waitForFinished(120000));
    QVERIFY2(host.exitCode() == 0, host.readAllStandardError().constData());
    // Follows from XDG_DATA_HOME, which environment() sets to the data folder under m_home.
    m_demo = m_home.filePath(QStringLiteral("data/desossa/demo.db"));
    QVERIFY(QFile::exists(m_demo));
}

// Copies the demo database into folder and spoils it in the way the name asks for. The names must
// match those in failsAtOnce_data. An empty result means the copy could not be made, and the
// caller has to check for it.
QString UnattendedTest::damagedCopy(const QString &damage, const QString &folder) const
{
    const QString copy = folder + QStringLiteral("/copy.db");
    if (!QFile::copy(m_demo, copy))
        return {};
    if (damage == QLatin1String("damaged pages")) {
        // Every page past the first third overwritten, as a failing disk leaves a file.
        QFile file(copy);
        if (!file.open(QIODevice::ReadWrite))
            return {};
        const qint64 size = file.size();
        const QByteArray junk(4096, '\xA5');
        // Steps by two blocks, so 4096 bytes of junk alternate with 4096 bytes left alone: a file
        // of 30000 bytes is written at 10000, 18192 and 26384. The first third keeps SQLite's file
        // header.
        for (qint64 at = size / 3; at < size; at += 2 * junk.size()) {
            file.seek(at);
            file.write(junk);
        }
        return copy;
    }
    // The database stays whole here; failsAtOnce provokes this failure through the output path.
    if (damage == QLatin1String("write failure"))
        return copy;
    // Declared outside the block because the query and the connection must be gone before
    // removeDatabase, while the outcome is still needed after it.
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        db.setDatabaseName(copy);
        if (db.open()) {
            QSqlQuery query(db);
            const QMap<QString, QString> statements{
                {QStringLiteral("missing table"), QStringLiteral("DROP TABLE CUSTO_PRODUTO")},
                {QStringLiteral("statement error"),
                 QStringLiteral("ALTER TABLE CUSTO_PRODUTO RENAME COLUMN VALOR TO VALOR_ANTIGO")},
                // Only the entry tab reads the orders: the search the screen runs as it shows,
                // on its first tab, fails in the click's handler, before the tab asked for.
                {QStringLiteral("entry tab's table missing"),
                 QStringLiteral("DROP TABLE ORDEM_PRODUCAO")},
            };
            if (!query.exec(statements.value(damage)))
                error = query.lastError().text();
        } else {
            error = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    return error.isEmpty() ? copy : QString();
}

void UnattendedTest::failsAtOnce_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("request"); // FILE stands for the file written
    QTest::addColumn<QString>("message");
    const QList<QPair<const char *, QStringList>> requests{
        {"print", {"--print", "producao", "--pdf", "FILE"}},
        {"workbook", {"--export", "entrada", "--format", "A", "--xlsx", "FILE"}},
        {"csv", {"--export", "producao", "--csv", "FILE"}},
        {"yield", {"--yield", "--pdf", "FILE"}},
    };
    // An empty message asks for no particular text, since every string contains the empty one.
    const QList<QPair<const char *, const char *>> damages{
        {"missing table", "ORA-00942"},
        {"statement error", "ORA-00904"},
        {"entry tab's table missing", "ORA-00942"},
        {"damaged pages", ""},
        {"write failure", ""},
    };
    for (const auto &[damage, message] : damages) {
        for (const auto &[name, request] : requests)
            QTest::addRow("%s, %s", damage, name) << damage << request << message;
    }
}

void UnattendedTest::failsAtOnce()
{
    QFETCH(QString, damage);
    QFETCH(QStringList, request);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString database = damagedCopy(damage, folder.path());
    QVERIFY2(!database.isEmpty(), "the damaged copy could not be made");
    // Nothing creates this folder, so opening the output fails although the database is sound.
    const QString file = damage == QLatin1String("write failure")
        ? folder.filePath(QStringLiteral("no such folder/report"))
        : folder.filePath(QStringLiteral("report"));
    request.replaceInStrings(QStringLiteral("FILE"), file);

    QProcess host;
    host.setProcessEnvironment(environment(folder.path()));
    host.start(QStringLiteral(DESOSSA_HOST), QStringList{QStringLiteral("--database"), database} + request);
    const bool ended = host.waitForFinished(30000);
    // Killed before the check, because a failing QVERIFY2 leaves the function at once.
    if (!ended)
        host.kill();
    QVERIFY2(ended, "the host still ran after 30 s: it waits for somebody");
    const QString errors = QString::fromUtf8(host.readAllStandardError()).trimmed();
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 1);
    // The final line end is trimmed, so a line end still present means a second line.
    QVERIFY2(!errors.isEmpty() && !errors.contains(QLatin1Char('\n')), qPrintable(errors));
    QVERIFY2(errors.contains(message), qPrintable(errors));
    QVERIFY(!QFile::exists(file));
    // The pattern also finds partial files whose names begin with the report's, and passes over
    // copy.db.
    QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("report*")}, QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(UnattendedTest)
#include "tst_unattended.moc"
