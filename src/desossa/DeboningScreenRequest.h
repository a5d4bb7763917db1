#pragma once

class PrintRequest;
class TF_ConsultaEntradaProducaoDesossa;

// A request from the command line, carried out on the screen without showing it: the filters
// set as a user would, the screen's own search, and the tab's report or grid written to the
// request's file. Throws Error with a one-line message.
class DeboningScreenRequest final
{
public:
    // The tab's report, or the yield window's, to the request's PDF file.
    static void print(TF_ConsultaEntradaProducaoDesossa &screen, const PrintRequest &request);
    // The tab's grid, as it shows, to the request's XLSX or CSV file.
    static void exportGrid(TF_ConsultaEntradaProducaoDesossa &screen, const PrintRequest &request);

private:
    explicit DeboningScreenRequest(TF_ConsultaEntradaProducaoDesossa &screen);

    // The screen opened and its filters set as the request asks.
    void applyFilters(const PrintRequest &request);
    // Refuses a search that finds nothing.
    void search(const PrintRequest &request);

    TF_ConsultaEntradaProducaoDesossa &m_screen;
};
