/*
 * One page of the model is shown at a time, and its place and size are worked out anew from the
 * zoom, the viewport and the scroll bars whenever they are needed. Changes to the model, zoom or
 * viewport size therefore go through updateScrollBars() before the repaint. Turning a page goes
 * through gotoPage(), which also sets the status and tells listeners. A connected search turns
 * pages by the same way, then scrolls to its current hit.
 */
#include "ReportViewer.h"

#include "Cancelled.h"
#include "Report.h"
#include "ReportPainter.h"
#include "ReportSearch.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {
constexpr int lineStep = 20;
// One notch of a mouse wheel.
constexpr int wheelNotch = 120;

QString pageStatus(int page, int count)
{
    return QCoreApplication::translate("ReportViewer", "Página %1 de %2").arg(page).arg(count);
}
}

ReportViewer::ReportViewer(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_model(QSizeF(0, 0))
    , m_surroundColor(palette().color(QPalette::Dark))
{
    horizontalScrollBar()->setSingleStep(lineStep);
    verticalScrollBar()->setSingleStep(lineStep);
    setStatus(tr("Nenhuma página"));
}

Report *ReportViewer::report() const
{
    return m_report;
}

void ReportViewer::setReport(Report *report)
{
    // The pages shown stay as they are until generate() is called.
    m_report = report;
}

void ReportViewer::generate(const Report::Progress &progress)
{
    if (!m_report)
        return;
    // Pages of an older layout read the same report: none is drawn while it is walked again.
    if (m_model.pageCount() > 0)
        setPageModel(PageModel());
    setStatus(tr("Montando as páginas"));
    setPageModel(m_report->layout(progress));
}

const PageModel &ReportViewer::pageModel() const
{
    return m_model;
}

void ReportViewer::setPageModel(const PageModel &model)
{
    m_model = model;
    // Page 0 means none shown. It makes the gotoPage(1) below count as a change, so pageChanged()
    // goes out even if page 1 of the older model was in view. Listeners to pageModelChanged()
    // still see 0, and an empty model leaves it there.
    m_page = 0;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    Q_EMIT pageModelChanged();
    gotoPage(1);
}

int ReportViewer::currentPage() const
{
    return m_page;
}

int ReportViewer::pageCount() const
{
    return m_model.pageCount();
}

void ReportViewer::gotoPage(int page)
{
    if (pageCount() == 0)
        return;
    // The clamp needs a range of at least one page, hence the check above. previousPage() on page
    // 1 asks for 0, gets 1 and changes nothing.
    page = std::clamp(page, 1, pageCount());
    if (page == m_page)
        return;
    m_page = page;
    // Another page is read from its top, wherever the last one was scrolled to.
    verticalScrollBar()->setValue(0);
    viewport()->update();
    setStatus(pageStatus(m_page, pageCount()));
    Q_EMIT pageChanged(m_page);
}

void ReportViewer::firstPage()
{
    gotoPage(1);
}

void ReportViewer::previousPage()
{
    gotoPage(m_page - 1);
}

void ReportViewer::nextPage()
{
    gotoPage(m_page + 1);
}

void ReportViewer::lastPage()
{
    gotoPage(pageCount());
}

ReportViewer::ZoomSetting ReportViewer::zoomSetting() const
{
    return m_zoomSetting;
}

void ReportViewer::setZoomSetting(ZoomSetting setting)
{
    m_zoomSetting = setting;
    updateScrollBars();
    viewport()->update();
    Q_EMIT zoomChanged();
}

int ReportViewer::zoomPercentage() const
{
    // This turns the scale back into a percentage: at 96 dots per inch, 4 pixels per mm give 4 *
    // 25.4 / 96 * 100, shown as 106.
    return qRound(pixelsPerMm() * 25.4 / logicalDpiX() * 100);
}

void ReportViewer::setZoomPercentage(int percentage)
{
    // The percentage is stored before the setting, which recomputes the scroll ranges from it.
    m_percentage = std::max(1, percentage);
    setZoomSetting(ZoomSetting::Percentage);
}

QColor ReportViewer::pageColor() const
{
    return m_pageColor;
}

void ReportViewer::setPageColor(const QColor &color)
{
    m_pageColor = color;
    viewport()->update();
}

QColor ReportViewer::surroundColor() const
{
    return m_surroundColor;
}

void ReportViewer::setSurroundColor(const QColor &color)
{
    m_surroundColor = color;
    viewport()->update();
}

QRect ReportViewer::pageRect() const
{
    const QSize size = pageSize();
    // A page narrower than the viewport is centred; a wider one scrolls.
    const int spare = viewport()->width() - size.width() - 2 * deadSpace;
    // With a viewport 1000 wide and a page of 700, 240 are spare and the page begins at 150. A
    // page of 1100 leaves none, so it begins at 30 less the scroll position.
    const int left = spare > 0 ? deadSpace + spare / 2
                               : deadSpace - horizontalScrollBar()->value();
    return QRect(QPoint(left, deadSpace - verticalScrollBar()->value()), size);
}

QString ReportViewer::statusText() const
{
    return m_status;
}

bool ReportViewer::isAtPageTop() const
{
    return verticalScrollBar()->value() == 0;
}

bool ReportViewer::isAtPageBottom() const
{
    // A page that fits has a maximum of 0 and is at its top and its bottom at once.
    return verticalScrollBar()->value() == verticalScrollBar()->maximum();
}

void ReportViewer::scrollToPageTop()
{
    verticalScrollBar()->setValue(0);
}

void ReportViewer::scrollToPageBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ReportViewer::scrollLines(int lines)
{
    QScrollBar *bar = verticalScrollBar();
    // The bar holds the value within its range; negative lines scroll up.
    bar->setValue(bar->value() + lines * bar->singleStep());
}

void ReportViewer::scrollColumns(int columns)
{
    QScrollBar *bar = horizontalScrollBar();
    bar->setValue(bar->value() + columns * bar->singleStep());
}

void ReportViewer::scrollPages(int pages)
{
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() + pages * bar->pageStep());
}

