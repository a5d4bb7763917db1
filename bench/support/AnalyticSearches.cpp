/*
 * Drives the search screen through its own widgets. prepare() sets the period and the radio choice
 * once, and they stay on the screen; run() then takes one entry of all() at a time, so prepare()
 * has to come before the first run().
 */
#include "AnalyticSearches.h"

#include "DateEdit.h"
#include "PageControl.h"
#include "PlantYearSession.h"
#include "RadioGroup.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"

#include <QCheckBox>
#include <QTextStream>
#include <QToolButton>

const QList<AnalyticSearches::Search> &AnalyticSearches::all()
{
    // The first two entries share tab 0 and differ only in the weighing box.
    static const QList<Search> searches{{"Entrada", 0, false},
                                        {"Entrada peso a peso", 0, true},
                                        {"Produção", 1, false},
                                        {"Reprocesso", 2, false},
                                        {"Reimpressão", 3, false}};
    return searches;
}

void AnalyticSearches::prepare(TF_ConsultaEntradaProducaoDesossa &screen,
                               const PlantYearSession &session, QTextStream &out)
{
    screen.show();
    screen.dtDataInicial->setDate(session.firstDay);
    screen.dtDataFinal->setDate(session.lastDay);
    screen.cxRadioGroup1->setItemIndex(0);
    out << "period " << session.firstDay.toString(Qt::ISODate) << " to "
        << session.lastDay.toString(Qt::ISODate)
        << ", analytic, every company, site and line; median of " << session.runs << " runs\n";
}

void AnalyticSearches::run(TF_ConsultaEntradaProducaoDesossa &screen, const Search &search)
{
    screen.pgCtrl->setCurrentIndex(search.tab);
    // Set for every search, not only when true: otherwise the tick left by "Entrada peso a peso"
    // would still be there when plain "Entrada" runs again.
    screen.cbEntradaAnaliticaPeso->setChecked(search.weighings);
    screen.B_Localiza->click();
}
