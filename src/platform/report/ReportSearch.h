#pragma once

#include "PageModel.h"
#include "TextMeasure.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

// Finds a text in a report's pages as printed, regardless of case and accents. The pages are
// read from the first, a slice at a time that the window runs between its other work, so the
// first hits show before the last page is read and the count grows meanwhile. The texts read
// are kept, so a later search, or one after reading ahead, reads no page again.
class ReportSearch final : public QObject
{
    Q_OBJECT

public:
    // One place where the text is printed: page from 0, the element's index on the page, and
    // where in its text.
    struct Hit
    {
        int page = -1;
        int element = -1;
        int start = 0;

        bool operator==(const Hit &) const = default;
    };

    explicit ReportSearch(QObject *parent = nullptr);

    // The pages searched from now on; the texts kept from others are forgotten.
    void setModel(const PageModel &model);
    // Reads the texts of pages no search has read yet, for about this long and at least one;
    // true when every page's texts are at hand.
    bool readAhead(int milliseconds);
    // Reads no page yet. The current hit becomes the first on or after page `fromPage` (from
    // 0), or the first of all when there is none past it. An empty text clears the search.
    void start(const QString &text, int fromPage);
    void clear();
    // Reads pages for about this long, at least one; true when every page has been read.
    bool readSlice(int milliseconds);
    // Reads every page not read yet, at once.
    void finish();

    QString text() const;
    bool isFinished() const;
    int count() const;
    // From 0; -1 while there is no hit.
    int currentIndex() const;
    Hit current() const;
    // Each goes round from the last hit to the first and back; the pages still unread are read
    // where the next or the previous hit may lie on them.
    void next();
    void previous();
    QList<Hit> hitsOn(int page) const;
    // The found text's rectangle on the paper, in millimetres.
    QRectF rect(const Hit &hit) const;
    // Marks the hits of page `page` (from 0) drawn with its paper corner at `origin`, the
    // current one stronger.
    void paintHits(QPainter &painter, int page, const QPointF &origin, double pixelsPerMm) const;

Q_SIGNALS:
    // The hits, the current one or the count changed.
    void changed();
    // Another hit became the current one.
    void currentChanged();

private:
    // Where `needle` (already folded) starts in `text`, each occurrence once.
    static QList<int> occurrences(const QString &text, const QString &needle);
    // Lower case without accents, one character for each: positions stay those of the text.
    static QString folded(const QString &text);

    // A page's texts in reading order, folded, one after the other with a character no one
    // types between them; where each starts, and the index of its element on the page.
    struct PageText
    {
        QString folded;
        std::vector<int> starts;
        std::vector<int> elements;
    };

    const PageText &texts(int page);
    // Reads the next page; true when it held a hit.
    bool readPage();
    void setCurrent(int index);
    // Says what changed since the count and the current hit were these.
    void announce(int countBefore, int currentBefore);

    PageModel m_model;
    QString m_text;
    QString m_needle;
    int m_fromPage = 0;
    int m_nextPage = 0;
    int m_current = -1;
    QList<Hit> m_hits;
    // Page by page, with whether it has been read.
    std::vector<PageText> m_texts;
    std::vector<bool> m_read;
    int m_aheadPage = 0;
    TextMeasure m_measure;
};
