/*
 * Turns report sections into pages of placed elements. For each section walk() goes through the
 * rows, opens and closes groups and sends each band through printBand(), while a PageBreaker
 * decides where it lands and calls back to start and finish pages. Finished pages go to the store,
 * which page() reads later. Page numbers and dates are first placed as blanks and filled in by
 * placeVariables() once every section has been counted. Because a page can break inside almost any
 * printing step, m_row and m_openLevels must be right before a band is printed: the callbacks read
 * them.
 */
#include "ReportEngine.h"

#include "DataPipeline.h"
#include "PageBreaker.h"
#include "Report.h"
#include "SectionPages.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {
// Turns pen widths into paper units: 0.75 points is about 0.265 mm.
constexpr double millimetresPerPoint = 25.4 / 72.0;
// Heights are sums of millimetre fractions; this keeps an exact fit from breaking.
constexpr double tolerance = 1e-6;
}

// One element of a band during printing. It points into the band's own list, so that list must not
// change until the band has been placed.
struct ReportEngine::PreparedElement
{
    const ReportElement *element;
    // A memo's lines; other elements find their text as they are placed.
    QStringList lines;
    // A memo's lines still to print, and how many of them the current page takes.
    qsizetype nextLine = 0;
    qsizetype lineCount = 0;
};

ReportEngine::ReportEngine(Report &report)
    : m_report(report)
    , m_pipeline(report.pipeline())
    , m_formatter(report.locale(), report.dateFormat())
    , m_bands(report.bands())
{
}

std::shared_ptr<ReportEngine> ReportEngine::laidOut(Report &report, const Progress &progress,
                                                    int rowsBefore, int rowsTotal)
{
    // Shared, because the engine itself becomes the page source that the finished model reads
    // from.
    auto engine = std::make_shared<ReportEngine>(report);
    std::vector<char> visible;
    // Hooks may hide or show bands as they run, so the starting state is noted in case the walk is
    // abandoned.
    for (const ReportBand *band : std::as_const(engine->m_bands))
        visible.push_back(band->isVisible());
    if (progress)
        engine->m_progress = &progress;
    engine->m_rowsBefore = rowsBefore;
    engine->m_rowsTotal = rowsTotal;
    try {
        engine->walk();
    } catch (...) {
        // An exception, such as one thrown by the progress function to stop the layout, leaves the
        // bands as visible as they were before. After a completed walk they stay as the hooks left
        // them.
        for (qsizetype index = 0; index < engine->m_bands.size(); ++index)
            engine->m_bands.at(index)->setVisible(visible.at(size_t(index)));
        throw;
    }
    // The function belongs to the caller while the engine lives on in the page model, so the
    // pointer must not outlast the walk.
    engine->m_progress = nullptr;
    return engine;
}

PageModel ReportEngine::layout(Report &report, const Progress &progress)
{
    return layout(QList<Report *>{&report}, progress);
}

PageModel ReportEngine::layout(const QList<Report *> &sections, const Progress &progress)
{
    int rowsTotal = 0;
    // Counted over all sections up front, so that progress runs through them as one job.
    for (const Report *report : sections)
        rowsTotal += report->pipeline() ? report->pipeline()->rowCount() : 0;
    QList<std::shared_ptr<ReportEngine>> engines;
    QList<std::pair<std::shared_ptr<PageSource>, int>> parts;
    int pages = 0;
    int rowsBefore = 0;
    for (Report *report : sections) {
        std::shared_ptr<ReportEngine> engine = laidOut(*report, progress, rowsBefore, rowsTotal);
        rowsBefore += engine->m_pipeline ? engine->m_pipeline->rowCount() : 0;
        // Sections are numbered on from one another: after a section of 3 pages, the next one's
        // first page is 3 + 1 = 4.
        engine->m_pagesBefore = pages;
        pages += engine->m_pageCount;
        engines.append(engine);
        parts.append({engine, engine->m_pageCount});
    }
    // With two passes every page knows how many there are; one pass shows the pages so far.
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (sections.at(i)->passes() > 1)
            engines.at(i)->m_knownPageCount = pages;
        // This needs a second loop because the total in pages is complete only after every section
        // has been walked.
        engines.at(i)->placeVariables();
    }
    // The first section's paper is used for the whole model, so the list must not be empty.
    const QSizeF paper = sections.first()->paperSize();
    if (engines.size() == 1)
        return PageModel(paper, pages, engines.first());
    return PageModel(paper, pages, std::make_shared<SectionPages>(parts));
}

