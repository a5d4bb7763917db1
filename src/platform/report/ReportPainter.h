#pragma once

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class GlyphTable;
class PageModel;
class QPagedPaintDevice;
class QPainter;
class QPrinter;

// Draws laid-out pages: on the viewer's screen, on a printer, into a PDF file.
class ReportPainter final
{
public:
    // Draws page `index` (from 0) with its paper corner at `origin`, in device pixels.
    static void paintPage(QPainter &painter, const PageModel &model, int index,
                          const QPointF &origin, double pixelsPerMm);
    // Hears of each page drawn (done, of total), and of the last again between the parts of a
    // file written; it may throw to stop the run, and then no file is touched and a printer's
    // job is dropped.
    using Progress = std::function<void(int done, int total)>;

    // Written whole or not at all: on failure an older file is left as it was, and `error`
    // says why.
    static bool writePdf(const PageModel &model, const QString &path, QString *error = nullptr,
                         const Progress &progress = {});
    // Prints the page range chosen on the printer, or every page.
    static bool print(const PageModel &model, QPrinter *printer, const Progress &progress = {});

private:
    static QPointF penPosition(const QRectF &rect, Qt::Alignment alignment, double width,
                               const GlyphTable &glyphs);
    // Pages `first` to `last`, from 0.
    static bool writePdf(const PageModel &model, const QString &path, int first, int last,
                         QString *error, const Progress &progress);
    // The PDF document of pages `first` to `last`, with the model's description.
    static std::optional<QByteArray> pdfDocument(const PageModel &model, int first, int last,
                                                 const Progress &progress);
    static bool paintPages(QPagedPaintDevice &device, const PageModel &model, int first,
                           int last, const Progress &progress);
};
