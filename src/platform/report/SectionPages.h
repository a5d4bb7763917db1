#pragma once

#include "PageSource.h"

#include <memory>
#include <utility>

// The pages of several sources one after the other, each source with its page count.
class SectionPages final : public PageSource
{
public:
    explicit SectionPages(QList<std::pair<std::shared_ptr<PageSource>, int>> sections);

    QList<PlacedElement> page(int index) const override;

private:
    QList<std::pair<std::shared_ptr<PageSource>, int>> m_sections;
};
