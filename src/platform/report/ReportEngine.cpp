#include "ReportEngine.h"

#include "DataPipeline.h"
#include "PageBreaker.h"
#include "Report.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace {
constexpr double millimetresPerPoint = 25.4 / 72.0;
// Heights are sums of millimetre fractions; this keeps an exact fit from breaking.
constexpr double tolerance = 1e-6;
}

struct ReportEngine::PreparedElement
{
    const ReportElement *element;
    QStringList lines;
    // A memo's lines still to print, and how many of them the current page takes.
    qsizetype nextLine = 0;
    qsizetype lineCount = 0;
};

ReportEngine::ReportEngine(Report &report)
    : m_report(report)
    , m_pipeline(report.pipeline())
    , m_formatter(report.locale(), report.dateFormat())
    , m_model(report.paperSize())
{
}

PageModel ReportEngine::run()
{
    runPass(0);
    if (m_report.passes() > 1)
        runPass(m_model.pageCount());
    return m_model;
}

void ReportEngine::runPass(int knownPageCount)
{
    m_model = PageModel(m_report.paperSize());
    m_knownPageCount = knownPageCount;
    m_report.totals().resetAll();
    m_openLevels = 0;

    const int rows = m_pipeline ? m_pipeline->rowCount() : 0;
    m_row = rows > 0 ? 0 : -1;
    ReportBand &pageFooter = m_report.pageFooter();
    const double footerRoom = pageFooter.isVisible() ? pageFooter.height() : 0.0;
    PageBreaker breaker(m_report.margins().top(),
                        m_report.paperSize().height() - m_report.margins().bottom()
                            - footerRoom);
    breaker.setPageStarted([this](PageBreaker &) { startPage(); });
    breaker.setPageFinished([this](PageBreaker &) { finishPage(); });
    m_breaker = &breaker;
    breaker.begin();

    const int groups = m_report.groupCount();
    for (int row = 0; row < rows; ++row) {
        const int level = row == 0 ? 0 : breakLevel(row);
        if (row > 0)
            closeGroups(level, row - 1);
        openGroups(level, row);
        m_report.totals().add(*m_pipeline, row);
        m_row = row;
        printBand(m_report.detail(), row, Placement::Body);
    }
    if (rows > 0 && groups > 0)
        closeGroups(0, rows - 1);
    printBand(m_report.summary(), m_row, Placement::Body);
    breaker.finish();
    m_breaker = nullptr;
}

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
    m_row = lastRow;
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
    m_breaker->ensureRoom(block);
    for (int inner = level; inner < groups; ++inner) {
        printBand(m_report.group(inner).header(), row, Placement::Body);
        m_openLevels = inner + 1;
    }
}

void ReportEngine::startPage()
{
    m_model.addPage();
    printBand(m_report.pageHeader(), m_row, Placement::Heading);
    for (int level = 0; level < m_openLevels; ++level) {
        ReportGroup &group = m_report.group(level);
        if (group.reprintsHeader())
            printBand(group.header(), m_row, Placement::Heading);
    }
}

void ReportEngine::finishPage()
{
    printBand(m_report.pageFooter(), m_row, Placement::PageFooter);
}

void ReportEngine::printBand(ReportBand &band, int row, Placement placement)
{
    band.beforePrint(row);
    if (!band.isVisible())
        return;

    PreparedBand prepared;
    double height = band.height();
    bool flows = false;
    for (const ReportElement &element : band.elements()) {
        switch (element.kind()) {
        case ReportElement::Kind::Line:
        case ReportElement::Kind::Box:
        case ReportElement::Kind::Variable:
            prepared.append({&element, {}});
            break;
        case ReportElement::Kind::Memo: {
            const double width = element.fullWidth() ? m_report.printableWidth()
                                                      : element.width();
            const QStringList lines = m_measure.wrap(element.font(),
                                                     resolveText(element, row), width);
            const double bottom = element.top()
                + lines.size() * m_measure.lineHeight(element.font());
            height = std::max(height, bottom);
            prepared.append({&element, lines, 0, lines.size()});
            flows = true;
            break;
        }
        default:
            prepared.append({&element, {resolveText(element, row)}});
        }
    }
    // Boxes go first so that the texts they shade paint over them.
    std::stable_partition(prepared.begin(), prepared.end(), [](const PreparedElement &p) {
        return p.element->kind() == ReportElement::Kind::Box;
    });

    switch (placement) {
    case Placement::Body:
        if (flows && height > m_breaker->remaining() + tolerance)
            printFlowing(band, prepared);
        else
            placeElements(prepared, m_breaker->place(height), true);
        break;
    case Placement::Heading:
        placeElements(prepared, m_breaker->placeHeading(height), true);
        break;
    case Placement::PageFooter:
        placeElements(prepared,
                      m_report.paperSize().height() - m_report.margins().bottom() - height, true);
        break;
    }
}

