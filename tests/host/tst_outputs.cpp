// What --print, --export and --yield of the demo host write, and what they say, when the output,
// the disk, an option's value or the database is not what they expect: one line on standard
// error and exit 1, no device or folder replaced, an older file kept; and nothing at all said
// by a run that succeeds.
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QStringList jobs{QStringLiteral("pdf"), QStringLiteral("yield"), QStringLiteral("csv"),
                       QStringLiteral("xlsx")};

// Each job's arguments, FILE standing for its output.
QStringList arguments(const QString &job, const QString &file)
{
    QStringList list;
    if (job == QLatin1String("pdf"))
        list = {"--print", "producao", "--pdf", "FILE"};
    else if (job == QLatin1String("yield"))
        list = {"--yield", "--pdf", "FILE"};
    else if (job == QLatin1String("csv"))
        list = {"--export", "entrada", "--csv", "FILE"};
    else
        list = {"--export", "producao", "--xlsx", "FILE"};
    list.replaceInStrings(QStringLiteral("FILE"), file);
    return list;
}

// How each job's file begins.
QByteArray start(const QString &job)
{
    if (job == QLatin1String("csv"))
        return "\xEF\xBB\xBF";
    if (job == QLatin1String("xlsx"))
        return "PK\x03\x04";
    return "%PDF-";
}

// What stands at a path, a link with what it points to.
QString kindOf(const QString &path)
{
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("none");
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("link to ") + kindOf(QFileInfo(path).symLinkTarget());
    if (S_ISREG(status.st_mode))
        return QStringLiteral("file");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("fifo");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("socket");
    return S_ISCHR(status.st_mode) ? QStringLiteral("device") : QStringLiteral("other");
}

// The bytes of a file, followed through a link; nothing is read from anything else.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Every name in a folder, hidden ones too: a write that fails leaves no temporary file.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Puts a thing of `kind` at `path`; an error text where it could not be made.
QString make(const QString &kind, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const QString target = path + QStringLiteral(".target");
    int status = 0;
    if (kind == QLatin1String("none"))
        return {};
    if (kind == QLatin1String("file"))
        return writeFile(path, "older") ? QString() : QStringLiteral("no file");
    if (kind == QLatin1String("link to file"))
        return writeFile(target, "older") && QFile::link(target, path) ? QString()
                                                                       : QStringLiteral("no link");
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path) ? QString() : QStringLiteral("no folder");
    if (kind == QLatin1String("fifo")) {
        status = mkfifo(name.constData(), 0644);
    } else if (kind == QLatin1String("link to fifo")) {
        status = mkfifo(QFile::encodeName(target).constData(), 0644);
        if (status == 0 && !QFile::link(target, path))
            return QStringLiteral("no link");
    } else if (kind == QLatin1String("device")) {
        // The null device's numbers: reading or writing it harms nothing.
        status = mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3));
    } else if (kind == QLatin1String("socket")) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        status = bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        ::close(socket);
    }
    return status == 0 ? QString() : QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

class OutputsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void outputKinds_data();
    void outputKinds();
    void fullDisk_data();
    void fullDisk();
    void fullDiskUnderTheDatabase();
    void optionValues_data();
    void optionValues();
    void databaseFiles_data();
    void databaseFiles();
    void longMessageKeepsItsReason();
    void successSaysNothing_data();
    void successSaysNothing();

private:
    struct Run
    {
        int exitCode = -1;
        QString errors;
    };

    // The environment of a desktop session, with the demo database all cases share.
    QProcessEnvironment environment() const;
    Run run(const QStringList &arguments, const QProcessEnvironment &environment);
    Run run(const QStringList &arguments) { return run(arguments, environment()); }
    QString log() const;
    // A failure's one line: the message, and no second line.
    static void checkRefusal(const Run &result, const QString &message);

    QTemporaryDir m_home;
};

QProcessEnvironment OutputsTest::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), m_home.filePath(QStringLiteral("state")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("DESOSSA_CONFIG"), m_home.filePath(QStringLiteral("desossa.ini")));
    return env;
}

OutputsTest::Run OutputsTest::run(const QStringList &arguments,
                                  const QProcessEnvironment &environment)
{
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(DESOSSA_HOST), arguments);
    Run result;
    if (!host.waitForFinished(120000)) {
        host.kill();
        host.waitForFinished();
        return result;
    }
    result.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    result.errors = QString::fromLocal8Bit(host.readAllStandardError());
    return result;
}

QString OutputsTest::log() const
{
    return QString::fromLocal8Bit(
        bytesOf(m_home.filePath(QStringLiteral("state/desossa/desossa-host.log"))));
}

void OutputsTest::checkRefusal(const Run &result, const QString &message)
{
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.errors.contains(message), qPrintable(result.errors));
    QVERIFY2(result.errors.endsWith(QLatin1Char('\n'))
                 && result.errors.count(QLatin1Char('\n')) == 1,
             qPrintable(result.errors));
}

