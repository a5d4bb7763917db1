// The demo host refuses clearly, with a non-zero exit, what it cannot do.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Runs the demo host as a child process and judges it from outside: by exit code, by what it
// writes to standard output or standard error, and by the files it leaves. A slot with a _data
// partner runs once per table row, fetching the row's columns with QFETCH. Where a table has a
// message column, an empty message means the run must succeed, and other text must appear on
// standard error with exit code 1. Each slot makes its own temporary home and hands it to the host
// through environment(), so rows never share a database, a configuration or state.
class HostTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failures_data();
    void failures();
    void printing_data();
    void printing();
    void exporting_data();
    void exporting();
    void printFollowsTheLocale_data();
    void printFollowsTheLocale();
    void versionAndDrivers();
    void configurationFile_data();
    void configurationFile();

private:
    QProcessEnvironment environment(const QTemporaryDir &home) const;
};

// Starts from the test's own environment, so PATH and the like survive, then overrides what would
// tie a run to this machine. The folder must outlive the process that uses it, which is why
// callers declare the QTemporaryDir before the QProcess.
QProcessEnvironment HostTest::environment(const QTemporaryDir &home) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    // configurationFile() writes and reads this same path, and finds the demo database below the
    // data folder set above; change the names together.
    env.insert(QStringLiteral("DESOSSA_CONFIG"), home.filePath(QStringLiteral("desossa.ini")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    // As in a desktop session, so that Qt says nothing of its own on standard error.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    return env;
}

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
    QProcess host;
    host.setProcessEnvironment(environment(home));
    host.start(QStringLiteral(DESOSSA_HOST), arguments);
    // False also when the program could not be started, so a wrong DESOSSA_HOST fails here and not
    // at a meaningless exit code.
    QVERIFY(host.waitForFinished(30000));
    QCOMPARE(host.exitCode(), 1);
    QVERIFY2(QString::fromUtf8(host.readAllStandardError()).contains(message), qPrintable(message));
}

void HostTest::printing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message"); // none: the report is written
    QTest::newRow("production, analytic") << QStringList{"--print", "producao", "--format", "A"} << "";
    // The lower-case format letter is deliberate input: it must be accepted just as the upper-case
    // one above.
    QTest::newRow("entry, weighing by weighing")
        << QStringList{"--print", "entrada", "--format", "a", "--detail", "--site", "0"} << "";
    QTest::newRow("bad tab") << QStringList{"--print", "ordens"} << "Aba inválida em --print";
    // Read month first this would be 13 January; the row holds the host to day first, where there
    // is no month 13.
    QTest::newRow("bad date") << QStringList{"--print", "entrada", "--from", "1/13/2025"} << "Data inválida em --from";
    QTest::newRow("nothing found")
        << QStringList{"--print", "reprocesso", "--from", "01/01/2001", "--to", "02/01/2001"}
        << "Nenhum registro encontrado";
    QTest::newRow("filter without printing") << QStringList{"--line", "3"} << "só vale com --print";
}

void HostTest::printing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir home;
    const QString pdf = home.filePath(QStringLiteral("report.pdf"));
    // The row without --print must not get --pdf either, or the host would have two misplaced
    // options to complain of and the message could be about the wrong one.
    if (arguments.contains(QStringLiteral("--print")))
        arguments << QStringLiteral("--pdf") << pdf;
    QProcess host;
    host.setProcessEnvironment(environment(home));
    host.start(QStringLiteral(DESOSSA_HOST), arguments);
    // Longer than for the plain failures: the home is new, so a run that prints has to make the
    // demo database first.
    QVERIFY(host.waitForFinished(120000));
    const QString errors = QString::fromUtf8(host.readAllStandardError());
    QFile file(pdf);
    if (message.isEmpty()) {
        QVERIFY2(host.exitCode() == 0, qPrintable(errors));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
    } else {
        QCOMPARE(host.exitCode(), 1);
        QVERIFY2(errors.contains(message), qPrintable(errors));
        // Trimming drops the final line break, so one line counts 0, while "a\nb\n" still counts 1
        // and fails.
        QCOMPARE(errors.trimmed().count(QLatin1Char('\n')), 0);
        QVERIFY(!file.exists());
    }
}

