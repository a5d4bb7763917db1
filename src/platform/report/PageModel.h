#pragma once

#include "PlacedElement.h"

#include <QList>
#include <QSizeF>
#include <QString>

// The laid-out pages of a report, ready for any painter.
class PageModel final
{
public:
    explicit PageModel(const QSizeF &paperSize = QSizeF(210, 297));

    QSizeF paperSize() const;
    int pageCount() const;
    // Pages count from 0 here; the numbers printed on them count from 1.
    const QList<PlacedElement> &page(int index) const;
    QList<PlacedElement> &page(int index);
    QList<PlacedElement> &addPage();

    // Page by page, the texts in reading order: elements sharing a line are joined by " | ",
    // rules show as "----", boxes are left out.
    QString toText() const;

private:
    QSizeF m_paperSize;
    QList<QList<PlacedElement>> m_pages;
};
