#pragma once

#include "PageSource.h"
#include "PlacedElement.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <memory>

// The laid-out pages of a report, ready for any painter: pages placed here one by one, or
// pages a source keeps. Copies share the source; pages may be read from several threads.
class PageModel final
{
public:
    explicit PageModel(const QSizeF &paperSize = QSizeF(210, 297));
    PageModel(const QSizeF &paperSize, int pageCount, std::shared_ptr<PageSource> source);

    QSizeF paperSize() const;
    int pageCount() const;
    // Pages count from 0 here; the numbers printed on them count from 1.
    QList<PlacedElement> page(int index) const;
    // Only on a model without a source.
    QList<PlacedElement> &addPage();

    // Page by page, the texts in reading order: elements sharing a line are joined by " | ",
    // rules show as "----", boxes and pictures are left out.
    QString toText() const;

    // What a PDF file of the pages says it is and what it is about.
    QString title() const { return m_title; }
    QString subject() const { return m_subject; }
    void setDescription(const QString &title, const QString &subject);

private:
    QSizeF m_paperSize;
    int m_sourcePages = 0;
    std::shared_ptr<PageSource> m_source;
    QList<QList<PlacedElement>> m_pages;
    QString m_title;
    QString m_subject;
};
