#pragma once

#include <QList>

class PlantYearSession;
class QTextStream;
class TF_ConsultaEntradaProducaoDesossa;

// The month's analytic searches that the export and printing benchmarks time tab by tab: every
// company, site and line; each date tab once, the entry tab also weighing by weighing.
class AnalyticSearches final
{
public:
    struct Search {
        const char *name;
        int tab;
        bool weighings;
    };
    static const QList<Search> &all();

    // Sets the screen to the session's month in the analytic format and says so on `out`.
    static void prepare(TF_ConsultaEntradaProducaoDesossa &screen,
                        const PlantYearSession &session, QTextStream &out);
    // Shows the search's tab and runs it.
    static void run(TF_ConsultaEntradaProducaoDesossa &screen, const Search &search);
};
