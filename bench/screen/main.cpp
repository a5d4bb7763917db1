// The screen's own cost of a search: from the click on "Localizar" to the grid filled (the
// print twin opened on the same run), against one bare run of the tab's statement through the
// query component, on a plant-year for one month. Search and statement alternate, so both see
// the same machine.
#include "BenchTiming.h"
#include "DataGrid.h"
#include "DateEdit.h"
#include "PageControl.h"
#include "PlantYearSession.h"
#include "Query.h"
#include "Statements.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"

#include <QApplication>
#include <QTextStream>
#include <QToolButton>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    PlantYearSession session;
    if (!session.open(args,
                      QStringLiteral("bench_screen PLANT_YEAR_DB LAST_DAY(yyyy-mm-dd) [RUNS] [USER]"),
                      7, out))
        return 2;
    const QDate firstDay = session.firstDay;
    const QDate lastDay = session.lastDay;
    const int runs = session.runs;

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
            searches.append(BenchTiming::milliseconds([&] { screen.B_Localiza->click(); }));
            alone.append(BenchTiming::milliseconds([&] {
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
        const double a = BenchTiming::median(searches), b = BenchTiming::median(alone);
        out << QString::fromUtf8(tab.name).leftJustified(12) << " rows " << tab.query->recordCount()
            << "  search " << QString::number(a, 'f', 1) << " ms, statement once "
            << QString::number(b, 'f', 1) << " ms, ratio " << QString::number(a / b, 'f', 2)
            << " (target <= 1.10)\n";
    }
    out << "peak memory " << QString::number(BenchTiming::peakMiB(), 'f', 1) << " MiB\n";
    return 0;
}