void OutputsTest::initTestCase()
{
    QVERIFY(QDir().mkdir(m_home.filePath(QStringLiteral("runtime"))));
    QVERIFY(QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The first run makes the demo database that every case then reads.
    const Run first = run({"--print", "producao", "--pdf", m_home.filePath("first.pdf")});
    QVERIFY2(first.exitCode == 0, qPrintable(first.errors + log()));
}

void OutputsTest::outputKinds_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("kind");    // what stands where the file goes
    QTest::addColumn<QString>("message"); // none: the file is written
    const QString special = QStringLiteral("não é um arquivo comum");
    const QList<std::pair<QString, QString>> kinds{
        {"none", ""},     {"file", ""},          {"link to file", ""},
        {"fifo", special}, {"link to fifo", special}, {"socket", special},
        {"device", special}, {"folder", "é uma pasta"}};
    for (const QString &job : jobs) {
        for (const auto &[kind, message] : kinds)
            QTest::addRow("%s, %s", qPrintable(job), qPrintable(kind)) << job << kind << message;
    }
}

// A file or a link to one is written (the link stays, its target takes the bytes); anything
// else is refused and stays as it was.
void OutputsTest::outputKinds()
{
    QFETCH(QString, job);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out"));
    if (const QString error = make(kind, path); !error.isEmpty())
        QSKIP(qPrintable(QStringLiteral("a %1 can't be made here: %2").arg(kind, error)));
    const QStringList before = entries(dir.path());
    const QByteArray bytes = bytesOf(path);

    const Run result = run(arguments(job, path));

    if (message.isEmpty()) {
        QVERIFY2(result.exitCode == 0, qPrintable(result.errors + log()));
        QCOMPARE(result.errors, QString());
        QCOMPARE(kindOf(path), kind == QLatin1String("none") ? QStringLiteral("file") : kind);
        QVERIFY(bytesOf(path).startsWith(start(job)));
        QStringList expected = before;
        if (!expected.contains(QStringLiteral("out")))
            expected.append(QStringLiteral("out"));
        expected.sort();
        QCOMPARE(entries(dir.path()), expected);
    } else {
        checkRefusal(result, message);
        QCOMPARE(kindOf(path), kind);
        QCOMPARE(bytesOf(path), bytes);
        QCOMPARE(entries(dir.path()), before);
    }
}

void OutputsTest::fullDisk_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<bool>("older");   // a good file from an earlier run is there
    QTest::addColumn<bool>("scratch"); // the temporary folder is on the full disk as well
    for (const QString &job : jobs) {
        QTest::addRow("%s, older file kept", qPrintable(job)) << job << true << false;
        QTest::addRow("%s, new file", qPrintable(job)) << job << false << false;
    }
    QTest::newRow("xlsx, temporary folder full too") << "xlsx" << true << true;
}

// A full disk is said in so many words, and what was there before stays.
void OutputsTest::fullDisk()
{
    QFETCH(QString, job);
    QFETCH(bool, older);
    QFETCH(bool, scratch);
    SmallDisk disk(2048);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.reason()));
    const QString path = disk.filePath(QStringLiteral("out"));
    if (older) {
        const Run first = run(arguments(job, path));
        QVERIFY2(first.exitCode == 0, qPrintable(first.errors + log()));
    }
    const QByteArray bytes = bytesOf(path);
    QVERIFY(disk.fill());
    const QStringList before = entries(disk.filePath(QString()));
    QProcessEnvironment env = environment();
    if (scratch)
        env.insert(QStringLiteral("TMPDIR"), disk.filePath(QString()));

    const Run result = run(arguments(job, path), env);

    checkRefusal(result, QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                             .arg(path, QStringLiteral("sem espaço em disco")));
    QCOMPARE(kindOf(path), older ? QStringLiteral("file") : QStringLiteral("none"));
    QCOMPARE(bytesOf(path), bytes);
    QCOMPARE(entries(disk.filePath(QString())), before);
}

void OutputsTest::fullDiskUnderTheDatabase()
{
    SmallDisk disk(4096);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.reason()));
    const QString database = disk.filePath(QStringLiteral("plant.db"));
    QVERIFY(QFile::copy(m_home.filePath(QStringLiteral("data/desossa/demo.db")), database));
    QVERIFY(disk.fill());
    const QString pdf = m_home.filePath(QStringLiteral("never.pdf"));
    const Run result = run({"--database", database, "--print", "producao", "--pdf", pdf});
    checkRefusal(result, QStringLiteral("sem espaço em disco"));
    QVERIFY2(result.errors.startsWith(u"Não foi possível conectar ao banco"_qs),
             qPrintable(result.errors));
    QCOMPARE(kindOf(pdf), QStringLiteral("none"));
}

