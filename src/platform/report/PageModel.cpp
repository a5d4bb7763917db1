/*
 * Gives painters one view of a report's pages, whether they are held here or fetched from a
 * source. When a source is set, it decides both the page count and the pages, and the own list
 * stays unused. toText() reads through the same two accessors, so it works for either kind: it
 * sorts a page's texts and rules from top to bottom, gathers texts into lines and joins each line
 * from left to right.
 */
#include "PageModel.h"

#include <algorithm>

namespace {
// Texts of one band row may sit a little apart vertically; distinct rows are further apart.
constexpr double sameLine = 1.0;

QString joinLine(QList<const PlacedElement *> line)
{
    // Stable, so texts with the same left edge keep the order they had from the sort by top.
    std::stable_sort(line.begin(), line.end(), [](const auto *a, const auto *b) {
        return a->rect.left() < b->rect.left();
    });
    QStringList texts;
    for (const PlacedElement *element : line)
        texts.append(element->text);
    return texts.join(QStringLiteral(" | "));
}
}

PageModel::PageModel(const QSizeF &paperSize)
    : m_paperSize(paperSize)
{
}

PageModel::PageModel(const QSizeF &paperSize, int pageCount, std::shared_ptr<PageSource> source)
    : m_paperSize(paperSize)
    , m_sourcePages(pageCount)
    , m_source(std::move(source))
{
}

void PageModel::setDescription(const QString &title, const QString &subject)
{
    m_title = title;
    m_subject = subject;
}

QSizeF PageModel::paperSize() const
{
    return m_paperSize;
}

int PageModel::pageCount() const
{
    return m_source ? m_sourcePages : int(m_pages.size());
}

QList<PlacedElement> PageModel::page(int index) const
{
    // Without a source the index must lie within the pages; the list doesn't tolerate one outside
    // them.
    return m_source ? m_source->page(index) : m_pages.at(index);
}

QList<PlacedElement> &PageModel::addPage()
{
    Q_ASSERT_X(!m_source, "PageModel::addPage", "pages of a source are laid out by it");
    m_pages.append(QList<PlacedElement>());
    // The reference is good until the next addPage(), which may move the list's storage.
    return m_pages.last();
}

QString PageModel::toText() const
{
    QStringList out;
    for (int index = 0; index < pageCount(); ++index) {
        out.append(QStringLiteral("=== Page %1 ===").arg(index + 1));
        QList<const PlacedElement *> elements;
        // The local list must outlive the loops below, as `elements` and `line` point into it.
        const QList<PlacedElement> placed = page(index);
        for (const PlacedElement &element : placed) {
            if (element.kind == PlacedElement::Kind::Text
                || element.kind == PlacedElement::Kind::Line)
                elements.append(&element);
        }
        std::stable_sort(elements.begin(), elements.end(), [](const auto *a, const auto *b) {
            return a->rect.top() < b->rect.top();
        });
        QList<const PlacedElement *> line;
        for (const PlacedElement *element : elements) {
            const bool rule = element->kind == PlacedElement::Kind::Line;
            // Compared with the line's first text, not the one before, so small offsets can't add
            // up: tops 10.0, 10.6 and 11.2 give one line of two texts and a second line, as 11.2
            // is 1.2 below the first. A rule ends the line whatever the distance.
            if (!line.isEmpty()
                && (rule || element->rect.top() - line.first()->rect.top() > sameLine)) {
                out.append(joinLine(line));
                line.clear();
            }
            if (rule)
                out.append(QStringLiteral("----"));
            else
                line.append(element);
        }
        // The page's last line has no following element to end it.
        if (!line.isEmpty())
            out.append(joinLine(line));
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
