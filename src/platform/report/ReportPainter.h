#pragma once

#include "PdfDocumentInfo.h"
#include "PlacedElement.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GlyphTable;
class PageModel;
class TextMeasure;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QIODevice;
class QTemporaryFile;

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
    static void paintElements(QPainter &painter, const QList<PlacedElement> &elements,
                              const QPointF &origin, double pixelsPerMm,
                              const TextMeasure &measure);
    static QPointF penPosition(const QRectF &rect, Qt::Alignment alignment, double width,
                               const GlyphTable &glyphs);
    // Pages `first` to `last`, from 0.
    static bool writePdf(const PageModel &model, const QString &path, int first, int last,
                         QString *error, const Progress &progress);
    // Pages `first` to `last` painted in `parts` documents side by side, then joined.
    static bool writeJoinedPdf(const PageModel &model, const QString &path, int first, int last,
                               int parts, QString *error, const Progress &progress);
    // The PDF document of pages `first` to `last`, with the model's description.
    static std::optional<QByteArray> pdfDocument(const PageModel &model, int first, int last,
                                                 const Progress &progress);
    using Parts = std::vector<std::unique_ptr<QTemporaryFile>>;
    // Each part on a thread of its own, the first on this one, which hears of every page.
    static std::optional<Parts> pdfParts(const PageModel &model, int first, int last, int parts,
                                         QString *error, const Progress &progress);
    // Glyph tables belong to the thread that made them: each thread paints with its own.
    static bool paintDocument(QIODevice &device, const PageModel &model, int first, int last,
                              const TextMeasure &measure, const Progress &progress);
    static PdfDocumentInfo description(const PageModel &model);
    static bool paintPages(QPagedPaintDevice &device, const PageModel &model, int first,
                           int last, const TextMeasure &measure, const Progress &progress);
};
