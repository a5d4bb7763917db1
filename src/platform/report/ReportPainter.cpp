#include "ReportPainter.h"

#include "OutputFile.h"
#include "PageModel.h"
#include "PdfDocumentInfo.h"
#include "PdfJoiner.h"
#include "ReportElement.h"
#include "TextMeasure.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

namespace {
constexpr double millimetresPerPoint = 25.4 / 72.0;
// A long report is painted in parts side by side, each part long enough to be worth its thread.
constexpr int pagesPerPart = 64;
// A year's report runs to tens of megabytes: written in parts, with the progress heard between
// them, so the windows paint and a stop still leaves the older file.
constexpr qsizetype writtenPart = qsizetype(1) << 21;
// How often the progress hears of the other threads' pages while this one waits for them.
constexpr int progressInterval = 50;

// Ends a part's painting when the run was stopped on another thread.
struct Stopped
{
};

// Glyph tables outlive a page: the viewer and the printer draw page after page in one font set.
const TextMeasure &measure()
{
    static const TextMeasure shared;
    return shared;
}

QPageLayout pageLayout(const QSizeF &paper)
{
    const bool landscape = paper.width() > paper.height();
    const QSizeF portrait = landscape ? paper.transposed() : paper;
    // Fuzzy, so that a paper within a hair of A4 still reaches the printer as A4.
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(),
                                 QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}
}

// Where the pen starts so that a line of `width` units sits in `rect` as Qt aligns one line.
QPointF ReportPainter::penPosition(const QRectF &rect, Qt::Alignment alignment, double width,
                                   const GlyphTable &glyphs)
{
    double x = rect.left();
    if (alignment & Qt::AlignRight)
        x = rect.right() - width;
    else if (alignment & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - width) / 2;
    const double height = glyphs.ascent() + glyphs.descent();
    double top = rect.top();
    if (alignment & Qt::AlignBottom)
        top = rect.bottom() - height;
    else if (alignment & Qt::AlignVCenter)
        top = rect.top() + (rect.height() - height) / 2;
    return QPointF(x, top + glyphs.ascent());
}

void ReportPainter::paintPage(QPainter &painter, const PageModel &model, int index,
                              const QPointF &origin, double pixelsPerMm)
{
    paintElements(painter, model.page(index), origin, pixelsPerMm, measure());
}

