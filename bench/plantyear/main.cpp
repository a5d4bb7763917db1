// Builds a plant's year in a fresh database file and prints the time per phase, the peak
// memory and the row counts. With --keep PATH the file stays for other benchmarks.

#include "HostSchema.h"
#include "PlantYear.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>

namespace {

// These names are pasted into the SQL text by count(), so they must stay plain table names. The
// order here is the order of printing.
const char *const CountedTables[] = {
    "LOTE_ENTRADA", "LOTE_ENTRADA_ESTORNO", "INVENTARIO_CANCELADAS", "PESAGEM_DESOSSA",
    "PESAGEM_PRODUTO", "MOVIMENTO_ESTOQUE", "TABELA_PCP", "ITEM_TABELA_PCP", "ORDEM_PRODUCAO",
    "CUSTO_PRODUTO", "PRODUTO", "FAMILIA", "LINHA_PRODUCAO", "EMPRESA",
};

// A table name can't be bound as a parameter, so it is joined into the text. The result stays -1
// if the statement fails to prepare or step, which tells a failed count from an empty table's 0.
// Finalizing a null statement does nothing, so both outcomes share the same exit.
qint64 count(sqlite3 *db, const char *table)
{
    const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + table;
    sqlite3_stmt *statement = nullptr;
    qint64 rows = -1;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW) {
        rows = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return rows;
}

// Returns the exit status, so main can report an error and leave in one statement.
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
    parser.setApplicationDescription(QStringLiteral("Plant-year database build benchmark"));
    parser.addHelpOption();
    const QCommandLineOption keep(QStringLiteral("keep"),
                                  QStringLiteral("Leave the database at <path>."),
                                  QStringLiteral("path"));
    const QCommandLineOption lastDay(QStringLiteral("last-day"),
                                     QStringLiteral("Last day of the year (yyyy-MM-dd)."),
                                     QStringLiteral("date"), QStringLiteral("2025-12-31"));
    const QCommandLineOption user(QStringLiteral("user"),
                                  QStringLiteral("The plant's database user."),
                                  QStringLiteral("name"), QStringLiteral("DESOSSA"));
    parser.addOptions({keep, lastDay, user});
    parser.process(app);

    // Checked before any file is touched, so a mistyped date can't cost an existing database.
    const QDate last = QDate::fromString(parser.value(lastDay), Qt::ISODate);
    if (!last.isValid())
        return fail(QStringLiteral("--last-day"), QStringLiteral("not a date"));
    // Removed with its contents when main returns; the database goes in here only when --keep is
    // absent.
    QTemporaryDir scratch;
    const QString path = parser.isSet(keep) ? parser.value(keep)
                                            : scratch.filePath(QStringLiteral("plantyear.db"));
    // sqlite3_open would open an existing file with its old tables, so whatever stands at the
    // path, a kept database included, is deleted first.
    QFile::remove(path);

    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return fail(path, QString::fromUtf8(sqlite3_errmsg(db)));

    QElapsedTimer clock;
    clock.start();
    QString error;
    hostdb::PlantYear::Phases phases;
    if (!hostdb::HostSchema::create(db, &error))
        return fail(QStringLiteral("schema"), error);
    const double schemaSeconds = clock.elapsed() / 1000.0;
    if (!hostdb::PlantYear::fill(db, last, parser.value(user), &error, &phases))
        return fail(QStringLiteral("plant year"), error);
    // Read from the same start as the schema time, so the total includes it: a schema of 0.5 s and
    // a fill of 60 s give 60.5 s.
    const double totalSeconds = clock.elapsed() / 1000.0;

    rusage usage {};
    // Taken before the row counts below, so their queries don't add to the build's peak.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("plant year ending %s, user %s\n", qPrintable(last.toString(Qt::ISODate)),
                qPrintable(parser.value(user).toUpper()));
    std::printf("schema    %8.2f s\n", schemaSeconds);
    std::printf("inserts   %8.2f s\n", phases.insertSeconds);
    std::printf("indexes   %8.2f s\n", phases.indexSeconds);
    std::printf("analyze   %8.2f s\n", phases.analyzeSeconds);
    std::printf("total     %8.2f s\n", totalSeconds);
    std::printf("peak memory %.1f MiB\n", usage.ru_maxrss / 1024.0);
    for (const char *table : CountedTables)
        std::printf("%-22s %9lld\n", table, static_cast<long long>(count(db, table)));
    // Closed before the size is read, and before the scratch directory is removed on return.
    sqlite3_close(db);
    // The joined string is a temporary, but it lives until the end of this full expression, so the
    // pointer stays valid throughout printf.
    std::printf("file %.1f MiB%s\n", QFileInfo(path).size() / 1048576.0,
                parser.isSet(keep) ? qPrintable(QStringLiteral(", kept at ") + path) : "");
    return 0;
}
