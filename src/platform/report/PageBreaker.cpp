/*
 * Tracks a vertical position on the current page and moves on when a band no longer fits. begin()
 * or the first place() opens a page, place() closes and reopens as needed, and finish() closes the
 * last one. The handlers run inside these calls and receive the breaker itself, so they can place
 * headings and move the position before the body goes on.
 */
#include "PageBreaker.h"

namespace {
// Heights are sums of millimetre fractions; this keeps an exact fit from breaking.
constexpr double tolerance = 1e-6;
}

PageBreaker::PageBreaker(double bodyTop, double bodyBottom)
    : m_bodyTop(bodyTop)
    , m_bodyBottom(bodyBottom)
    , m_position(bodyTop)
{
}

void PageBreaker::setPageStarted(PageEvent handler)
{
    m_pageStarted = std::move(handler);
}

void PageBreaker::setPageFinished(PageEvent handler)
{
    m_pageFinished = std::move(handler);
}

void PageBreaker::begin()
{
    startPage();
}

void PageBreaker::finish()
{
    if (m_pageOpen)
        finishPage();
}

PageBreaker::State PageBreaker::state() const
{
    return {m_pageNumber, m_position, m_hasBody, m_pageOpen};
}

void PageBreaker::restore(const State &state)
{
    m_pageNumber = state.pageNumber;
    m_position = state.position;
    m_hasBody = state.hasBody;
    m_pageOpen = state.pageOpen;
}

int PageBreaker::pageNumber() const
{
    return m_pageNumber;
}

double PageBreaker::position() const
{
    return m_position;
}

double PageBreaker::remaining() const
{
    return m_bodyBottom - m_position;
}

bool PageBreaker::hasBody() const
{
    return m_hasBody;
}

double PageBreaker::place(double height)
{
    if (!m_pageOpen)
        startPage();
    // A band taller than an empty page is placed anyway and overflows: breaking again
    // would never end.
    if (!fits(height) && m_hasBody) {
        // With a body from 20 to 280 and the position at 270, a band of 15 would end at 285, so it
        // goes to the top of a new page.
        finishPage();
        startPage();
    }
    // Read only after a possible break, since the page-start handler may have moved the position
    // below its headings.
    const double top = m_position;
    m_position += height;
    m_hasBody = true;
    return top;
}

double PageBreaker::placeHeading(double height)
{
    // Neither checks the fit nor marks the page as having body, so calling it from the page-start
    // handler can't set off another break.
    const double top = m_position;
    m_position += height;
    return top;
}

void PageBreaker::ensureRoom(double height)
{
    if (m_pageOpen && m_hasBody && !fits(height))
        breakPage();
}

void PageBreaker::breakPage()
{
    // A page without body is left as it is, so two breaks in a row leave no blank page.
    if (!m_pageOpen || !m_hasBody)
        return;
    finishPage();
    startPage();
}

bool PageBreaker::fits(double height) const
{
    return m_position + height <= m_bodyBottom + tolerance;
}

void PageBreaker::startPage()
{
    ++m_pageNumber;
    m_position = m_bodyTop;
    m_hasBody = false;
    // The state is complete before the handler runs: with the page already open, a place() call in
    // there doesn't start another.
    m_pageOpen = true;
    if (m_pageStarted)
        m_pageStarted(*this);
}

void PageBreaker::finishPage()
{
    // The page counts as closed while its handler runs, so place() called there would open a new
    // page; placeHeading() would not. The position still tells where the content ended.
    m_pageOpen = false;
    if (m_pageFinished)
        m_pageFinished(*this);
}