bool ReportViewer::print(QPrinter *printer, const ReportPainter::Progress &progress)
{
    if (pageCount() == 0)
        return false;
    setStatus(tr("Imprimindo"));
    bool printed = false;
    // Each way out replaces the printing status, and exceptions still reach the caller after that.
    try {
        printed = ReportPainter::print(m_model, printer, progress);
    } catch (const Cancelled &) {
        setStatus(tr("Impressão cancelada"));
        throw;
    } catch (...) {
        setStatus(pageStatus(m_page, pageCount()));
        throw;
    }
    setStatus(pageStatus(m_page, pageCount()));
    return printed;
}

const ReportSearch *ReportViewer::search() const
{
    return m_search;
}

void ReportViewer::setSearch(const ReportSearch *search)
{
    // Without this the former search would go on turning pages here.
    if (m_search)
        disconnect(m_search, nullptr, this, nullptr);
    m_search = search;
    viewport()->update();
    Q_EMIT marksChanged();
    if (!m_search)
        return;
    connect(m_search, &ReportSearch::changed, this, [this] {
        viewport()->update();
        Q_EMIT marksChanged();
    });
    connect(m_search, &ReportSearch::currentChanged, this, [this] {
        const ReportSearch::Hit hit = m_search->current();
        if (hit.page < 0)
            return;
        // The page comes first: turning it scrolls to the top, which would undo the scrolling to
        // the hit.
        gotoPage(hit.page + 1);
        showArea(m_search->rect(hit));
    });
}

