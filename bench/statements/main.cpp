// Runs every tab's statement on a plant-year database through the query component, as the
// screen opens them: for one month and for the whole year, synthetic and analytic. Prints the
// median time, the peak memory, each month's time as a ratio to its floor (one read of the
// month's rows of the statement's largest table, run alternately with it), and flags one-month
// plans that scan a large table whole. With --plans it prints those plans.

#include "Database.h"
#include "HostDatabase.h"
#include "HostSchema.h"
#include "OrderSearch.h"
#include "PlantYear.h"
#include "Query.h"
#include "Statements.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Tables with a plant's volume: a one-month plan must not read them whole.
const QStringList LargeTables{
    QStringLiteral("LOTE_ENTRADA"), QStringLiteral("LOTE_ENTRADA_ESTORNO"),
    QStringLiteral("PESAGEM_DESOSSA"), QStringLiteral("PESAGEM_PRODUTO"),
    QStringLiteral("MOVIMENTO_ESTOQUE"), QStringLiteral("V_CONTA_CORRENTE_ESTOQUE"),
    QStringLiteral("ITEM_TABELA_PCP"), QStringLiteral("INVENTARIO_CANCELADAS"),
    QStringLiteral("CUSTO_PRODUTO")};

const QString EntryFloor = QStringLiteral(
    "SELECT SUM(P.PESO) FROM KORAX_PEC.PESAGEM_DESOSSA P\n"
    " WHERE P.DATA_MOVIMENTO BETWEEN TRUNC(:DATA_INICIAL) AND TRUNC(:DATA_FINAL)+0.99999");
// Uses the two dates exactly as bound, without stretching the last one to the end of its day as
// EntryFloor and ReprocessFloor do.
const QString LotFloor = QStringLiteral(
    "SELECT SUM(T.PESO) FROM KORAX_PCP.LOTE_ENTRADA T\n"
    " WHERE T.DATA_PRODUCAO BETWEEN :DATA_INICIAL AND :DATA_FINAL");
// Serves both the Reprocesso and the Reimpressão cases.
const QString ReprocessFloor = QStringLiteral(
    "SELECT SUM(T.PESO) FROM KORAX_PCP.LOTE_ENTRADA T\n"
    " WHERE T.DATA_PRODUCAO BETWEEN TRUNC(:DATA_INICIAL) AND (TRUNC(:DATA_FINAL)+0.99999)");
const QString OrderFloor = QStringLiteral(
    "SELECT COUNT(1) FROM KORAX_PCP.TABELA_PCP T\n"
    " WHERE T.DATA_PROGRAMACAO BETWEEN :DATA_INICIAL AND :DATA_FINAL");
// Selects by order instead of by period, so it reads only the lots of the order bound as
// SEQUENCIAL.
const QString ItemsFloor = QStringLiteral(
    "SELECT SUM(LE.PESO) FROM KORAX_PCP.LOTE_ENTRADA LE\n"
    "  JOIN KORAX_PCP.ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = LE.ID_ITEM_TABELA_PCP\n"
    " WHERE I.ID_TABELA_PCP = :SEQUENCIAL");

// Both ends belong to the period. The name is printed in the span column, and "month" is also what
// makes report() ask for a plan and apply the one-month targets.
struct Period {
    QString name;
    QDate start;
    QDate end;
};

// One statement in one format, with the floor it is compared to. `perOrder` marks a statement that
// depends on an order and not on dates: it gets a plan but no target.
struct Case {
    QString tab;
    QString statement; // a resource name, or the statement itself
    QString format;
    QString floor;
    bool perOrder = false;
};

// The two times are medians over the runs, the peak is the highest of them, and the row count is
// the last run's.
struct Measure {
    double medianMs = 0;
    double cpuMs = 0; // the median processor time: the machine may be busy with others
    double peakMiB = 0;
    int rows = 0;
};

// Status 1 means the benchmark could not be carried out; missed targets end with 2.
int fail(const QString &what, const QString &why)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(what), qPrintable(why));
    return 1;
}

// `field` must include the colon. From a line such as "VmHWM: 51200 kB" the name is cut off, the
// padding trimmed and the first word read, giving 51200. Without the file or the field the result
// is 0.
double kibOf(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble();
    }
    return 0;
}

