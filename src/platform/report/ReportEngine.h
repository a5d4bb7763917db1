#pragma once

#include "PageModel.h"
#include "TextMeasure.h"
#include "ValueFormatter.h"

#include <QVarLengthArray>

class DataPipeline;
class PageBreaker;
class Report;
class ReportBand;
class ReportElement;

// Lays a report out into pages: walks the rows, breaks groups, keeps the totals, runs the
// bands' before-print handlers and places every band through a page breaker.
class ReportEngine final
{
public:
    explicit ReportEngine(Report &report);

    PageModel run();

private:
    enum class Placement { Body, Heading, PageFooter };
    struct PreparedElement;
    using PreparedBand = QVarLengthArray<PreparedElement, 24>;

    void runPass(int knownPageCount);
    int breakLevel(int row) const;
    void closeGroups(int level, int lastRow);
    void openGroups(int level, int row);
    void startPage();
    void finishPage();
    void printBand(ReportBand &band, int row, Placement placement);
    void printFlowing(const ReportBand &band, PreparedBand &prepared);
    // The band's elements at `top`; on a page after its first, only its memos go on.
    void placeElements(PreparedBand &prepared, double top, bool first);
    QString resolveText(const ReportElement &element, int row) const;
    QString variableText(const ReportElement &element) const;
    void placeText(QList<PlacedElement> &page, const ReportElement &element,
                   const QRectF &rect, const QString &text) const;

    Report &m_report;
    const DataPipeline *m_pipeline;
    ValueFormatter m_formatter;
    TextMeasure m_measure;
    PageModel m_model;
    PageBreaker *m_breaker = nullptr;
    int m_knownPageCount = 0;
    int m_openLevels = 0;
    int m_row = -1;
};