void ReportViewer::showArea(const QRectF &area)
{
    const double scale = pixelsPerMm();
    const QRect pixels(QPointF(area.topLeft() * scale).toPoint() + QPoint(deadSpace, deadSpace),
                       QSizeF(area.size() * scale).toSize());
    const auto bringIn = [](QScrollBar *bar, int from, int to, int visible) {
        // An area already in view moves nothing. Otherwise it lands a third of the way in: with
        // 600 visible from 0, one from 900 to 920 sets the bar to 700 and shows at 200.
        if (from < bar->value() || to > bar->value() + visible)
            bar->setValue(from - visible / 3);
    };
    bringIn(verticalScrollBar(), pixels.top(), pixels.bottom(), viewport()->height());
    bringIn(horizontalScrollBar(), pixels.left(), pixels.right(), viewport()->width());
}

void ReportViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), m_surroundColor);
    if (pageCount() == 0)
        return;
    // The same rectangle and scale serve the page and its marks, so they coincide. The marks come
    // last because they are multiplied into what is already painted.
    const QRect page = pageRect();
    painter.fillRect(page, m_pageColor);
    ReportPainter::paintPage(painter, m_model, m_page - 1, page.topLeft(), pixelsPerMm());
    if (m_search)
        m_search->paintHits(painter, m_page - 1, page.topLeft(), pixelsPerMm());
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The two fitting zooms depend on the viewport, so the page size may have changed along with
    // the visible area.
    updateScrollBars();
}

void ReportViewer::scrollContentsBy(int, int)
{
    // The page is painted from the bars' values, so a full repaint takes the place of moving
    // pixels.
    viewport()->update();
}

void ReportViewer::wheelEvent(QWheelEvent *event)
{
    if (verticalScrollBar()->maximum() > 0 || pageCount() == 0) {
        // A part of a notch gathered earlier must not count towards a page turn after scrolling.
        m_wheelTurn = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    // Fine-grained wheels and touch pads send parts of a notch: a page per whole notch.
    m_wheelTurn += event->angleDelta().y();
    // Division rounds towards zero in both directions: a turn of 150 goes back one page and keeps
    // 30, and -150 goes forward one and keeps -30.
    const int notches = m_wheelTurn / wheelNotch;
    m_wheelTurn -= notches * wheelNotch;
    if (notches != 0)
        gotoPage(m_page - notches);
}

double ReportViewer::pixelsPerMm() const
{
    const QSizeF paper = m_model.paperSize();
    // Without a paper size there is nothing to fit, so the scale is real size and no division by
    // zero occurs.
    if (paper.isEmpty())
        return logicalDpiX() / 25.4;
    // The margin is taken off both sides; at least one pixel remains, so the scale stays positive
    // in a tiny viewport.
    const double width = std::max(1, viewport()->width() - 2 * deadSpace) / paper.width();
    const double height = std::max(1, viewport()->height() - 2 * deadSpace) / paper.height();
    switch (m_zoomSetting) {
    case ZoomSetting::PageWidth:
        return width;
    case ZoomSetting::WholePage:
        return std::min(width, height);
    case ZoomSetting::Percentage:
        break;
    }
    return logicalDpiX() / 25.4 * m_percentage / 100.0;
}

QSize ReportViewer::pageSize() const
{
    return (m_model.paperSize() * pixelsPerMm()).toSize();
}

void ReportViewer::updateScrollBars()
{
    const QSize size = pageSize();
    const QSize area = viewport()->size();
    // The range covers what does not fit, margins included: a page of 1100 in a width of 1000
    // gives 1100 + 60 - 1000 = 160.
    horizontalScrollBar()->setRange(0, std::max(0, size.width() + 2 * deadSpace - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setRange(0, std::max(0, size.height() + 2 * deadSpace - area.height()));
    verticalScrollBar()->setPageStep(area.height());
}

void ReportViewer::setStatus(const QString &text)
{
    // Setting the same text again sends no signal.
    if (text == m_status)
        return;
    m_status = text;
    Q_EMIT statusChanged(m_status);
}