// Counts the processor time of all the process's threads since it started, so only the difference
// of two readings is of use. 2 s and 500000000 ns give 2500.
double processorMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Needs at least one value, which main ensures by raising the run count to 1. The argument is a
// copy, so sorting does not disturb the caller's list.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Starts a new peak of the resident memory (Linux: writing 5 to clear_refs).
void resetPeak()
{
    // The new peak starts from the memory resident now, not from zero, so what the process already
    // holds is part of every figure. If the file cannot be opened, the old peak simply stays. The
    // write is flushed when `refs` goes out of scope, before the caller starts its clock.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Accepts either form that Case::statement may hold. A resource name is looked up, and other text
// is split at its line breaks, so joining the lines with a line break restores it.
QStringList linesOf(const QString &statement)
{
    return Statements::names().contains(statement) ? Statements::lines(statement)
                                                   : statement.split(QLatin1Char('\n'));
}

void bind(Query &query, const Period &period, const QString &format, double order)
{
    // Every statement gets the same full set, floors included, though OrderFloor, for one,
    // mentions only the two dates. The zeros leave company, site, line and family unfiltered.
    // planOf() binds the same values in its own way, so a change here belongs there too.
    query.setParam(QStringLiteral("codigo_empresa"), 0, Query::ParamType::Float);
    query.setParam(QStringLiteral("data_inicial"), period.start, Query::ParamType::Date);
    query.setParam(QStringLiteral("data_final"), period.end, Query::ParamType::Date);
    query.setParam(QStringLiteral("ID_LOCAL_PRODUCAO"), 0, Query::ParamType::Integer);
    query.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), 0, Query::ParamType::Float);
    query.setParam(QStringLiteral("CODIGO_FAMILIA"), 0, Query::ParamType::Float);
    query.setParam(QStringLiteral("formato"), format, Query::ParamType::Text);
    query.setParam(QStringLiteral("sequencial"), order, Query::ParamType::Float);
}

// Runs the statement and its floor alternately, which goes first alternating too, so that a
// busy moment of the machine weighs on both.
QList<Measure> measure(const QList<QStringList> &statements, const Period &period,
                       const QString &format, double order, int runs)
{
    // Results keep the order of `statements`, whichever ran first; report() relies on finding the
    // statement at 0 and its floor at 1.
    QList<Measure> measures(statements.size());
    QList<QList<double>> times(statements.size());
    QList<QList<double>> processor(statements.size());
    for (int run = 0; run < runs; ++run) {
        for (qsizetype turn = 0; turn < statements.size(); ++turn) {
            // Shifts the starting point by one each run: with two statements, run 0 goes 0, 1 and
            // run 1 goes 1, 0.
            const qsizetype i = (turn + run) % statements.size();
            Measure &m = measures[i];
            Query query;
            query.setSql(statements.at(i));
            bind(query, period, format, order);
            // Comes after the text and parameters are set and before the clock starts, so neither
            // that preparation nor the write to /proc is timed.
            resetPeak();
            QElapsedTimer clock;
            clock.start();
            const double start = processorMs();
            query.open();
            // Both readings are taken right after open() and before the row count and the peak are
            // read, so those stay out of the times.
            processor[i].append(processorMs() - start);
            times[i].append(clock.nsecsElapsed() / 1e6);
            // VmHWM is in KiB, hence the division: 51200 becomes 50 MiB.
            m.peakMiB = std::max(m.peakMiB, kibOf("VmHWM:") / 1024.0);
            m.rows = query.recordCount();
        }
    }
    for (qsizetype i = 0; i < statements.size(); ++i) {
        measures[i].medianMs = median(times.at(i));
        measures[i].cpuMs = median(processor.at(i));
    }
    return measures;
}

