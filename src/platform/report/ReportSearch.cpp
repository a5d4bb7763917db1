/*
 * Searches run over page texts that are folded once and then kept, so only the first visit to a
 * page walks its elements. start() resets the state, and readPage() takes the pages in ascending
 * order, appending to m_hits and picking the current hit. readSlice(), finish(), next() and
 * previous() drive it as far as they need, then report through announce() what differs from
 * before. readAhead() fills the same store of texts without touching the hits.
 */
#include "ReportSearch.h"

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <limits>

ReportSearch::ReportSearch(QObject *parent)
    : QObject(parent)
    , m_model(QSizeF(0, 0))
{
}

void ReportSearch::setModel(const PageModel &model)
{
    // The model and both vectors must be in place before start(), which asks the new model for its
    // page count. texts() indexes the vectors by page without a check, so their size has to follow
    // the model.
    m_model = model;
    m_texts.assign(std::size_t(model.pageCount()), {});
    m_read.assign(std::size_t(model.pageCount()), false);
    m_aheadPage = 0;
    start(QString(), 0);
}

bool ReportSearch::readAhead(int milliseconds)
{
    QElapsedTimer slice;
    slice.start();
    bool readOne = false;
    for (; m_aheadPage < m_model.pageCount(); ++m_aheadPage) {
        if (m_read[m_aheadPage])
            continue;
        // The time is looked at only once a page has been read, so even a budget of 0 gets one
        // page further. m_aheadPage stays on the unread page, where the next call resumes.
        if (readOne && slice.elapsed() >= milliseconds)
            return false;
        texts(m_aheadPage);
        readOne = true;
    }
    return true;
}

void ReportSearch::start(const QString &text, int fromPage)
{
    m_text = text;
    m_needle = folded(text);
    m_fromPage = fromPage;
    // An empty needle puts the search past the last page at once, so isFinished() holds and no
    // page is read for it.
    m_nextPage = m_needle.isEmpty() ? m_model.pageCount() : 0;
    m_current = -1;
    m_hits.clear();
    Q_EMIT changed();
}

void ReportSearch::clear()
{
    start(QString(), 0);
}

void ReportSearch::finish()
{
    readSlice(std::numeric_limits<int>::max());
}

QString ReportSearch::text() const
{
    return m_text;
}

bool ReportSearch::isFinished() const
{
    return m_nextPage >= m_model.pageCount();
}

int ReportSearch::count() const
{
    return int(m_hits.size());
}

int ReportSearch::currentIndex() const
{
    return m_current;
}

ReportSearch::Hit ReportSearch::current() const
{
    return m_current >= 0 ? m_hits.at(m_current) : Hit();
}

void ReportSearch::next()
{
    if (m_hits.isEmpty() && isFinished())
        return;
    const int countBefore = count();
    const int currentBefore = m_current;
    if (m_current < 0) {
        // No hit shown yet: the first on or after the page the search started from, as far
        // as the pages must be read for it; where there is none, the first of all.
        while (m_current < 0 && !isFinished())
            readPage();
        if (m_current < 0 && !m_hits.isEmpty())
            m_current = 0;
    } else {
        // On the last hit known so far, pages are read until one holds a hit or none is left, and
        // only then does it go round. With 3 hits and the current one at 2, a new hit makes the
        // count 4 and the current one 3; without one it becomes 0.
        if (m_current + 1 >= count()) {
            while (!isFinished() && !readPage()) {
            }
        }
        m_current = m_current + 1 < count() ? m_current + 1 : 0;
    }
    announce(countBefore, currentBefore);
}

void ReportSearch::previous()
{
    // Before the first hit comes the last of all, which is known only when the whole report has
    // been read.
    if (m_current <= 0)
        finish();
    if (m_hits.isEmpty())
        return;
    setCurrent(m_current > 0 ? m_current - 1 : count() - 1);
}

QList<ReportSearch::Hit> ReportSearch::hitsOn(int page) const
{
    const auto byPage = [](const Hit &a, const Hit &b) { return a.page < b.page; };
    // The binary search needs m_hits sorted by page, which holds because readPage() appends in
    // page order. The comparison looks at the page alone, so the probe's other fields do not
    // matter.
    const auto [first, last] = std::equal_range(m_hits.cbegin(), m_hits.cend(),
                                                Hit{page}, byPage);
    return QList<Hit>(first, last);
}

void ReportSearch::paintHits(QPainter &painter, int page, const QPointF &origin,
                             double pixelsPerMm) const
{
    const QList<Hit> hits = hitsOn(page);
    if (hits.isEmpty())
        return;
    // Without a current hit this is a default Hit on page -1, which equals none of the page's
    // hits, so all get the weaker colour.
    const Hit now = current();
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const Hit &hit : hits) {
        const bool isCurrent = hit == now;
        // Multiplied in, so the text stays black under its mark.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.setBrush(isCurrent ? QColor(255, 150, 50) : QColor(255, 235, 60));
        const QRectF paper = rect(hit);
        // From here on the name hides the method rect(), so the call above has to come first. At
        // 0.4 pixels per mm, a mark 4 mm high is 1.6 pixels, and the adjustment below adds 0.4 to
        // make it 2.
        const QRectF rect(origin + paper.topLeft() * pixelsPerMm, paper.size() * pixelsPerMm);
        // A mark never shrinks below a pixel or two, so a thumbnail still shows it.
        painter.drawRect(rect.adjusted(0, 0, std::max(0.0, 2 - rect.width()),
                                       std::max(0.0, 2 - rect.height())));
    }
    painter.restore();
}

