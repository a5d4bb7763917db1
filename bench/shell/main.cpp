// desossa-dbshell against the sqlite3 command-line program: both write the rows of the same
// translated statement as CSV from the same plant-year database, alternating, to the null
// device. Prints each one's median time and their ratio.
//
// The reference reads the translated text bare, without the driver's Oracle functions, so the
// statement must need none of them (no DECODE, NVL, TRUNC, USER...); its dates come out as the
// engine keeps them, day counts, where the shell writes them as dates.
#include "DateValue.h"
#include "SqlTranslator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// A year of deboning weighings with their product: many rows of dates, texts and numbers.
const char *const DefaultStatement =
    "SELECT P.ID_PESAGEM_DESOSSA, P.DATA_MOVIMENTO, PR.CODIGO_PRODUTO, PR.DESCRICAO,\n"
    "       P.PESO, P.TARA_GANCHEIRA, P.TARA_CARRETILHA, P.USUARIO\n"
    "  FROM korax_pec.PESAGEM_DESOSSA P\n"
    "  JOIN korax_ven.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
    " WHERE P.DATA_MOVIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
    " ORDER BY P.DATA_MOVIMENTO, P.ID_PESAGEM_DESOSSA";

// One side of the comparison. `times` gets milliseconds from the timed loop only, not from the
// checking run before it, and `name` also serves as the scratch CSV's file name and the prefix of
// error messages.
struct Program {
    QString name;
    QString executable;
    QStringList arguments;
    QList<double> times;
};

// Works on its own copy, so sorting leaves the caller's run order alone. The list must not be
// empty. An even count gives the upper of the two middle values: of 4 sorted times it returns the
// third.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Runs the program with its output going to `output`; the exit status, or -1 when it crashed.
int run(const Program &program, const QString &output, QString *error)
{
    QProcess process;
    // The child writes straight to this file, so its rows never pass through a pipe that this
    // process would have to drain while the timer runs.
    process.setStandardOutputFile(output);
    process.start(program.executable, program.arguments);
    // The -1 lifts QProcess's default limit of 30 seconds, which a year's statement on a slow
    // machine could exceed.
    if (!process.waitForStarted() || !process.waitForFinished(-1)) {
        *error = process.errorString();
        // A program that could not be started ends here too, with the reason in `error`; callers
        // only compare the result with 0.
        return -1;
    }
    *error = QString::fromLocal8Bit(process.readAllStandardError());
    // The exit code means something only after a normal exit, hence the test first. With a
    // non-zero code, `error` holds what the program wrote to its standard error.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

qsizetype linesOf(const QString &path)
{
    // Counts newline bytes in pieces of 1 MiB, so a large CSV is not held in memory whole. The
    // header line counts too, and so does a line break inside a quoted field. A file that cannot
    // be opened gives -1.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qsizetype lines = 0;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 20);
        lines += chunk.count('\n');
    }
    return lines;
}