void ReportPainter::paintElements(QPainter &painter, const QList<PlacedElement> &elements,
                                  const QPointF &origin, double pixelsPerMm,
                                  const TextMeasure &measure)
{
    painter.save();
    painter.translate(origin);
    // Drawn in the units text was measured in, so that glyphs come out exactly as wide as
    // the layout expects at every zoom and on every device; the transform does the rest.
    constexpr double unitsPerMm = TextMeasure::dotsPerMm;
    painter.scale(pixelsPerMm / unitsPerMm, pixelsPerMm / unitsPerMm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Point sizes are read against the device's resolution; this turns them into units.
    const double fontScale = TextMeasure::dotsPerInch / painter.device()->logicalDpiY();
    const double lineWidth = ReportElement::lineWidthPoints * millimetresPerPoint * unitsPerMm;
    QFont sourceFont;
    bool fontSet = false;

    for (const PlacedElement &element : elements) {
        const QRectF rect(element.rect.topLeft() * unitsPerMm, element.rect.size() * unitsPerMm);
        switch (element.kind) {
        case PlacedElement::Kind::Box:
            if (element.fill.isValid())
                painter.fillRect(rect, element.fill);
            if (element.outline) {
                painter.setPen(QPen(Qt::black, lineWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
            }
            break;
        case PlacedElement::Kind::Picture:
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(rect, element.image);
            break;
        case PlacedElement::Kind::Polyline: {
            painter.setPen(QPen(element.fill, element.penWidth * millimetresPerPoint * unitsPerMm,
                                element.penStyle, Qt::FlatCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            QPolygonF points = element.points;
            for (QPointF &point : points)
                point *= unitsPerMm;
            painter.drawPolyline(points);
            break;
        }
        case PlacedElement::Kind::Line: {
            painter.setPen(QPen(Qt::black, lineWidth, Qt::SolidLine, Qt::FlatCap));
            const double y = rect.center().y();
            painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
            break;
        }
        case PlacedElement::Kind::Text: {
            if (!fontSet || element.font != sourceFont) {
                sourceFont = element.font;
                QFont scaled = element.font;
                scaled.setPointSizeF(element.font.pointSizeF() * fontScale);
                scaled.setHintingPreference(QFont::PreferNoHinting);
                painter.setFont(scaled);
                fontSet = true;
            }
            painter.setPen(Qt::black);
            Qt::Alignment alignment = element.alignment;
            if (!(alignment & Qt::AlignVertical_Mask))
                alignment |= Qt::AlignTop;
            const GlyphTable &glyphs = measure.glyphs(element.font);
            double width = 0;
            const QGlyphRun run = glyphs.run(element.text, &width);
            if (run.isEmpty()) {
                painter.drawText(rect, int(alignment) | Qt::TextSingleLine | Qt::TextDontClip,
                                 element.text);
                break;
            }
            painter.drawGlyphRun(penPosition(rect, alignment, width, glyphs), run);
            break;
        }
        }
    }
    painter.restore();
}

bool ReportPainter::writePdf(const PageModel &model, const QString &path, QString *error,
                             const Progress &progress)
{
    return writePdf(model, path, 0, model.pageCount() - 1, error, progress);
}

bool ReportPainter::writePdf(const PageModel &model, const QString &path, int first, int last,
                             QString *error, const Progress &progress)
{
    const int pages = last - first + 1;
    const int parts = std::min(QThread::idealThreadCount(), pages / pagesPerPart);
    if (parts > 1)
        return writeJoinedPdf(model, path, first, last, parts, error, progress);
    // Made whole in memory, then written through the checked output file: an older file is
    // replaced only by a whole one, and a device or a folder in the way is never replaced.
    const std::optional<QByteArray> pdf = pdfDocument(model, first, last, progress);
    if (!pdf)
        return false;
    OutputFile file(path);
    bool written = file.open();
    for (qsizetype at = 0; written && at < pdf->size(); at += writtenPart) {
        written = file.write(QByteArray::fromRawData(pdf->constData() + at,
                                                     std::min(writtenPart, pdf->size() - at)));
        if (progress)
            progress(pages, pages);
    }
    if (written && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool ReportPainter::writeJoinedPdf(const PageModel &model, const QString &path, int first,
                                   int last, int parts, QString *error,
                                   const Progress &progress)
{
    const std::optional<Parts> documents = pdfParts(model, first, last, parts, error, progress);
    if (!documents)
        return false;
    QStringList paths;
    for (const auto &document : *documents)
        paths.append(document->fileName());
    const int pages = last - first + 1;
    OutputFile file(path);
    if (!file.open()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QByteArray pending;
    const auto flush = [&]() {
        const bool written = file.write(pending);
        pending.clear();
        if (progress)
            progress(pages, pages);
        return written;
    };
    const bool joined = PdfJoiner::join(paths, description(model),
                                        [&](const char *data, qsizetype size) {
                                            pending.append(data, size);
                                            return pending.size() < writtenPart || flush();
                                        });
    if (joined && flush() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

std::optional<ReportPainter::Parts> ReportPainter::pdfParts(const PageModel &model, int first,
                                                           int last, int parts, QString *error,
                                                           const Progress &progress)
{
    const int pages = last - first + 1;
    // On disk, not in memory: a year's report runs to tens of megabytes.
    Parts documents;
    for (int part = 0; part < parts; ++part) {
        documents.push_back(std::make_unique<QTemporaryFile>());
        if (!documents.back()->open()) {
            if (error)
                *error = OutputFile::reason(documents.back()->errorString());
            return std::nullopt;
        }
    }
    std::vector<char> painted(static_cast<size_t>(parts), 0);
    std::atomic<int> done{0};
    std::atomic<bool> stop{false};
    const auto range = [&](int part) {
        return std::pair(first + pages * part / parts, first + pages * (part + 1) / parts - 1);
    };
    std::vector<std::unique_ptr<QThread>> threads;
    for (int part = 1; part < parts; ++part) {
        threads.emplace_back(QThread::create([&, part] {
            const auto [from, to] = range(part);
            const TextMeasure measure;
            try {
                painted[size_t(part)] = paintDocument(*documents[size_t(part)], model, from, to,
                                                      measure, [&](int, int) {
                                                          ++done;
                                                          if (stop)
                                                              throw Stopped();
                                                      });
            } catch (const Stopped &) {
            }
        }));
        threads.back()->start();
    }
    int told = 0;
    const auto tell = [&]() {
        const int now = done;
        if (progress && now > told) {
            told = now;
            progress(now, pages);
        }
    };
    try {
        // This thread paints the first part and tells of every part's pages as they are done.
        const auto [from, to] = range(0);
        const TextMeasure measure;
        painted[0] = paintDocument(*documents[0], model, from, to, measure, [&](int, int) {
            ++done;
            tell();
        });
        for (const auto &thread : threads) {
            while (!thread->wait(QDeadlineTimer(progressInterval)))
                tell();
        }
        tell();
    } catch (...) {
        stop = true;
        for (const auto &thread : threads)
            thread->wait();
        throw;
    }
    if (std::find(painted.cbegin(), painted.cend(), 0) != painted.cend())
        return std::nullopt;
    for (const auto &document : documents) {
        if (!document->flush() || document->error() != QFileDevice::NoError) {
            if (error)
                *error = OutputFile::reason(document->errorString());
            return std::nullopt;
        }
    }
    return documents;
}

std::optional<QByteArray> ReportPainter::pdfDocument(const PageModel &model, int first, int last,
                                                     const Progress &progress)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    if (!paintDocument(buffer, model, first, last, measure(), progress)
        || !description(model).appendTo(pdf))
        return std::nullopt;
    return pdf;
}

bool ReportPainter::paintDocument(QIODevice &device, const PageModel &model, int first,
                                  int last, const TextMeasure &measure, const Progress &progress)
{
    QPdfWriter writer(&device);
    writer.setPageLayout(pageLayout(model.paperSize()));
    return paintPages(writer, model, first, last, measure, progress);
}

PdfDocumentInfo ReportPainter::description(const PageModel &model)
{
    return PdfDocumentInfo{model.title(), model.subject(),
                           QStringLiteral("Consulta de Produção da Desossa")};
}

bool ReportPainter::print(const PageModel &model, QPrinter *printer, const Progress &progress)
{
    int first = 0;
    int last = model.pageCount() - 1;
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        first = printer->fromPage() - 1;
        last = std::min(last, printer->toPage() - 1);
    }
    // Printing to a file writes it as writePdf does: whole or not at all.
    if (!printer->outputFileName().isEmpty())
        return writePdf(model, printer->outputFileName(), first, last, nullptr, progress);
    printer->setFullPage(true);
    printer->setPageLayout(pageLayout(model.paperSize()));
    return paintPages(*printer, model, first, last, measure(), progress);
}

bool ReportPainter::paintPages(QPagedPaintDevice &device, const PageModel &model, int first,
                               int last, const TextMeasure &measure, const Progress &progress)
{
    if (first > last)
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double pixelsPerMm = device.logicalDpiX() / 25.4;
    try {
        for (int index = first; index <= last; ++index) {
            if (index > first)
                device.newPage();
            paintElements(painter, model.page(index), QPointF(0, 0), pixelsPerMm, measure);
            if (progress)
                progress(index - first + 1, last - first + 1);
        }
    } catch (...) {
        // Stopped: a printer's job is dropped before the painter's end would send it.
        if (auto *printer = dynamic_cast<QPrinter *>(&device))
            printer->abort();
        throw;
    }
    return painter.end();
}
