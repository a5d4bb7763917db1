/*
 * Finds a page by taking each earlier source's count off the index: with counts 3 and 2, index 4
 * is page 1 of the second source.
 */
#include "SectionPages.h"

SectionPages::SectionPages(QList<std::pair<std::shared_ptr<PageSource>, int>> sections)
    : m_sections(std::move(sections))
{
}

QList<PlacedElement> SectionPages::page(int index) const
{
    for (const auto &[source, count] : std::as_const(m_sections)) {
        if (index < count)
            return source->page(index);
        index -= count;
    }
    return {};
}
