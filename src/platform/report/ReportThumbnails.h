#pragma once

#include <QListWidget>

class ReportViewer;

// A strip of small page pictures beside a viewer; choosing one turns the viewer to it.
class ReportThumbnails final : public QListWidget
{
    Q_OBJECT

public:
    static constexpr int thumbnailWidth = 90;

    explicit ReportThumbnails(ReportViewer *viewer, QWidget *parent = nullptr);

private:
    void rebuild();

    ReportViewer *m_viewer;
};