// The engine's plan of the statement, one step a line, indented under its parent.
QStringList planOf(QSqlDatabase &db, const QString &sql, const Period &period,
                   const QString &format, double order)
{
    QSqlQuery query(db);
    // Goes through the same driver connection as the other direct queries, with the prefix put
    // before the untranslated text. A failure is returned as the plan's only line, so it appears
    // among the printed plans instead of stopping the benchmark.
    if (!query.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
        return {query.lastError().text()};
    // Names and values are matched by position: an entry added to one list needs its partner at
    // the same place in the other.
    const QStringList names{QStringLiteral(":CODIGO_EMPRESA"), QStringLiteral(":DATA_INICIAL"),
                            QStringLiteral(":DATA_FINAL"), QStringLiteral(":ID_LOCAL_PRODUCAO"),
                            QStringLiteral(":ID_LINHA_PRODUCAO"),
                            QStringLiteral(":CODIGO_FAMILIA"), QStringLiteral(":FORMATO"),
                            QStringLiteral(":SEQUENCIAL")};
    // The days are bound as midnight date-times, so `end` here is the start of the last day.
    const QVariantList values{0.0, QDateTime(period.start, QTime(0, 0)),
                              QDateTime(period.end, QTime(0, 0)), 0, 0.0, 0.0, format, order};
    for (qsizetype i = 0; i < names.size(); ++i)
        query.bindValue(names.at(i), values.at(i));
    if (!query.exec())
        return {query.lastError().text()};
    QStringList plan;
    // Maps each step's id to its depth. The top steps name parent 0, which is not in the map, so
    // they get -1 + 1 = 0; a child of a step at depth 1 gets 2 and four spaces. This relies on a
    // parent being listed before its children.
    QHash<int, int> depth;
    while (query.next()) {
        const int level = depth.value(query.value(1).toInt(), -1) + 1;
        depth.insert(query.value(0).toInt(), level);
        plan.append(QString(2 * level, QLatin1Char(' ')) + query.value(3).toString());
    }
    return plan;
}

// Plan steps that read a large table whole: SCAN of one of their aliases or names.
QStringList wholeScans(const QString &sql, const QStringList &plan)
{
    // The plan names a table by its alias where the statement gives one, so the aliases found in
    // the SQL are added to the table names, which cover tables used without one.
    QStringList names = LargeTables;
    // Captures the table and the word after it, skipping a schema: "FROM korax_pec.PESAGEM_DESOSSA
    // P" yields PESAGEM_DESOSSA and P. Where no alias follows, the second word is a keyword such
    // as ON, which does no harm in the list.
    static const QRegularExpression source(
        QStringLiteral("(?:FROM|JOIN)\\s+(?:\\w+\\.)?(\\w+)\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch &m : source.globalMatch(sql)) {
        if (LargeTables.contains(m.captured(1).toUpper()))
            names.append(m.captured(2).toUpper());
    }
    QStringList scans;
    for (const QString &step : plan) {
        // Trimming removes the indentation planOf() added, which would otherwise make the first
        // word empty. Only the first two words count, so "SCAN P USING INDEX ..." is reported as
        // well, since it still walks the whole index, while "SEARCH P ..." is not.
        const QStringList words = step.trimmed().split(QLatin1Char(' '));
        if (words.size() > 1 && words.at(0) == QLatin1String("SCAN")
            && names.contains(words.at(1).toUpper()))
            scans.append(step.trimmed());
    }
    return scans;
}

// The user's order with the most lots: the heaviest the orders tab loads.
double busiestOrder(QSqlDatabase &db)
{
    // The join to the lots gives one row per lot, so COUNT(1) ranks orders by lots and not by
    // items: three items of 10 lots each count 30. USER limits the choice to production lines
    // assigned to the connection's user.
    QSqlQuery query(db);
    query.exec(QStringLiteral(
        "SELECT I.ID_TABELA_PCP FROM KORAX_PCP.ITEM_TABELA_PCP I\n"
        "  JOIN KORAX_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = I.ID_TABELA_PCP\n"
        "  JOIN KORAX_PCP.USUARIO_LINHA_PRODUCAO UL\n"
        "    ON UL.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
        "  JOIN KORAX_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP\n"
        " WHERE UL.USUARIO = USER\n"
        " GROUP BY I.ID_TABELA_PCP ORDER BY COUNT(1) DESC"));
    // The first row is the busiest order. Without one the result is 0, which is then bound as the
    // order in all the statements.
    return query.next() ? query.value(0).toDouble() : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Statement benchmark on a plant's year"));
    parser.addHelpOption();
    const QCommandLineOption dbOption(
        QStringLiteral("db"), QStringLiteral("Plant-year database (bench_plantyear --keep); "
                                             "built in a scratch folder when left out."),
        QStringLiteral("path"));
    const QCommandLineOption lastDayOption(QStringLiteral("last-day"),
                                           QStringLiteral("Last day of the plant's year."),
                                           QStringLiteral("date"), QStringLiteral("2025-12-31"));
    const QCommandLineOption monthOption(QStringLiteral("month"),
                                         QStringLiteral("The month timed (yyyy-MM)."),
                                         QStringLiteral("month"), QStringLiteral("2025-06"));
    const QCommandLineOption userOption(QStringLiteral("user"),
                                        QStringLiteral("The plant's database user."),
                                        QStringLiteral("name"), QStringLiteral("DESOSSA"));
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Runs per figure (the median is shown)."),
                                        QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption plansOption(QStringLiteral("plans"),
                                         QStringLiteral("Print the one-month plans."));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Time only the statements so named."),
                                        QStringLiteral("name"));
    parser.addOptions({dbOption, lastDayOption, monthOption, userOption, runsOption,
                       plansOption, onlyOption});
    parser.process(app);

    const QDate lastDay = QDate::fromString(parser.value(lastDayOption), Qt::ISODate);
    // The option names only a month, so the first day is added to make it a full date: 2025-06
    // becomes 2025-06-01.
    const QDate month = QDate::fromString(parser.value(monthOption) + QStringLiteral("-01"),
                                          Qt::ISODate);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    if (!lastDay.isValid() || !month.isValid())
        return fail(QStringLiteral("--last-day/--month"), QStringLiteral("not a date"));

    // Lives until main returns, so a database built inside it stays on disk for all the
    // measurements.
    QTemporaryDir scratch;
    QString path = parser.value(dbOption);
    if (path.isEmpty()) {
        path = scratch.filePath(QStringLiteral("plantyear.db"));
        sqlite3 *raw = nullptr;
        QString error;
        sqlite3_open(QFile::encodeName(path).constData(), &raw);
        // The year is filled in only if the schema was created, and whichever step fails leaves
        // its reason in `error`.
        const bool built = hostdb::HostSchema::create(raw, &error)
            && hostdb::PlantYear::fill(raw, lastDay, parser.value(userOption), &error);
        // Closed on success and on failure alike, and before the driver opens the same file below.
        sqlite3_close(raw);
        if (!built)
            return fail(QStringLiteral("plant year"), error);
    }

    // Must come before addDatabase(), which looks the driver up by name.
    hostdb::HostDatabase::registerDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(hostdb::HostDatabase::driverName());
    db.setDatabaseName(path);
    // The same user the plant's year was filled for. Another name could leave busiestOrder()
    // without an order, as it selects by USER.
    db.setUserName(parser.value(userOption));
    if (!db.open())
        return fail(path, db.lastError().text());
    Database database;
    database.setAliasName(QStringLiteral("Data_Base"));
    // Receives the address of `db`, not a copy. `db` is declared first and therefore destroyed
    // after `database`.
    database.setHandle(&db);

    // A month ends the day before the next one begins: 2025-06-01 goes to 2025-07-01 and back to
    // 2025-06-30. The year is 365 days with both ends counted, so 2025-12-31 starts it at
    // 2025-01-01, while a leap year's 2024-12-31 starts it at 2024-01-02.
    const QList<Period> periods{
        {QStringLiteral("month"), month, month.addMonths(1).addDays(-1)},
        {QStringLiteral("year"), lastDay.addDays(-364), lastDay}};
    // Looked up once, before anything is timed, so that every run binds the same order.
    const double order = busiestOrder(db);
    OrderSearch::Filter search;
    const QString S = QStringLiteral("S");
    const QString A = QStringLiteral("A");
    QList<Case> cases;
    // Five statements in two formats make ten cases, each timed for both periods. The orders
    // search is not among them because its text changes with the period.
    for (const QString &format : {S, A}) {
        cases.append({QStringLiteral("Entrada"), QStringLiteral("Q_EntradaAgrupado"), format,
                      EntryFloor});
        cases.append({QStringLiteral("Entrada"), QStringLiteral("Q_EntradaAnalitico"), format,
                      EntryFloor});
        cases.append({QStringLiteral("Produção"), QStringLiteral("Q_Producao"), format,
                      LotFloor});
        cases.append({QStringLiteral("Reprocesso"), QStringLiteral("Q_Reprocesso"), format,
                      ReprocessFloor});
        cases.append({QStringLiteral("Reimpressão"), QStringLiteral("qryReimpressao"), format,
                      ReprocessFloor});
    }

    std::printf("plant year %s, %d runs a figure, month %s, busiest order %.0f\n",
                qPrintable(path), runs, qPrintable(month.toString(QStringLiteral("yyyy-MM"))),
                order);
    std::printf("%-12s %-20s %-3s %-5s %7s %9s %7s %8s %8s %6s %5s  %s\n", "tab",
                "statement", "fmt", "span", "rows", "median ms", "cpu ms", "peak MiB",
                "floor ms", "ratio", "plan", "targets");
    // Plans are collected whether or not they were asked for, and printed after the table so that
    // they do not break up its rows.
    QStringList plans;
    bool allMet = true;
    // The option may be repeated; an empty list means every statement.
    const QStringList only = parser.values(onlyOption);
    // Times one case, judges it and prints its row. It adds to `plans` and can only lower
    // `allMet`, so the final line sums up all the calls.
    auto report = [&](const Case &c, const Period &period) {
        const QString sql = linesOf(c.statement).join(QLatin1Char('\n'));
        // The orders search arrives as SQL text instead of a resource name, so it gets a fixed
        // name for the table and for the --only option.
        const QString name = Statements::names().contains(c.statement)
            ? c.statement
            : QStringLiteral("PesquisaOrdemProducao");
        // A skipped case leaves `allMet` untouched, so with --only the final verdict speaks only
        // for what was timed.
        if (!only.isEmpty() && !only.contains(name))
            return;
        const QList<Measure> measures =
            measure({linesOf(c.statement), linesOf(c.floor)}, period, c.format, order, runs);
        const Measure &m = measures.at(0);
        const Measure &floor = measures.at(1);
        // The lower limit keeps a floor too quick to measure from causing a division by zero. A
        // statement of 45 ms over a floor of 3 ms gives 15, which still meets the target.
        const double ratio = m.medianMs / std::max(floor.medianMs, 0.001);
        QString plan = QStringLiteral("-");
        QString verdict;
        // Year spans are left without a plan and show "-", since reading much of a large table is
        // to be expected there.
        if (period.name == QLatin1String("month") || c.perOrder) {
            const QStringList steps = planOf(db, sql, period, c.format, order);
            const QStringList scans = wholeScans(sql, steps);
            plan = scans.isEmpty() ? QStringLiteral("ok") : QStringLiteral("SCAN");
            // The targets are the one-month statements'; an order's items have no period.
            if (!c.perOrder) {
                // All three must hold: 300.0 ms misses while a ratio of exactly 15 passes, and one
                // whole scan is a miss however quick the statement was.
                const bool met = m.medianMs < 300 && ratio <= 15 && scans.isEmpty();
                allMet = allMet && met;
                verdict = met ? QStringLiteral("met") : QStringLiteral("MISSED");
            }
            plans.append(QStringLiteral("== %1 %2 (%3)").arg(name, c.format, period.name));
            plans += steps;
            for (const QString &scan : scans)
                plans.append(QStringLiteral("!! whole scan: ") + scan);
        } else if (c.format == A && (name == QLatin1String("Q_Producao")
                                     || name == QLatin1String("Q_EntradaAnalitico"))) {
            // A year's search of the two largest results must stay short enough to wait for.
            const bool met = m.medianMs <= 1500;
            // Shares the flag with the one-month targets, so a slow year alone makes the program
            // end with 2. Year rows of other statements or of format S keep an empty verdict.
            allMet = allMet && met;
            verdict = met ? QStringLiteral("met") : QStringLiteral("MISSED");
        }
        // Padded as text: the tabs' names are not all ASCII.
        std::printf("%s %-20s %-3s %-5s %7d %9.1f %7.1f %8.1f %8.1f %6.1f %5s  %s\n",
                    qPrintable(c.tab.leftJustified(12)), qPrintable(name), qPrintable(c.format),
                    qPrintable(period.name), m.rows, m.medianMs, m.cpuMs, m.peakMiB,
                    floor.medianMs, ratio, qPrintable(plan), qPrintable(verdict));
    };
    // All month rows come first, then the year's. The order within a period follows `cases`, with
    // the orders search last.
    for (const Period &period : periods) {
        for (const Case &c : std::as_const(cases))
            report(c, period);
        // The filter takes its dates as text, and they must be set before statement() builds the
        // SQL from them. The same `search` object is reused, so the second period overwrites the
        // first.
        search.startDate = period.start.toString(QStringLiteral("dd/MM/yyyy"));
        search.endDate = period.end.toString(QStringLiteral("dd/MM/yyyy"));
        report({QStringLiteral("Ordens"), OrderSearch::statement(search), S, OrderFloor},
               period);
    }
    // Runs once, outside the loop, since the items depend on the order alone. The period only
    // fills the date parameters and supplies the word "order" for the span column.
    report({QStringLiteral("Ordens"), QStringLiteral("Q_ItensProduzidos"), S, ItemsFloor, true},
           {QStringLiteral("order"), month, month});
    std::printf("targets: one-month statements under 300 ms, within 15x their floor, no whole "
                "scan of a large table; a year of production and of the analytic entry in "
                "format A within 1.5 s: %s\n", allMet ? "met" : "MISSED");
    if (parser.isSet(plansOption)) {
        for (const QString &line : std::as_const(plans))
            std::printf("%s\n", qPrintable(line));
    }
    // Lets a script tell the outcomes apart: 0 when the judged statements met their targets, 2
    // when one missed, and 1 from fail() when the benchmark could not run.
    return allMet ? 0 : 2;
}
