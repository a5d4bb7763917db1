#pragma once

#include "PageModel.h"
#include "PageSource.h"

// Laid-out pages that count the pages read through them.
class CountedPages final : public PageSource
{
public:
    CountedPages(const PageModel &model, int *reads);
    QList<PlacedElement> page(int index) const override;

    // The model's pages, read through a counter.
    static PageModel counted(const PageModel &model, int *reads);

private:
    PageModel m_model;
    int *m_reads;
};
