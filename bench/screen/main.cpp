// The screen's own cost of a search: from the click on "Localizar" to the grid filled (the
// print twin opened on the same run), against one bare run of the tab's statement through the
// query component, on a plant-year for one month. Search and statement alternate, so both see
// the same machine.
#include "DataGrid.h"
#include "Database.h"
#include "DateEdit.h"
#include "HostDatabase.h"
#include "PageControl.h"
#include "Query.h"
#include "Statements.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>
#include <QToolButton>

#include <sys/resource.h>

#include <algorithm>
#include <functional>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        out << "usage: bench_screen PLANT_YEAR_DB LAST_DAY(yyyy-mm-dd) [RUNS] [USER]\n"
               "make the database with: bench_plantyear --keep PLANT_YEAR_DB\n";
        return 2;
    }
    const QDate lastDay = QDate::fromString(args.at(2), Qt::ISODate);
    const QDate firstDay = lastDay.addMonths(-1).addDays(1);
    const int runs = args.size() > 3 ? args.at(3).toInt() : 7;
    hostdb::HostDatabase::registerDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(hostdb::HostDatabase::driverName());
    db.setDatabaseName(args.at(1));
    db.setUserName(args.size() > 4 ? args.at(4) : QStringLiteral("DESOSSA"));
    if (!db.open()) {
        out << db.lastError().text() << '\n';
        return 1;
    }
    Database database;
    database.setAliasName(QStringLiteral("Data_Base"));
    database.setHandle(&db);

    TF_ConsultaEntradaProducaoDesossa screen;
    screen.show();
    screen.dtDataInicial->setDate(firstDay);
    screen.dtDataFinal->setDate(lastDay);
    struct Tab {
        const char *name;
        Query *query;
        const char *statement;
    };
    const Tab tabs[] = {{"Entrada", screen.Q_Entrada, "Q_EntradaAgrupado"},
                        {"Produção", screen.Q_Producao, "Q_Producao"},
                        {"Reprocesso", screen.Q_Reprocesso, "Q_Reprocesso"},
                        {"Reimpressão", screen.qryReimpressao, "qryReimpressao"}};
    out << "period " << firstDay.toString(Qt::ISODate) << " to " << lastDay.toString(Qt::ISODate)
        << ", median of " << runs << " runs\n";
    for (int page = 0; page < 4; ++page) {
        const Tab &tab = tabs[page];
        screen.pgCtrl->setCurrentIndex(page);
        QList<double> searches, alone;
        for (int i = 0; i < runs; ++i) {
            searches.append(timed([&] { screen.B_Localiza->click(); }));
            alone.append(timed([&] {
                Query q;
                q.setSql(Statements::lines(QString::fromLatin1(tab.statement)));
                // The screen's filters as it shows them: every company, line, site and family,
                // the synthetic format.
                q.setParam(QStringLiteral("codigo_empresa"), 0.0, Query::ParamType::Float);
                q.setParam(QStringLiteral("data_inicial"), firstDay, Query::ParamType::Date);
                q.setParam(QStringLiteral("data_final"), lastDay, Query::ParamType::Date);
                q.setParam(QStringLiteral("ID_LOCAL_PRODUCAO"), 0, Query::ParamType::Integer);
                q.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), 0.0, Query::ParamType::Float);
                q.setParam(QStringLiteral("CODIGO_FAMILIA"), 0.0, Query::ParamType::Float);
                q.setParam(QStringLiteral("formato"), QStringLiteral("S"), Query::ParamType::Text);
                q.open();
            }));
        }
        const double a = median(searches), b = median(alone);
        out << QString::fromUtf8(tab.name).leftJustified(12) << " rows " << tab.query->recordCount()
            << "  search " << QString::number(a, 'f', 1) << " ms, statement once "
            << QString::number(b, 'f', 1) << " ms, ratio " << QString::number(a / b, 'f', 2)
            << " (target <= 1.10)\n";
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out << "peak memory " << usage.ru_maxrss / 1024 << " MiB\n";
    return 0;
}
