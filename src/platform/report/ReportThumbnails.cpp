#include "ReportThumbnails.h"

#include "ReportPainter.h"
#include "ReportViewer.h"

#include <QPainter>
#include <QPixmap>

ReportThumbnails::ReportThumbnails(ReportViewer *viewer, QWidget *parent)
    : QListWidget(parent)
    , m_viewer(viewer)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setIconSize(QSize(thumbnailWidth, thumbnailWidth * 3 / 2));
    connect(viewer, &ReportViewer::pageModelChanged, this, &ReportThumbnails::rebuild);
    connect(viewer, &ReportViewer::pageChanged, this, [this](int page) {
        setCurrentRow(page - 1);
    });
    connect(this, &QListWidget::currentRowChanged, viewer, [this](int row) {
        if (row >= 0)
            m_viewer->gotoPage(row + 1);
    });
    rebuild();
}

void ReportThumbnails::rebuild()
{
    const QSignalBlocker blocker(this);
    clear();
    const PageModel &model = m_viewer->pageModel();
    if (model.paperSize().isEmpty())
        return;
    const double pixelsPerMm = thumbnailWidth / model.paperSize().width();
    const QSize size = (model.paperSize() * pixelsPerMm).toSize();
    setIconSize(size);
    for (int index = 0; index < model.pageCount(); ++index) {
        QPixmap picture(size);
        picture.fill(m_viewer->pageColor());
        QPainter painter(&picture);
        ReportPainter::paintPage(painter, model, index, QPointF(0, 0), pixelsPerMm);
        painter.end();
        addItem(new QListWidgetItem(QIcon(picture), QString::number(index + 1)));
    }
    setCurrentRow(m_viewer->currentPage() - 1);
}