QList<PlacedElement> ReportEngine::page(int index) const
{
    return m_store.page(index);
}

void ReportEngine::walk()
{
    m_page.clear();
    const int rows = m_pipeline ? m_pipeline->rowCount() : 0;
    ReportBand &pageFooter = m_report.pageFooter();
    // The footer's room is taken off the body once, from its visibility and height before any row.
    // With a 10 mm footer on default A4, the body ends at 297 - 19.05 - 10 = 267.95 mm.
    const double footerRoom = pageFooter.isVisible() ? pageFooter.height() : 0.0;
    PageBreaker breaker(m_report.margins().top(),
                        m_report.paperSize().height() - m_report.margins().bottom()
                            - footerRoom);
    breaker.setPageStarted([this](PageBreaker &) { startPage(); });
    breaker.setPageFinished([this](PageBreaker &) { finishPage(); });
    // The callbacks place bands through this pointer, so it is set before the first page begins.
    // The breaker is local, so the pointer is cleared when the walk ends.
    m_breaker = &breaker;

    m_report.totals().resetAll();
    m_openLevels = 0;
    // -1 stands for no row; fields then resolve to an empty text instead of asking the pipeline.
    m_row = rows > 0 ? 0 : -1;
    breaker.begin();

    const int groups = m_report.groupCount();
    for (int row = 0; row < rows; ++row) {
        if (m_progress)
            (*m_progress)(m_rowsBefore + row, m_rowsTotal);
        // The first row has no predecessor to compare with, so it opens every group from the
        // outermost.
        const int level = row == 0 ? 0 : breakLevel(row);
        // Old groups close before new ones open, and with the previous row, so their footers show
        // the values and totals of the rows they cover.
        if (row > 0)
            closeGroups(level, row - 1);
        openGroups(level, row);
        // Added after the group headers and before the detail band: a detail's running total
        // includes its own row, while a header's does not yet.
        m_report.totals().add(*m_pipeline, row);
        // openGroups() leaves m_row alone when no group breaks, so it is set here before the
        // detail band can start a page.
        m_row = row;
        printBand(m_report.detail(), row, Placement::Body);
    }
    if (m_progress)
        (*m_progress)(m_rowsBefore + rows, m_rowsTotal);
    if (rows > 0 && groups > 0)
        closeGroups(0, rows - 1);
    // With no rows the summary still prints, with row -1.
    printBand(m_report.summary(), m_row, Placement::Body);
    breaker.finish();
    // Read after finishing, when the breaker stands on the last page.
    m_pageCount = breaker.pageNumber();
    m_breaker = nullptr;
}

void ReportEngine::placeVariables()
{
    for (const PageVariable &variable : m_variables) {
        const QString text = variableText(*variable.element, m_pagesBefore + variable.page);
        // The blank sits in the store already, at the index finishPage() noted, and is rewritten
        // there.
        PlacedElement &stored = m_store.wholeElement(variable.stored);
        if (text.isEmpty())
            stored.text.clear();
        else
            stored = placedText(*variable.element, variable.rect, text);
    }
    m_variables.clear();
    m_variables.shrink_to_fit();
}

// Finds the outermost group whose field differs from the row before, so the row must be at least
// 1. With three groups and a change in the second it returns 1, which also closes and reopens the
// third. With no change it returns 3, and the loops over the levels do nothing.
int ReportEngine::breakLevel(int row) const
{
    const int groups = m_report.groupCount();
    for (int level = 0; level < groups; ++level) {
        const QString field = m_report.group(level).breakField();
        if (m_pipeline->value(row, field) != m_pipeline->value(row - 1, field))
            return level;
    }
    return groups;
}

void ReportEngine::closeGroups(int level, int lastRow)
{
    // Page headings caused by a footer show the closing group's last row rather than the new one.
    m_row = lastRow;
    // Inner groups close first, and each total is reset only after the footer that prints it.
    for (int inner = m_report.groupCount() - 1; inner >= level; --inner) {
        // Still open while its footer prints, so a footer pushed onto a new page comes
        // under its own group's header.
        m_openLevels = inner + 1;
        printBand(m_report.group(inner).footer(), lastRow, Placement::Body);
        m_report.totals().reset(inner);
        m_openLevels = inner;
    }
}

