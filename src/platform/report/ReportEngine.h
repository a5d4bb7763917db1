#pragma once

#include "PageBreaker.h"
#include "PageModel.h"
#include "PageSource.h"
#include "PageStore.h"
#include "TextMeasure.h"
#include "ValueFormatter.h"

#include <QVarLengthArray>

#include <functional>
#include <vector>

class DataPipeline;
class Report;
class ReportBand;
class ReportElement;

// Lays a report out into pages: walks the rows once, breaks groups, keeps the totals, runs the
// bands' before-print handlers and places every band through a page breaker into a page store.
// Painting reads the store; the bands are never walked again.
class ReportEngine final : public PageSource
{
public:
    explicit ReportEngine(Report &report);

    // Hears of each row walked while the pages are counted (done, of every section's rows);
    // it may turn the event loop, or throw to stop the layout.
    using Progress = std::function<void(int done, int total)>;

    static PageModel layout(Report &report, const Progress &progress = {});
    // Reports one after the other, their pages numbered on through all of them.
    static PageModel layout(const QList<Report *> &sections, const Progress &progress = {});

    QList<PlacedElement> page(int index) const override;

private:
    enum class Placement { Body, Heading, PageFooter };
    struct PreparedElement;
    using PreparedBand = QVarLengthArray<PreparedElement, 24>;
    // A page number or count, known only once every section is laid out.
    struct PageVariable
    {
        const ReportElement *element;
        QRectF rect;
        int page;
        qsizetype stored;
    };

    // The report walked once, its pages laid out; `rowsBefore` of `rowsTotal` were walked in
    // the sections before it. Stopped, it leaves the bands shown as they were.
    static std::shared_ptr<ReportEngine> laidOut(Report &report, const Progress &progress,
                                                 int rowsBefore, int rowsTotal);
    void walk();
    // Writes the page numbers and counts once the pages of every section are known.
    void placeVariables();
    int breakLevel(int row) const;
    void closeGroups(int level, int lastRow);
    void openGroups(int level, int row);
    void startPage();
    void finishPage();
    void printBand(ReportBand &band, int row, Placement placement);
    void printFlowing(const ReportBand &band, PreparedBand &prepared, int row);
    // The band's elements at `top`; on a page after its first, only its memos go on.
    void placeElements(PreparedBand &prepared, double top, bool first, int row);
    QString resolveText(const ReportElement &element, int row) const;
    QString variableText(const ReportElement &element, int page) const;
    PlacedElement placedText(const ReportElement &element, const QRectF &rect,
                             const QString &text) const;
    void placeText(const ReportElement &element, const QRectF &rect, const QString &text);

    Report &m_report;
    const DataPipeline *m_pipeline;
    ValueFormatter m_formatter;
    TextMeasure m_measure;
    QList<ReportBand *> m_bands;
    PageBreaker *m_breaker = nullptr;
    const Progress *m_progress = nullptr;
    int m_rowsBefore = 0;
    int m_rowsTotal = 0;
    // The page being laid out, and where its page variables sit in it.
    QList<PlacedElement> m_page;
    QList<qsizetype> m_pageVariables;
    std::vector<PageVariable> m_variables;
    PageStore m_store;
    int m_pageCount = 0;
    int m_knownPageCount = 0;
    // Of the sections laid out before this report.
    int m_pagesBefore = 0;
    int m_openLevels = 0;
    int m_row = -1;
};
