#include "ReportEngine.h"

#include "DataPipeline.h"
#include "PageBreaker.h"
#include "Report.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {
constexpr double millimetresPerPoint = 25.4 / 72.0;

struct PreparedElement
{
    const ReportElement *element;
    QStringList lines;
};
}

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

    QVarLengthArray<PreparedElement, 24> prepared;
    double height = band.height();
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
            prepared.append({&element, lines});
            break;
        }
        default:
            prepared.append({&element, {resolveText(element, row)}});
        }
    }

    double top = 0;
    switch (placement) {
    case Placement::Body:
        top = m_breaker->place(height);
        break;
    case Placement::Heading:
        top = m_breaker->placeHeading(height);
        break;
    case Placement::PageFooter:
        top = m_report.paperSize().height() - m_report.margins().bottom() - height;
        break;
    }

    QList<PlacedElement> &page = m_model.page(m_model.pageCount() - 1);
    const double left = m_report.margins().left();
    // Boxes go first so that the texts they shade paint over them.
    std::stable_partition(prepared.begin(), prepared.end(), [](const PreparedElement &p) {
        return p.element->kind() == ReportElement::Kind::Box;
    });
    for (const PreparedElement &item : prepared) {
        const ReportElement &element = *item.element;
        const QRectF rect(element.fullWidth() ? left : left + element.left(),
                          top + element.top(),
                          element.fullWidth() ? m_report.printableWidth() : element.width(),
                          element.height());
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
        case ReportElement::Kind::Memo: {
            const double lineHeight = m_measure.lineHeight(element.font());
            for (qsizetype index = 0; index < item.lines.size(); ++index) {
                placeText(page, element,
                          QRectF(rect.left(), rect.top() + index * lineHeight, rect.width(),
                                 lineHeight),
                          item.lines.at(index));
            }
            break;
        }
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