void ReportEngine::openGroups(int level, int row)
{
    const int groups = m_report.groupCount();
    if (level >= groups)
        return;
    m_row = row;
    for (int inner = level; inner < groups; ++inner) {
        if (m_report.group(inner).startsNewPage()) {
            // One break serves all the groups opening here, so the search stops at the first that
            // asks for it.
            m_breaker->breakPage();
            break;
        }
    }
    // Keep the new headers with their first row rather than strand them at a page's foot.
    double block = m_report.detail().isVisible() ? m_report.detail().height() : 0.0;
    for (int inner = level; inner < groups; ++inner) {
        ReportBand &header = m_report.group(inner).header();
        if (header.isVisible())
            block += header.height();
    }
    // Done before any new header prints and while m_openLevels still counts only the outer groups,
    // so a page started here repeats just their headers.
    m_breaker->ensureRoom(block);
    for (int inner = level; inner < groups; ++inner) {
        printBand(m_report.group(inner).header(), row, Placement::Body);
        // Raised only after the header has printed; otherwise a page started by that header would
        // reprint it and then print it again.
        m_openLevels = inner + 1;
    }
}

void ReportEngine::startPage()
{
    // Uses the current row, which the caller has set, since the breaker passes none.
    printBand(m_report.pageHeader(), m_row, Placement::Heading);
    for (int level = 0; level < m_openLevels; ++level) {
        ReportGroup &group = m_report.group(level);
        if (group.reprintsHeader())
            printBand(group.header(), m_row, Placement::Heading);
    }
}

void ReportEngine::finishPage()
{
    // The footer has to join m_page before the page is handed to the store.
    printBand(m_report.pageFooter(), m_row, Placement::PageFooter);
    const QList<qsizetype> stored = m_store.append(m_page, m_pageVariables);
    // This page's variables are the last ones in m_variables, in the same order as
    // m_pageVariables. With 5 gathered and 2 on this page, they are entries 5 - 2 = 3 and 5 - 1 =
    // 4.
    for (qsizetype index = 0; index < stored.size(); ++index)
        m_variables.at(m_variables.size() - size_t(stored.size() - index)).stored = stored.at(index);
    m_page.clear();
    m_pageVariables.clear();
}

void ReportEngine::printBand(ReportBand &band, int row, Placement placement)
{
    // Runs even for a hidden band, and before its elements are read, so a hook can show the band
    // or change its texts for this row.
    band.beforePrint(row);
    if (!band.isVisible())
        return;

    PreparedBand prepared;
    double height = band.height();
    bool flows = false;
    for (const ReportElement &element : band.elements()) {
        switch (element.kind()) {
        case ReportElement::Kind::Memo: {
            const double width = element.fullWidth() ? m_report.printableWidth()
                                                      : element.width();
            const QStringList lines = m_measure.wrap(element.font(),
                                                     resolveText(element, row), width);
            const double bottom = element.top()
                + lines.size() * m_measure.lineHeight(element.font());
            // Memos stretch the band: 3 lines of 4 mm starting at 2 mm need 14 mm, so a 10 mm band
            // becomes 14 mm tall.
            height = std::max(height, bottom);
            prepared.append({&element, lines, 0, lines.size()});
            flows = true;
            break;
        }
        default:
            prepared.append({&element, {}});
        }
    }
    // Boxes go first so that the texts they shade paint over them.
    std::stable_partition(prepared.begin(), prepared.end(), [](const PreparedElement &p) {
        return p.element->kind() == ReportElement::Kind::Box;
    });

    switch (placement) {
    case Placement::Body:
        // Only a band with a memo is split, and only when it does not fit in what is left;
        // otherwise it is placed in one piece.
        if (flows && height > m_breaker->remaining() + tolerance)
            printFlowing(band, prepared, row);
        else
            placeElements(prepared, m_breaker->place(height), true, row);
        break;
    case Placement::Heading:
        placeElements(prepared, m_breaker->placeHeading(height), true, row);
        break;
    case Placement::PageFooter:
        // Measured up from the bottom margin rather than from the last body band, so the footer
        // sits at the same place on short pages.
        placeElements(prepared,
                      m_report.paperSize().height() - m_report.margins().bottom() - height, true,
                      row);
        break;
    }
}