void HostTest::exporting_data()
{
    QTest::addColumn<QStringList>("arguments"); // FILE stands for the file written
    QTest::addColumn<QString>("message");       // none: the file is written
    QTest::newRow("production, analytic, workbook")
        << QStringList{"--export", "producao", "--format", "A", "--xlsx", "FILE"} << "";
    QTest::newRow("entry, CSV") << QStringList{"--export", "entrada", "--csv", "FILE"} << "";
    QTest::newRow("workbook without --export") << QStringList{"--xlsx", "FILE"}
                                               << "A opção --xlsx só vale com --export.";
    QTest::newRow("PDF with --export") << QStringList{"--export", "entrada", "--pdf", "FILE"}
                                       << "A opção --pdf só vale com --print ou --yield.";
    QTest::newRow("both jobs") << QStringList{"--export", "entrada", "--print", "entrada", "--xlsx", "FILE"}
                               << "Use --print ou --export, não os dois.";
    QTest::newRow("no file") << QStringList{"--export", "entrada"} << "Informe o arquivo com --xlsx ou --csv.";
    QTest::newRow("bad tab") << QStringList{"--export", "ordens", "--csv", "FILE"} << "Aba inválida em --export";
    // Becomes grid/x.xlsx in the temporary home, where no folder grid exists. The check at the end
    // of exporting() then also proves that the host did not create that folder.
    QTest::newRow("folder missing") << QStringList{"--export", "entrada", "--xlsx", "FILE/x.xlsx"}
                                    << "Não foi possível gravar o arquivo";
}

void HostTest::exporting()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir home;
    // The name has no extension, so the kind of file written can only follow from the option,
    // --xlsx or --csv.
    const QString file = home.filePath(QStringLiteral("grid"));
    // Replaces the text inside each argument, not just whole arguments, which is what lets
    // FILE/x.xlsx work. No other argument may contain FILE in capitals.
    arguments.replaceInStrings(QStringLiteral("FILE"), file);
    QProcess host;
    host.setProcessEnvironment(environment(home));
    host.start(QStringLiteral(DESOSSA_HOST), arguments);
    QVERIFY(host.waitForFinished(120000));
    const QString errors = QString::fromUtf8(host.readAllStandardError());
    QFile written(file);
    if (message.isEmpty()) {
        QVERIFY2(host.exitCode() == 0, qPrintable(errors));
        QVERIFY(written.open(QIODevice::ReadOnly));
        // A workbook is a zip archive; a CSV file starts with its byte-order mark.
        QVERIFY(written.read(3) == (arguments.contains(QStringLiteral("--csv")) ? "\xEF\xBB\xBF" : "PK\x03"));
    } else {
        QCOMPARE(host.exitCode(), 1);
        QVERIFY2(errors.contains(message), qPrintable(errors));
        QCOMPARE(errors.trimmed().count(QLatin1Char('\n')), 0);
        QVERIFY(!written.exists());
    }
}

void HostTest::printFollowsTheLocale_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("money"); // how a unit value with two decimals reads
    QTest::addColumn<QString>("dates"); // the period's dates follow the same locale
    // The closing \b makes the decimals exactly two: 12,50 matches from its 2 on, while 12,500
    // does not match.
    QTest::newRow("a C system: the plants' own") << QStringList{} << "\\d,\\d\\d\\b"
                                                 << "dd/MM/yyyy";
    QTest::newRow("--locale en_US") << QStringList{"--locale", "en_US"} << "\\d\\.\\d\\d\\b"
                                    << "MM/dd/yyyy";
}

void HostTest::printFollowsTheLocale()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, money);
    QFETCH(QString, dates);
    QTemporaryDir home;
    const QString pdf = home.filePath(QStringLiteral("entrada.pdf"));
    QProcessEnvironment env = environment(home);
    // Set after environment(), which copies the caller's variables. LC_ALL outranks LANG and the
    // other LC_ variables, so the machine's own locale can't decide the outcome.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(DESOSSA_HOST), arguments + QStringList{"--print", "entrada", "--pdf", pdf});
    QVERIFY(host.waitForFinished(120000));
    QVERIFY2(host.exitCode() == 0, host.readAllStandardError().constData());
    QProcess text;
    // Text in a PDF is usually compressed, so its bytes can't be searched directly. The final dash
    // sends the text to standard output, and -layout keeps what is printed side by side on one
    // line, as the heading check below needs. Without pdftotext on the PATH the wait below fails.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(printed.contains(QRegularExpression(money)), qPrintable(printed.left(1500)));
    // The report's period is the screen's, today to today.
    const QString today = QDate::currentDate().toString(dates);
    // For 5 March 2025 the first row looks for 05/03/2025 and the en_US row for 03/05/2025.
    QVERIFY2(printed.contains(today), qPrintable(printed.left(1500)));
    // The heading's too, though the statement writes it dd/mm/yyyy.
    QVERIFY2(printed.contains(QStringLiteral("Período : %1 à %1").arg(today)),
             qPrintable(printed.left(1500)));
}