// Returns 1 so that main can report and leave in one statement; a wrong command line ends with 2
// instead.
int fail(const QString &what, const QString &why)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(what), qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "desossa-dbshell writing CSV against the sqlite3 command-line program (Debian package "
        "sqlite3) on the same translated statement. Make the database with: bench_plantyear "
        "--keep PLANT_YEAR_DB"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("plant-year database"));
    const QCommandLineOption statementOption(
        QStringLiteral("statement"),
        QStringLiteral("statement file (bound :DATA_INICIAL, :DATA_FINAL); a year of weighings "
                       "when left out"),
        QStringLiteral("file"));
    const QCommandLineOption fromOption(QStringLiteral("from"), QStringLiteral("first day"),
                                        QStringLiteral("yyyy-mm-dd"), QStringLiteral("2025-01-01"));
    const QCommandLineOption toOption(QStringLiteral("to"), QStringLiteral("last day"),
                                      QStringLiteral("yyyy-mm-dd"), QStringLiteral("2025-12-31"));
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("the shell's user"),
                                        QStringLiteral("name"), QStringLiteral("DESOSSA"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("runs of each"),
                                        QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption sqliteOption(QStringLiteral("sqlite3"),
                                          QStringLiteral("the sqlite3 program"),
                                          QStringLiteral("path"), QStringLiteral("sqlite3"));
    // DESOSSA_DBSHELL must be defined by the build as a plain string literal, since QStringLiteral
    // pastes its own prefix onto it. The option replaces that path at run time.
    const QCommandLineOption shellOption(QStringLiteral("shell"),
                                         QStringLiteral("the desossa-dbshell program"),
                                         QStringLiteral("path"), QStringLiteral(DESOSSA_DBSHELL));
    parser.addOptions({statementOption, fromOption, toOption, userOption, runsOption, sqliteOption,
                       shellOption});
    parser.process(app);
    // showHelp() ends the process and does not return, so the first() below always finds its one
    // argument.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    const QString database = parser.positionalArguments().first();
    const QDate from = QDate::fromString(parser.value(fromOption), Qt::ISODate);
    const QDate to = QDate::fromString(parser.value(toOption), Qt::ISODate);
    // Text that is no number converts to 0, so "abc", "0" and "-3" all end as one run. This keeps
    // the lists given to median() from being empty.
    const int runs = std::max(1, parser.value(runsOption).toInt());
    if (!from.isValid() || !to.isValid())
        return fail(QStringLiteral("--from/--to"), QStringLiteral("not a date"));
    // Resolves a bare name through PATH before any work is done. The shell's path is not looked up
    // here: a wrong one shows when run() first tries to start it.
    const QString reference = QStandardPaths::findExecutable(parser.value(sqliteOption));
    if (reference.isEmpty())
        return fail(parser.value(sqliteOption), QStringLiteral("not found (apt-get install sqlite3)"));

    // Holds the default statement's file and the two CSVs of the checking run; the folder goes
    // with its contents when main returns.
    QTemporaryDir scratch;
    QString statementFile = parser.value(statementOption);
    QString statement = QString::fromLatin1(DefaultStatement);
    if (statementFile.isEmpty()) {
        // The shell takes its statement as a file while sqlite3 gets the text as an argument, so
        // the built-in statement has to be written out first.
        statementFile = scratch.filePath(QStringLiteral("statement.sql"));
        // Declared inside the branch on purpose: leaving it closes the file and flushes the text
        // before the shell opens the same path.
        QFile file(statementFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(DefaultStatement) < 0)
            return fail(statementFile, file.errorString());
    } else {
        QFile file(statementFile);
        if (!file.open(QIODevice::ReadOnly))
            return fail(statementFile, file.errorString());
        statement = QString::fromUtf8(file.readAll());
    }
    const hostdb::SqlTranslator::Translation translation =
        hostdb::SqlTranslator::translate(statement);
    // The sqlite3 side is given a single SQL text, so a file that translates into two steps is
    // refused even when the translator reports no error.
    if (!translation.error.isEmpty() || translation.steps.size() != 1)
        return fail(statementFile, QStringLiteral("not one statement: ") + translation.error);
    const QString translated = translation.steps.first().sql;

    // Day format of the shell's date parameters: with the default first day the argument reads
    // DATA_INICIAL:date=01/01/2025.
    const QString day = QStringLiteral("dd/MM/yyyy");
    // The shell is given the statement as written, not `translated`, so its time includes whatever
    // it does to the text itself.
    Program shell{QStringLiteral("desossa-dbshell"), parser.value(shellOption),
                  {database, statementFile, QStringLiteral("--user"), parser.value(userOption),
                   QStringLiteral("--param"),
                   QStringLiteral("DATA_INICIAL:date=") + from.toString(day),
                   QStringLiteral("--param"),
                   QStringLiteral("DATA_FINAL:date=") + to.toString(day)},
                  {}};
    // Builds a dot-command that binds a date as a number, the form in which the engine keeps it.
    // Fixed notation with six decimals avoids an exponent.
    auto parameter = [](const char *name, const QDate &date) {
        return QStringLiteral(".parameter set :%1 %2")
            .arg(QLatin1String(name))
            .arg(hostdb::DateValue::fromDate(date), 0, 'f', 6);
    };
    // The sqlite3 program carries out the arguments after the database in order and in one
    // session, so both parameters must come before the SQL that uses them. The header option
    // matters to the line count: one line is taken off below to get the rows.
    Program sqlite{QStringLiteral("sqlite3"), reference,
                   {QStringLiteral("-readonly"), QStringLiteral("-csv"), QStringLiteral("-header"),
                    database, parameter("DATA_INICIAL", from), parameter("DATA_FINAL", to),
                    translated},
                   {}};

    // One run of each into a file: both must succeed and write as many lines.
    QList<qsizetype> lines;
    // These runs are not timed. They also bring the database's pages into the system's cache, so
    // the first timed run does not pay for reading them from disk.
    for (Program *program : {&shell, &sqlite}) {
        const QString output = scratch.filePath(program->name + QStringLiteral(".csv"));
        QString error;
        if (run(*program, output, &error) != 0)
            return fail(program->name, error);
        lines.append(linesOf(output));
    }
    // Only the number of lines is compared; the contents differ by design, as the two write dates
    // differently.
    if (lines.at(0) != lines.at(1))
        return fail(QStringLiteral("rows"), QStringLiteral("the shell wrote %1 lines, sqlite3 %2")
                                                .arg(lines.at(0)).arg(lines.at(1)));

    // Alternate which goes first, so neither always finds the other's pages warm.
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        // With 7 runs the shell starts runs 0, 2, 4 and 6, and sqlite3 runs 1, 3 and 5. Both
        // branches spell out the list type because a bare braced list cannot stand in a
        // conditional expression.
        for (Program *program : i % 2 == 0 ? QList<Program *>{&shell, &sqlite}
                                           : QList<Program *>{&sqlite, &shell}) {
            QString error;
            // Started just before the process, so each figure covers program start, opening the
            // database, the statement, writing the CSV and exit.
            timer.start();
            if (run(*program, QProcess::nullDevice(), &error) != 0)
                return fail(program->name, error);
            program->times.append(timer.nsecsElapsed() / 1e6);
        }
    }
    const double ours = median(shell.times);
    const double theirs = median(sqlite.times);
    std::printf("statement (translated): %s\n", qPrintable(translated));
    std::printf("period %s to %s, %lld rows, %d runs each\n", qPrintable(from.toString(Qt::ISODate)),
                qPrintable(to.toString(Qt::ISODate)), qlonglong(lines.at(0) - 1), runs);
    // Above 1 the shell is the slower: 120 ms against 100 ms prints 1.20. The ratio is only
    // reported and does not change the exit status.
    std::printf("median ms: desossa-dbshell %.1f, sqlite3 %.1f, ratio %.2f\n", ours, theirs,
                ours / theirs);
    return 0;
}