void ReportEngine::printFlowing(const ReportBand &band, PreparedBand &prepared, int row)
{
    // A memo that runs past the page's foot goes on at the top of the next page; the band's
    // other elements print once, with its first part.
    bool first = true;
    for (;;) {
        const double room = m_breaker->remaining();
        double height = first ? band.height() : 0.0;
        bool progress = false;
        for (PreparedElement &item : prepared) {
            if (item.element->kind() != ReportElement::Kind::Memo)
                continue;
            const double lineHeight = m_measure.lineHeight(item.element->font());
            const double offset = first ? item.element->top() : 0.0;
            const qsizetype left = item.lines.size() - item.nextLine;
            // With 20 mm of room, an offset of 2 and lines of 4 mm, 18 / 4 = 4.5 gives 4 lines.
            // The tolerance keeps an exact fit from losing its last line, and the clamp turns a
            // negative result into 0.
            const auto fitting = qsizetype(std::floor((room - offset) / lineHeight + tolerance));
            item.lineCount = std::clamp<qsizetype>(fitting, 0, left);
            progress = progress || item.lineCount > 0;
            height = std::max(height, offset + item.lineCount * lineHeight);
        }
        // Start a new page if no line fits or the band's fixed height is too tall. This happens
        // only if the page already has body content; on an empty page another break would gain
        // nothing and the loop would not end.
        if ((!progress || height > room + tolerance) && m_breaker->hasBody()) {
            m_breaker->breakPage();
            // Nothing has been printed yet, so the fit is worked out again for the new page with
            // the same value of first.
            continue;
        }
        if (!progress) { // a page too short for one line: print one line a page all the same
            for (PreparedElement &item : prepared) {
                if (item.element->kind() == ReportElement::Kind::Memo
                    && item.nextLine < item.lines.size()) {
                    item.lineCount = 1;
                    height = std::max(height, (first ? item.element->top() : 0.0)
                                                  + m_measure.lineHeight(item.element->font()));
                }
            }
        }
        // Placing also moves each memo's nextLine forward, which the test for completion below
        // relies on.
        placeElements(prepared, m_breaker->place(height), first, row);
        const bool done = std::all_of(prepared.cbegin(), prepared.cend(), [](const PreparedElement &p) {
            return p.nextLine >= p.lines.size() || p.element->kind() != ReportElement::Kind::Memo;
        });
        if (done)
            return;
        m_breaker->breakPage();
        // From here on, memo lines start at the top of the page and the band's set height no
        // longer counts.
        first = false;
    }
}

// Adds the prepared elements to the current page, shifting them from band positions to paper
// positions. With first false, only the memos' remaining lines are placed.
void ReportEngine::placeElements(PreparedBand &prepared, double top, bool first, int row)
{
    const double left = m_report.margins().left();
    for (PreparedElement &item : prepared) {
        const ReportElement &element = *item.element;
        const QRectF rect(element.fullWidth() ? left : left + element.left(),
                          top + element.top(),
                          element.fullWidth() ? m_report.printableWidth() : element.width(),
                          element.height());
        if (element.kind() == ReportElement::Kind::Memo) {
            const double lineHeight = m_measure.lineHeight(element.font());
            const double memoTop = first ? rect.top() : top;
            const qsizetype end = std::min(item.lines.size(), item.nextLine + item.lineCount);
            // Each line becomes its own text element. An empty line adds none but still takes up
            // its height, since the position follows from the index.
            for (qsizetype index = item.nextLine; index < end; ++index) {
                placeText(element,
                          QRectF(rect.left(), memoTop + (index - item.nextLine) * lineHeight,
                                 rect.width(), lineHeight),
                          item.lines.at(index));
            }
            // The next call, on the following page, resumes here.
            item.nextLine = end;
            continue;
        }
        if (!first)
            continue;
        switch (element.kind()) {
        case ReportElement::Kind::Line: {
            PlacedElement line;
            line.kind = PlacedElement::Kind::Line;
            line.rect = QRectF(rect.left(), rect.top(), rect.width(),
                               ReportElement::lineWidthPoints * millimetresPerPoint);
            m_page.append(line);
            break;
        }
        case ReportElement::Kind::Box: {
            PlacedElement box;
            box.kind = PlacedElement::Kind::Box;
            box.rect = rect;
            box.fill = element.fill();
            box.outline = element.outline();
            m_page.append(box);
            break;
        }
        case ReportElement::Kind::Picture: {
            if (element.image().isNull())
                break;
            PlacedElement picture;
            picture.kind = PlacedElement::Kind::Picture;
            picture.rect = rect;
            picture.image = element.image();
            m_page.append(picture);
            break;
        }
        case ReportElement::Kind::Polyline: {
            PlacedElement polyline;
            polyline.kind = PlacedElement::Kind::Polyline;
            // The points are relative to the element, so they move by its corner on the paper. The
            // rectangle is then taken from them, not from the element's size.
            polyline.points = element.points().translated(rect.topLeft());
            polyline.rect = polyline.points.boundingRect();
            polyline.fill = element.fill();
            polyline.penWidth = element.penWidth();
            polyline.penStyle = element.penStyle();
            m_page.append(polyline);
            break;
        }
        case ReportElement::Kind::Variable:
            // Kept in place, written once the page count is known.
            m_pageVariables.append(m_page.size());
            // Entered together with the page's slot list, which finishPage() pairs up; the -1 is
            // replaced there by the element's index in the store. The element pointer must stay
            // good until placeVariables() has run.
            m_variables.push_back({&element, rect, m_breaker->pageNumber(), -1});
            m_page.append(PlacedElement());
            break;
        default:
            placeText(element, rect, resolveText(element, row));
        }
    }
}

