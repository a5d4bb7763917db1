/*
 * Stands between a PageModel and its reader, adding one to the caller's counter at each page read.
 * The counter is not owned and must outlive the returned model.
 */
#include "CountedPages.h"

#include <memory>

CountedPages::CountedPages(const PageModel &model, int *reads)
    : m_model(model)
    , m_reads(reads)
{
}

QList<PlacedElement> CountedPages::page(int index) const
{
    ++*m_reads;
    return m_model.page(index);
}

PageModel CountedPages::counted(const PageModel &model, int *reads)
{
    PageModel pages(model.paperSize(), model.pageCount(),
                    std::make_shared<CountedPages>(model, reads));
    pages.setDescription(model.title(), model.subject());
    return pages;
}