QList<int> ReportSearch::occurrences(const QString &text, const QString &needle)
{
    QList<int> found;
    // An empty needle would be found again at the same place forever, since the step below would
    // be 0. With a real one, stepping by its length keeps finds from overlapping: "aa" in "aaaa"
    // gives 0 and 2.
    if (needle.isEmpty())
        return found;
    for (qsizetype at = text.indexOf(needle); at >= 0;
         at = text.indexOf(needle, at + needle.size()))
        found.append(int(at));
    return found;
}

QString ReportSearch::folded(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t code = c.unicode();
        // Plain ASCII skips the costly normalization. Halves of surrogate pairs stay as they are,
        // since neither is a character by itself.
        if (code < 0x80) {
            if (code >= u'A' && code <= u'Z')
                c = QChar(code + (u'a' - u'A'));
        } else if (!c.isSurrogate()) {
            // The base letter of a decomposed accented one: "Ã" gives "a".
            c = QString(c).normalized(QString::NormalizationForm_D).at(0).toLower();
        }
    }
    return out;
}

bool ReportSearch::readSlice(int milliseconds)
{
    if (isFinished())
        return true;
    const int countBefore = count();
    const int currentBefore = m_current;
    QElapsedTimer slice;
    slice.start();
    // At least a page a slice, however short.
    do {
        readPage();
    } while (!isFinished() && slice.elapsed() < milliseconds);
    if (isFinished()) {
        // readPage() picks only hits from m_fromPage on. If the search started at page 5 and hits
        // lie on pages 1 and 3 alone, the first of them is taken here, once no page is left.
        if (m_current < 0 && !m_hits.isEmpty())
            m_current = 0;
    }
    // The last slice always tells, so that a count shown as partial is known whole.
    if (isFinished() && count() == countBefore && m_current == currentBefore)
        Q_EMIT changed();
    // This stays silent in the case just signalled, so changed() goes out once at most from here.
    announce(countBefore, currentBefore);
    return isFinished();
}

const ReportSearch::PageText &ReportSearch::texts(int page)
{
    PageText &text = m_texts[page];
    if (m_read[page])
        return text;
    m_read[page] = true;
    const QList<PlacedElement> elements = m_model.page(page);
    for (int index = 0; index < int(elements.size()); ++index) {
        if (elements.at(index).kind == PlacedElement::Kind::Text
            && !elements.at(index).text.isEmpty())
            text.elements.push_back(index);
    }
    // Elements are ordered by top edge, then by left edge; the stable sort leaves those at the
    // same place in the model's order.
    std::stable_sort(text.elements.begin(), text.elements.end(), [&elements](int a, int b) {
        const QRectF &first = elements.at(a).rect;
        const QRectF &second = elements.at(b).rect;
        return std::pair(first.top(), first.left()) < std::pair(second.top(), second.left());
    });
    // The separator keeps a match from running out of one element into the next. "Total" and "12"
    // give starts 0 and 6, with the separator at 5.
    for (int index : text.elements) {
        if (!text.folded.isEmpty())
            text.folded.append(QChar(QChar::Null));
        text.starts.push_back(int(text.folded.size()));
        text.folded.append(folded(elements.at(index).text));
    }
    text.folded.squeeze();
    return text;
}

bool ReportSearch::readPage()
{
    // Callers check isFinished() first, because the page number is used as an index unchecked.
    const int page = m_nextPage++;
    const int before = int(m_hits.size());
    const PageText &text = texts(page);
    for (int at : occurrences(text.folded, m_needle)) {
        // The piece holding the match is the last one starting at or before it. With starts 0 and
        // 6, a match at 7 lies in piece 1, at position 1 of its text.
        const auto next = std::upper_bound(text.starts.cbegin(), text.starts.cend(), at);
        const auto piece = std::distance(text.starts.cbegin(), next) - 1;
        m_hits.append(Hit{page, text.elements.at(piece), at - text.starts.at(piece)});
    }
    // `before` is the index of this page's first hit, as the new ones were appended from there.
    if (m_current < 0 && page >= m_fromPage && int(m_hits.size()) > before)
        m_current = before;
    return int(m_hits.size()) > before;
}

QRectF ReportSearch::rect(const Hit &hit) const
{
    if (hit.page < 0)
        return QRectF();
    const PlacedElement element = m_model.page(hit.page).at(hit.element);
    // The text's own width tells where it begins inside its element. In an element from 100 to 150
    // mm, a text 20 mm wide begins at 130 when aligned right and at 115 when centred.
    const double width = m_measure.width(element.font, element.text);
    double left = element.rect.left();
    if (element.alignment & Qt::AlignRight)
        left = element.rect.right() - width;
    else if (element.alignment & Qt::AlignHCenter)
        left = element.rect.left() + (element.rect.width() - width) / 2;
    const double height = m_measure.lineHeight(element.font);
    double top = element.rect.top();
    if (element.alignment & Qt::AlignBottom)
        top = element.rect.bottom() - height;
    else if (element.alignment & Qt::AlignVCenter)
        top = element.rect.top() + (element.rect.height() - height) / 2;
    const double x = left + m_measure.width(element.font, element.text.left(hit.start));
    // The length of the typed text serves for the printed one too, because folding keeps one
    // character for each.
    const double found = m_measure.width(element.font, element.text.mid(hit.start, m_text.size()));
    return QRectF(x, top, found, height);
}

void ReportSearch::setCurrent(int index)
{
    const int before = m_current;
    m_current = index;
    announce(count(), before);
}

void ReportSearch::announce(int countBefore, int currentBefore)
{
    // A new current hit raises both signals, changed() first.
    if (count() != countBefore || m_current != currentBefore)
        Q_EMIT changed();
    if (m_current != currentBefore)
        Q_EMIT currentChanged();
}