QString ReportEngine::resolveText(const ReportElement &element, int row) const
{
    switch (element.kind()) {
    case ReportElement::Kind::Field:
    case ReportElement::Kind::Memo: {
        // Without a field name, the element's own text is shown, even when there are no rows.
        if (element.field().isEmpty())
            return element.text();
        if (!m_pipeline || row < 0)
            return {};
        const QVariant value = m_pipeline->value(row, element.field());
        const QString text = m_formatter.format(value, element.pattern());
        // A text runs no further than its field, as on the printed form; a number is never
        // cut, since a figure missing its first digits would read as another figure.
        if (element.kind() == ReportElement::Kind::Memo || element.autoWidth()
            || value.typeId() != QMetaType::QString)
            return text;
        return m_measure.fit(element.font(), text,
                             element.fullWidth() ? m_report.printableWidth() : element.width());
    }
    case ReportElement::Kind::Total:
        // The total is read as it stands at this moment, so the same element gives different
        // values from one printing to the next.
        return m_formatter.format(m_report.totals().value(element.field()), element.pattern());
    case ReportElement::Kind::Computed:
        return m_formatter.format(element.compute()(m_report.totals()), element.pattern());
    default:
        return element.text();
    }
}

QString ReportEngine::variableText(const ReportElement &element, int page) const
{
    // A single pass does not know the page count yet: it shows the pages laid out so far.
    const int pageCount = m_knownPageCount > 0 ? m_knownPageCount : page;
    switch (element.variable()) {
    case ReportElement::Variable::PageNumber:
        return element.text().arg(page);
    case ReportElement::Variable::PageCount:
        return element.text().arg(pageCount);
    case ReportElement::Variable::PageNumberOfCount:
        // Each arg() fills the lowest marker left, so page comes first: "%1 / %2" with 3 and 12
        // becomes "3 / 12".
        return element.text().arg(page).arg(pageCount);
    case ReportElement::Variable::PrintDate:
        return element.text().arg(m_formatter.formatDate(m_report.printDate()));
    }
    return {};
}

void ReportEngine::placeText(const ReportElement &element, const QRectF &rect,
                             const QString &text)
{
    // An empty text leaves no element on the page.
    if (!text.isEmpty())
        m_page.append(placedText(element, rect, text));
}

PlacedElement ReportEngine::placedText(const ReportElement &element, const QRectF &rect,
                                       const QString &text) const
{
    PlacedElement placed;
    placed.text = text;
    placed.font = element.font();
    placed.alignment = element.alignment();
    placed.rect = rect;
    // An element without a height gets one line's height so that its text has a box to stand in.
    if (rect.height() <= 0)
        placed.rect.setHeight(m_measure.lineHeight(element.font()));
    if (element.autoWidth()) {
        const double width = m_measure.width(element.font(), text);
        // The aligned edge stays put while the box takes the text's width. For a box from 100 to
        // 140 mm and a 15 mm text, right alignment gives 125 to 140 and centring gives 112.5 to
        // 127.5. Left alignment keeps the left edge.
        if (element.alignment() & Qt::AlignRight)
            placed.rect.setLeft(rect.right() - width);
        else if (element.alignment() & Qt::AlignHCenter)
            placed.rect.setLeft(rect.center().x() - width / 2);
        placed.rect.setWidth(width);
    }
    return placed;
}