void HostTest::versionAndDrivers()
{
    QTemporaryDir home;
    QProcess host;
    host.setProcessEnvironment(environment(home));
    host.start(QStringLiteral(DESOSSA_HOST), {QStringLiteral("--version")});
    QVERIFY(host.waitForFinished(30000));
    QCOMPARE(host.exitCode(), 0);
    QVERIFY(QRegularExpression(QStringLiteral("^desossa-host \\d+\\.\\d+\\.\\d+\\s*$"))
                .match(QString::fromUtf8(host.readAllStandardOutput())).hasMatch());
    // The same QProcess can be started again because the first run has finished; starting it
    // clears the earlier output.
    host.start(QStringLiteral(DESOSSA_HOST), {QStringLiteral("--drivers")});
    QVERIFY(host.waitForFinished(30000));
    QCOMPARE(host.exitCode(), 0);
    // Compares whole lines, so a longer driver name that merely contains HOSTDB would not pass.
    QVERIFY(QString::fromUtf8(host.readAllStandardOutput()).split(QLatin1Char('\n')).contains(QStringLiteral("HOSTDB")));
}

void HostTest::configurationFile_data()
{
    QTest::addColumn<QByteArray>("file"); // null: none yet
    QTest::addColumn<QString>("message"); // none: the demo database is made
    // A default QByteArray is null, not just empty; configurationFile() tells "no file" from "a
    // file" by isNull().
    QTest::newRow("none yet") << QByteArray() << "";
    // Comma, semicolon and backslash all have a meaning of their own to ini readers such as
    // QSettings, so this password shows whether the host takes the line literally. The leading
    // comment must survive as well.
    QTest::newRow("the operator's password")
        << QByteArray("; the plant's\n[database]\nrolePassword=abc,def;g\\h\n") << "";
    QTest::newRow("empty password") << QByteArray("[database]\nrolePassword=\n") << "está vazia";
    QTest::newRow("no password") << QByteArray("[database]\n") << "não está configurada";
}

// The demo host writes a password only where there is no file, and never over the operator's.
void HostTest::configurationFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("desossa.ini"));
    if (!file.isNull()) {
        // Local to this block, so that its destructor flushes and closes the file before the host
        // starts and reads it.
        QFile config(path);
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(file);
    }
    const QString pdf = home.filePath(QStringLiteral("report.pdf"));
    QProcess host;
    host.setProcessEnvironment(environment(home));
    host.start(QStringLiteral(DESOSSA_HOST), {"--print", "producao", "--pdf", pdf});
    QVERIFY(host.waitForFinished(120000));
    const QString errors = QString::fromUtf8(host.readAllStandardError());
    QFile config(path);
    // Must succeed in the refused rows too, since the operator's file has to be there after the
    // run.
    QVERIFY(config.open(QIODevice::ReadOnly));
    const QByteArray written = config.readAll();
    if (message.isEmpty()) {
        QVERIFY2(host.exitCode() == 0, qPrintable(errors));
        // The demo database takes the password as the file writes it.
        const QByteArray rest = written.mid(written.indexOf("rolePassword=") + 13);
        // The 13 skipped above is the length of "rolePassword=". For the operator's row the rest
        // starts at abc, and cutting at the line break leaves abc,def;g\h.
        const QByteArray password = rest.left(rest.indexOf('\n'));
        QProcess shell;
        shell.start(QStringLiteral(DESOSSA_DBSHELL),
                    {home.filePath(QStringLiteral("data/desossa/demo.db"))});
        // The shell's exit code gives the verdict on this statement: the role is granted only for
        // the password the database was made with. The quotes carry the punctuation through
        // unchanged.
        shell.write("SET ROLE KORAX_USER IDENTIFIED BY \"" + password + "\"\n");
        // Ends the shell's input once the statement is written; a shell still waiting for more
        // would run into the timeout below.
        shell.closeWriteChannel();
        QVERIFY(shell.waitForFinished(30000));
        QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());
    } else {
        QCOMPARE(host.exitCode(), 1);
        QVERIFY2(errors.contains(message), qPrintable(errors));
        // The operator must learn both which file to edit and which key is at fault.
        QVERIFY2(errors.contains(path) && errors.contains(QLatin1String("rolePassword")),
                 qPrintable(errors));
        QVERIFY(!QFile::exists(pdf));
    }
    // A file that was there before must come back byte for byte, whether the run succeeded or was
    // refused. The checks after this block are only for a file the host made itself.
    if (!file.isNull()) {
        QCOMPARE(written, file);
        return;
    }
    QVERIFY2(QRegularExpression(QStringLiteral("^\\[database\\]\nrolePassword=[0-9a-z]+\n$"))
                 .match(QString::fromUtf8(written))
                 .hasMatch(),
             written.constData());
    // Masks out the owner's bits, so the result is empty only if group and others can neither read
    // nor write: mode 0600 passes, 0640 leaves ReadGroup and fails.
    QCOMPARE(config.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                                     | QFile::WriteOther),
             QFile::Permissions());
}

// A QCoreApplication is enough here, as any drawing happens in the child process. The moc file is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(HostTest)
#include "tst_host.moc"
