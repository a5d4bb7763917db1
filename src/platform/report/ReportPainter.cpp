#include "ReportPainter.h"

#include "OutputFile.h"
#include "PageModel.h"
#include "PdfDocumentInfo.h"
#include "ReportElement.h"
#include "TextMeasure.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <optional>

namespace {
constexpr double millimetresPerPoint = 25.4 / 72.0;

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

    for (const PlacedElement &element : model.page(index)) {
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
            const GlyphTable &glyphs = measure().glyphs(element.font);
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
    // Made whole in memory, then written through the checked output file: an older file is
    // replaced only by a whole one, and a device or a folder in the way is never replaced.
    const std::optional<QByteArray> pdf = pdfDocument(model, first, last, progress);
    if (!pdf)
        return false;
    // A year's report runs to tens of megabytes: written in parts, with the progress heard
    // between them, so the windows paint and a stop still leaves the older file.
    constexpr qsizetype part = qsizetype(1) << 21;
    const int pages = last - first + 1;
    OutputFile file(path);
    bool written = file.open();
    for (qsizetype at = 0; written && at < pdf->size(); at += part) {
        written = file.write(QByteArray::fromRawData(pdf->constData() + at,
                                                     std::min(part, pdf->size() - at)));
        if (progress)
            progress(pages, pages);
    }
    if (written && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

std::optional<QByteArray> ReportPainter::pdfDocument(const PageModel &model, int first, int last,
                                                     const Progress &progress)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(pageLayout(model.paperSize()));
        if (!paintPages(writer, model, first, last, progress))
            return std::nullopt;
    }
    const PdfDocumentInfo info{model.title(), model.subject(),
                               QStringLiteral("Consulta de Produção da Desossa")};
    if (!info.appendTo(pdf))
        return std::nullopt;
    return pdf;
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
    return paintPages(*printer, model, first, last, progress);
}

bool ReportPainter::paintPages(QPagedPaintDevice &device, const PageModel &model, int first,
                               int last, const Progress &progress)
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
            paintPage(painter, model, index, QPointF(0, 0), pixelsPerMm);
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