void OutputsTest::optionValues_data()
{
    QTest::addColumn<QStringList>("arguments"); // DIR stands for a fresh folder
    QTest::addColumn<QString>("message");       // none: the job is done
    QTest::addColumn<QStringList>("files");     // what the folder holds afterwards
    QTest::newRow("a line break and an option in --from")
        << QStringList{"--print", "producao", "--pdf", "DIR/r.pdf", "--from",
                       "01/12/2026\npdf=DIR/other.pdf"}
        << "Data inválida em --from: \"01/12/2026\\npdf=" << QStringList{};
    QTest::newRow("a line break and an option in --site")
        << QStringList{"--export", "entrada", "--csv", "DIR/r.csv", "--site", "0\nline=3"}
        << "Código inválido em --site: \"0\\nline=3\"" << QStringList{};
    QTest::newRow("a line break and an option in --export")
        << QStringList{"--export", "entrada\ncsv=DIR/x.csv", "--csv", "DIR/y.csv"}
        << "Aba inválida em --export: \"entrada\\ncsv=" << QStringList{};
    QTest::newRow("an encoded line break in --format")
        << QStringList{"--print", "producao", "--pdf", "DIR/r.pdf", "--format", "A%0Adetail=1"}
        << "Formato inválido em --format: \"A%0Adetail=1\"" << QStringList{};
    QTest::newRow("a line break and an option in --pdf's name")
        << QStringList{"--print", "producao", "--pdf", "DIR/a.pdf\nformat=A"} << ""
        << QStringList{"a.pdf\nformat=A"};
    QTest::newRow("an equals sign and a line break in --csv's name")
        << QStringList{"--export", "entrada", "--csv", "DIR/b=c\nd.csv"} << ""
        << QStringList{"b=c\nd.csv"};
    QTest::newRow("a percent sign in --xlsx's name")
        << QStringList{"--export", "producao", "--xlsx", "DIR/100%0A.xlsx"} << ""
        << QStringList{"100%0A.xlsx"};
}

// Each value reaches the library as typed: a file is written under the very name given, a bad
// value is refused naming its option, and no value becomes another option.
void OutputsTest::optionValues()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
    const Run result = run(arguments);
    if (message.isEmpty()) {
        QVERIFY2(result.exitCode == 0, qPrintable(result.errors + log()));
        QCOMPARE(result.errors, QString());
    } else {
        checkRefusal(result, message);
    }
    QCOMPARE(entries(dir.path()), files);
}

void OutputsTest::databaseFiles_data()
{
    QTest::addColumn<QByteArray>("contents"); // null: another program's SQLite database
    QTest::addColumn<QString>("message");
    QTest::newRow("an empty file") << QByteArray("") << "is an empty file";
    QTest::newRow("a text") << QByteArray("not a database\n") << "is not a plant database";
    QTest::newRow("another program's database") << QByteArray() << "is not a plant database";
}

// A database file that holds no plant is named as such, and left as it was.
void OutputsTest::databaseFiles()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("plant.db"));
    if (contents.isNull()) {
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
            other.setDatabaseName(database);
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("CREATE TABLE NOTES (TEXT VARCHAR)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    } else {
        QVERIFY(writeFile(database, contents));
    }
    const QByteArray bytes = bytesOf(database);
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    const Run result = run({"--database", database, "--print", "producao", "--pdf", pdf});
    checkRefusal(result, QStringLiteral("%1 %2").arg(database, message));
    QVERIFY2(result.errors.startsWith(u"Não foi possível conectar ao banco"_qs),
             qPrintable(result.errors));
    QCOMPARE(bytesOf(database), bytes);
    QCOMPARE(entries(dir.path()), QStringList{"plant.db"});
}

// A message longer than any fixed buffer arrives whole, its reason at its end.
void OutputsTest::longMessageKeepsItsReason()
{
    QTemporaryDir dir;
    QString folder = dir.path();
    for (int level = 0; level < 6; ++level)
        folder += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QLatin1Char('/') + QString(300, QLatin1Char('f'))
        + QStringLiteral(".csv");
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    const Run result = run({"--export", "entrada", "--csv", file}, env);
    checkRefusal(result, QStringLiteral("Não foi possível gravar o arquivo %1: ").arg(file));
    QVERIFY(result.errors.toUtf8().size() > 1500);
    QVERIFY2(result.errors.endsWith(QLatin1String(": File name too long.\n")),
             qPrintable(result.errors.right(100)));
}

void OutputsTest::successSaysNothing_data()
{
    QTest::addColumn<QString>("job");
    for (const QString &job : jobs)
        QTest::newRow(qPrintable(job)) << job;
}

// Run as cron runs it, with no display and no session: standard error stays empty, and Qt has
// nothing to warn of in the log either.
void OutputsTest::successSaysNothing()
{
    QFETCH(QString, job);
    QTemporaryDir dir;
    QProcessEnvironment env = environment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QString logBefore = log();
    const Run result = run(arguments(job, dir.filePath(QStringLiteral("out"))), env);
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors + log()));
    QCOMPARE(result.errors, QString());
    QCOMPARE(log(), logBefore);
}

QTEST_GUILESS_MAIN(OutputsTest)
#include "tst_outputs.moc"