void ReportEngine::printFlowing(const ReportBand &band, PreparedBand &prepared)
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
            const auto fitting = qsizetype(std::floor((room - offset) / lineHeight + tolerance));
            item.lineCount = std::clamp<qsizetype>(fitting, 0, left);
            progress = progress || item.lineCount > 0;
            height = std::max(height, offset + item.lineCount * lineHeight);
        }
        if ((!progress || height > room + tolerance) && m_breaker->hasBody()) {
            m_breaker->breakPage();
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
        placeElements(prepared, m_breaker->place(height), first);
        const bool done = std::all_of(prepared.cbegin(), prepared.cend(), [](const PreparedElement &p) {
            return p.nextLine >= p.lines.size() || p.element->kind() != ReportElement::Kind::Memo;
        });
        if (done)
            return;
        m_breaker->breakPage();
        first = false;
    }
}

void ReportEngine::placeElements(PreparedBand &prepared, double top, bool first)
{
    QList<PlacedElement> &page = m_model.page(m_model.pageCount() - 1);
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
            for (qsizetype index = item.nextLine; index < end; ++index) {
                placeText(page, element,
                          QRectF(rect.left(), memoTop + (index - item.nextLine) * lineHeight,
                                 rect.width(), lineHeight),
                          item.lines.at(index));
            }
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
            page.append(line);
            break;
        }
        case ReportElement::Kind::Box: {
            PlacedElement box;
            box.kind = PlacedElement::Kind::Box;
            box.rect = rect;
            box.fill = element.fill();
            box.outline = element.outline();
            page.append(box);
            break;
        }
        case ReportElement::Kind::Variable:
            placeText(page, element, rect, variableText(element));
            break;
        default:
            placeText(page, element, rect, item.lines.first());
        }
    }
}

QString ReportEngine::resolveText(const ReportElement &element, int row) const
{
    switch (element.kind()) {
    case ReportElement::Kind::Field:
    case ReportElement::Kind::Memo: {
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
        return m_formatter.format(m_report.totals().value(element.field()), element.pattern());
    case ReportElement::Kind::Computed:
        return m_formatter.format(element.compute()(m_report.totals()), element.pattern());
    default:
        return element.text();
    }
}

QString ReportEngine::variableText(const ReportElement &element) const
{
    const int page = m_breaker->pageNumber();
    // A single pass does not know the page count yet: it shows the pages laid out so far.
    const int pageCount = m_knownPageCount > 0 ? m_knownPageCount : page;
    switch (element.variable()) {
    case ReportElement::Variable::PageNumber:
        return element.text().arg(page);
    case ReportElement::Variable::PageCount:
        return element.text().arg(pageCount);
    case ReportElement::Variable::PageNumberOfCount:
        return element.text().arg(page).arg(pageCount);
    case ReportElement::Variable::PrintDate:
        return element.text().arg(m_formatter.formatDate(m_report.printDate()));
    }
    return {};
}

void ReportEngine::placeText(QList<PlacedElement> &page, const ReportElement &element,
                             const QRectF &rect, const QString &text) const
{
    if (text.isEmpty())
        return;
    PlacedElement placed;
    placed.text = text;
    placed.font = element.font();
    placed.alignment = element.alignment();
    placed.rect = rect;
    if (rect.height() <= 0)
        placed.rect.setHeight(m_measure.lineHeight(element.font()));
    if (element.autoWidth()) {
        const double width = m_measure.width(element.font(), text);
        if (element.alignment() & Qt::AlignRight)
            placed.rect.setLeft(rect.right() - width);
        else if (element.alignment() & Qt::AlignHCenter)
            placed.rect.setLeft(rect.center().x() - width / 2);
        placed.rect.setWidth(width);
    }
    page.append(placed);
}
