#pragma once

#include "PageModel.h"
#include "Report.h"
#include "ReportPainter.h"

#include <QAbstractScrollArea>
#include <QColor>

class QPrinter;
class ReportSearch;

// Shows laid-out pages one at a time at a zoom, with the page on a surround and scroll bars.
// Pages are numbered from 1 here, as printed.
class ReportViewer final : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };
    Q_ENUM(ZoomSetting)

    static constexpr int deadSpace = 30;

    explicit ReportViewer(QWidget *parent = nullptr);

    Report *report() const;
    void setReport(Report *report);
    // Lays the report out and shows its first page; `progress` as for Report::layout().
    void generate(const Report::Progress &progress = {});
    const PageModel &pageModel() const;
    void setPageModel(const PageModel &model);

    int currentPage() const;
    int pageCount() const;
    // A page outside the report shows the nearest one; another page shows from its top.
    void gotoPage(int page);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();

    ZoomSetting zoomSetting() const;
    void setZoomSetting(ZoomSetting setting);
    // The zoom shown, whatever the setting; 100 is the paper's real size on the screen.
    int zoomPercentage() const;
    void setZoomPercentage(int percentage);

    QColor pageColor() const;
    void setPageColor(const QColor &color);
    QColor surroundColor() const;
    void setSurroundColor(const QColor &color);

    // The page's rectangle in the viewport.
    QRect pageRect() const;
    QString statusText() const;

    bool isAtPageTop() const;
    bool isAtPageBottom() const;
    void scrollToPageTop();
    void scrollToPageBottom();
    void scrollLines(int lines);
    void scrollColumns(int columns);
    void scrollPages(int pages);

    bool print(QPrinter *printer, const ReportPainter::Progress &progress = {});

    // Hits of this search are marked on the pages; its current hit is turned to and scrolled
    // into view.
    const ReportSearch *search() const;
    void setSearch(const ReportSearch *search);
    // Scrolls so that `area` of the page shown (millimetres on the paper) is in view.
    void showArea(const QRectF &area);

Q_SIGNALS:
    void pageChanged(int page);
    void statusChanged(const QString &text);
    void zoomChanged();
    void pageModelChanged();
    // The search's hits or its current hit changed.
    void marksChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Where the whole page is in view there is nothing to scroll: the wheel turns the pages.
    void wheelEvent(QWheelEvent *event) override;

private:
    double pixelsPerMm() const;
    QSize pageSize() const;
    void updateScrollBars();
    void setStatus(const QString &text);

    Report *m_report = nullptr;
    PageModel m_model;
    int m_page = 0;
    ZoomSetting m_zoomSetting = ZoomSetting::PageWidth;
    int m_percentage = 100;
    QColor m_pageColor = Qt::white;
    QColor m_surroundColor;
    QString m_status;
    const ReportSearch *m_search = nullptr;
    int m_wheelTurn = 0;
};
