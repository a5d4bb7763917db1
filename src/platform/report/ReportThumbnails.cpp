/*
 * The strip holds one item for each page of the viewer's model, and an item asks picture() for its
 * page when its decoration is wanted. Pictures are cached without search marks, which are painted
 * on a copy. Page changes travel both ways between strip and viewer, and rebuild() starts afresh
 * whenever the viewer's model changes.
 */
#include "ReportThumbnails.h"

#include "ReportPainter.h"
#include "ReportSearch.h"
#include "ReportViewer.h"

#include <QPainter>

namespace {
// Pictures enter the cache at the default cost of 1, so this limit is a number of pictures.
constexpr int keptPictures = 64;

// Asks the strip for its page's picture only when the list paints it.
class PageItem final : public QListWidgetItem
{
public:
    PageItem(const ReportThumbnails *strip, int index)
        : QListWidgetItem(QString::number(index + 1))
        , m_strip(strip)
        , m_index(index)
    {
    }

    QVariant data(int role) const override
    {
        if (role == Qt::DecorationRole)
            return QIcon(m_strip->picture(m_index));
        return QListWidgetItem::data(role);
    }

private:
    const ReportThumbnails *m_strip;
    int m_index;
};
}

ReportThumbnails::ReportThumbnails(ReportViewer *viewer, QWidget *parent)
    : QListWidget(parent)
    , m_viewer(viewer)
    , m_pictures(keptPictures)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    // Every item measures as the first, so laying the strip out draws no page.
    setUniformItemSizes(true);
    setIconSize(QSize(thumbnailWidth, thumbnailWidth * 3 / 2));
    connect(viewer, &ReportViewer::pageModelChanged, this, &ReportThumbnails::rebuild);
    connect(viewer, &ReportViewer::marksChanged, viewport(), qOverload<>(&QWidget::update));
    // Selecting the row calls gotoPage() in turn, which returns at once for the page already
    // shown, so the two do not chase each other.
    connect(viewer, &ReportViewer::pageChanged, this, [this](int page) {
        setCurrentRow(page - 1);
    });
    connect(this, &QListWidget::currentRowChanged, viewer, [this](int row) {
        if (row >= 0)
            m_viewer->gotoPage(row + 1);
    });
    rebuild();
}

QPixmap ReportThumbnails::picture(int index) const
{
    const PageModel &model = m_viewer->pageModel();
    const double pixelsPerMm = thumbnailWidth / model.paperSize().width();
    QPixmap drawn;
    if (const QPixmap *kept = m_pictures.object(index)) {
        drawn = *kept;
    } else {
        auto *picture = new QPixmap((model.paperSize() * pixelsPerMm).toSize());
        picture->fill(m_viewer->pageColor());
        QPainter painter(picture);
        ReportPainter::paintPage(painter, model, index, QPointF(0, 0), pixelsPerMm);
        painter.end();
        // The copy is taken before the cache becomes the owner of the picture and free to delete
        // it.
        drawn = *picture;
        m_pictures.insert(index, picture);
    }
    const ReportSearch *search = m_viewer->search();
    if (!search || search->hitsOn(index).isEmpty())
        return drawn;
    // Painting detaches `drawn` from the cached picture, which therefore stays unmarked for the
    // next hits.
    QPainter painter(&drawn);
    search->paintHits(painter, index, QPointF(0, 0), pixelsPerMm);
    return drawn;
}

void ReportThumbnails::rebuild()
{
    // Clearing and filling the list would otherwise move the current row and turn the viewer's
    // page.
    const QSignalBlocker blocker(this);
    clear();
    m_pictures.clear();
    const PageModel &model = m_viewer->pageModel();
    // An empty paper size would make the division below meaningless.
    if (model.paperSize().isEmpty())
        return;
    setIconSize((model.paperSize() * (thumbnailWidth / model.paperSize().width())).toSize());
    for (int index = 0; index < model.pageCount(); ++index)
        addItem(new PageItem(this, index));
    // While the viewer announces a new model its page is still 0, which selects no row; its
    // pageChanged() then selects the first.
    setCurrentRow(m_viewer->currentPage() - 1);
}
