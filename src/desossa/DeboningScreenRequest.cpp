/*
 * Runs the deboning screen without a user: it fills in the filters from a PrintRequest, calls the
 * screen's own handlers and writes a grid or a report to a file. Both exportGrid and print go
 * through search, which applies the filters first, except that the yield report needs the filters
 * alone. Each failure is thrown as an Error before the output is written.
 */
#include "DeboningScreenRequest.h"

#include "Application.h"
#include "DataGrid.h"
#include "DateEdit.h"
#include "Error.h"
#include "GridExport.h"
#include "LookupCombo.h"
#include "PageControl.h"
#include "PrintRequest.h"
#include "RadioGroup.h"
#include "ReportPrinting.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"
#include "TF_RendimentoDesossa.h"
#include "TNumEdit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

QString nothingFound()
{
    return QCoreApplication::translate("DeboningScreenRequest", "Nenhum registro encontrado para os filtros informados: nada foi gravado.");
}

// A step of the screen's own, run through its handlers, may have failed on the way: the run
// stops there, before anything is written.
void stopOnKeptError()
{
    const QString error = Application::instance().takeUnattendedError();
    if (!error.isEmpty())
        throw Error(error);
}

} // namespace

DeboningScreenRequest::DeboningScreenRequest(TF_ConsultaEntradaProducaoDesossa &screen)
    : m_screen(screen)
{
}

// FormShow comes first, as it prepares the screen; the options then override its values, and an
// option that was not given leaves them alone.
void DeboningScreenRequest::applyFilters(const PrintRequest &request)
{
    m_screen.FormShow(&m_screen);
    stopOnKeptError();
    // A negative index after setting the key means that the list has no such entry. The 'f' format
    // with no decimals prints the key in full: 1234567 would otherwise read 1.23457e+06.
    const auto choose = [](LookupCombo *combo, double key, const QString &what) {
        combo->setKeyValue(key);
        if (combo->currentIndex() < 0)
            throw Error(QCoreApplication::translate("DeboningScreenRequest", "%1 %2 não encontrado entre os que o usuário pode consultar.")
                            .arg(what, QString::number(key, 'f', 0)));
    };
    if (request.company) {
        choose(m_screen.DBLookupComboBox2, *request.company, QCoreApplication::translate("DeboningScreenRequest", "Empresa"));
        // The lines depend on the company, so they are reloaded before a line is chosen.
        m_screen.reloadLines();
    }
    if (request.line)
        choose(m_screen.DBLookupComboBox1, *request.line, QCoreApplication::translate("DeboningScreenRequest", "Linha de produção"));
    if (request.family) {
        m_screen.NumEdit2->setValue(*request.family);
        // Setting the value moves no focus, so the exit handler that looks up the name is called
        // by hand. Codes of 0 or less are not checked for a name.
        m_screen.NumEdit2Exit(&m_screen);
        if (*request.family > 0 && m_screen.Label8->text().isEmpty())
            throw Error(QCoreApplication::translate("DeboningScreenRequest", "Família %1 não encontrada.")
                            .arg(QString::number(*request.family, 'f', 0)));
    }
    // A site of 0 counts as no site, and so passes even where the company does not use sites.
    if (request.site && *request.site != 0) {
        if (!m_screen.UsandoLocalProducao)
            throw Error(QCoreApplication::translate("DeboningScreenRequest", "A empresa não registra a produção por local: não use --site."));
        choose(m_screen.dbLookLocalP, *request.site, QCoreApplication::translate("DeboningScreenRequest", "Local de produção"));
    }
    if (request.from)
        m_screen.dtDataInicial->setDate(*request.from);
    if (request.to)
        m_screen.dtDataFinal->setDate(*request.to);
    // Compares the dates as they now stand, so giving just one is checked against the screen's
    // other. Equal dates pass, as a period of one day.
    if (m_screen.dtDataFinal->date() < m_screen.dtDataInicial->date())
        throw Error(QCoreApplication::translate("DeboningScreenRequest", "Data inicial não pode ser maior que a final !"));
    if (!request.format.isEmpty())
        m_screen.cxRadioGroup1->setItemIndex(request.format == QLatin1String("A") ? 0 : 1);
    m_screen.cbEntradaAnaliticaPeso->setEnabled(m_screen.cxRadioGroup1->itemIndex() == 0);
    m_screen.cbEntradaAnaliticaPeso->setChecked(request.detail);
    // Keeps the tab control from emitting signals while the tab is switched; they resume on
    // return.
    const QSignalBlocker quiet(m_screen.pgCtrl);
    m_screen.pgCtrl->setCurrentIndex(request.tab);
}

void DeboningScreenRequest::search(const PrintRequest &request)
{
    applyFilters(request);
    m_screen.B_LocalizaClick(&m_screen);
    stopOnKeptError();
    // The print button's state after the search tells whether rows were found.
    if (!m_screen.b_imprime->isEnabled())
        throw Error(nothingFound());
}

void DeboningScreenRequest::exportGrid(TF_ConsultaEntradaProducaoDesossa &screen,
                                       const PrintRequest &request)
{
    DeboningScreenRequest(screen).search(request);
    const DataGrid &grid = *screen.dateGrids().at(request.tab);
    // A CSV path takes precedence when both are given.
    if (!request.csv.isEmpty())
        GridExport::write(grid, request.csv, GridExport::Format::Csv);
    else
        GridExport::write(grid, request.xlsx, GridExport::Format::Xlsx);
}

void DeboningScreenRequest::print(TF_ConsultaEntradaProducaoDesossa &screen, const PrintRequest &request)
{
    if (request.yield) {
        // The yield window runs its own statements over the screen's filters.
        DeboningScreenRequest(screen).applyFilters(request);
        // The window lives until this branch returns, so the PDF is finished before it is
        // destroyed.
        const std::unique_ptr<TF_RendimentoDesossa> window = screen.yieldWindow();
        stopOnKeptError();
        if (!window->b_imprime->isEnabled())
            throw Error(nothingFound());
        window->PrintToPdf(request.pdf);
        return;
    }
    DeboningScreenRequest(screen).search(request);
    // The tab must be one that has a report, since the result is dereferenced unchecked.
    ReportPrinting::writePdf(*screen.reportOfTab(request.tab), request.pdf);
}
