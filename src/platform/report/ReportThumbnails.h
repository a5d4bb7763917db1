#pragma once

#include <QCache>
#include <QListWidget>
#include <QPixmap>

class ReportViewer;

// A strip of small page pictures beside a viewer; choosing one turns the viewer to it. A
// picture is drawn when the strip first shows it, and only the last ones drawn are kept; the
// viewer's search marks go on top each time, so a new hit costs no page.
class ReportThumbnails final : public QListWidget
{
    Q_OBJECT

public:
    static constexpr int thumbnailWidth = 90;

    explicit ReportThumbnails(ReportViewer *viewer, QWidget *parent = nullptr);

    // Page `index`, counted from 0, with the hits of the viewer's search marked.
    QPixmap picture(int index) const;

private:
    void rebuild();

    ReportViewer *m_viewer;
    mutable QCache<int, QPixmap> m_pictures;
};
