#pragma once

#include "PageBreaker.h"
#include "PageModel.h"
#include "PageSource.h"
#include "TextMeasure.h"
#include "ValueFormatter.h"

#include <QVarLengthArray>

#include <functional>
#include <list>
#include <utility>
#include <vector>

class DataPipeline;
class Report;
class ReportBand;
class ReportElement;

// Lays a report out into pages: walks the rows, breaks groups, keeps the totals, runs the
// bands' before-print handlers and places every band through a page breaker. A first walk
// only measures: it counts the pages and notes how the walk stood just before each began.
// A page is laid out when it is asked for, by walking again from its note.
class ReportEngine final : public PageSource
{
public:
    explicit ReportEngine(Report &report);

    // Hears of each row walked while the pages are counted (done, of every section's rows);
    // it may turn the event loop, or throw to stop the layout.
    using Progress = std::function<void(int done, int total)>;

    // The pages read the report and its rows as they are laid out: both must outlive the
    // model and stay as they were.
    static PageModel layout(Report &report, const Progress &progress = {});
    // Reports one after the other, their pages numbered on through all of them.
    static PageModel layout(const QList<Report *> &sections, const Progress &progress = {});

    const QList<PlacedElement> &page(int index) override;

private:
    enum class Placement { Body, Heading, PageFooter };
    struct PreparedElement;
    using PreparedBand = QVarLengthArray<PreparedElement, 24>;
    // The walk at the start of a row (past the last row: of the closing bands), or at the
    // report's start when the row is -1.
    struct Checkpoint
    {
        int row = -1;
        int lastRow = -1;
        int openLevels = 0;
        PageBreaker::State breaker{};
        std::vector<double> totals;
        std::vector<char> visible;
    };

    // The report walked once, its pages counted; `rowsBefore` of `rowsTotal` were walked in
    // the sections before it. Stopped, it leaves the bands shown as they were.
    static std::shared_ptr<ReportEngine> measured(Report &report, const Progress &progress,
                                                  int rowsBefore, int rowsTotal);
    // Walks from `from`, placing only the elements of page `target` (from 1; 0: none).
    void walk(const Checkpoint &from, int target);
    void noteRowStart(int row);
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
    QString variableText(const ReportElement &element) const;
    void placeText(const ReportElement &element, const QRectF &rect, const QString &text);

    Report &m_report;
    const DataPipeline *m_pipeline;
    ValueFormatter m_formatter;
    TextMeasure m_measure;
    QList<ReportBand *> m_bands;
    PageBreaker *m_breaker = nullptr;
    bool m_measuring = false;
    const Progress *m_progress = nullptr;
    int m_rowsBefore = 0;
    int m_rowsTotal = 0;
    int m_target = 0;
    bool m_placing = false;
    bool m_done = false;
    QList<PlacedElement> m_page;
    Checkpoint m_rowStart;
    // Page by page, from the first.
    std::vector<Checkpoint> m_checkpoints;
    int m_pageCount = 0;
    int m_knownPageCount = 0;
    // Of the sections laid out before this report.
    int m_pagesBefore = 0;
    int m_openLevels = 0;
    int m_row = -1;
    // The pages laid out last, newest first: a viewer asks for the page it shows again and again.
    std::list<std::pair<int, QList<PlacedElement>>> m_recent;
};
