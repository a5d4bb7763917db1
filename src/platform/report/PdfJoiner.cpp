/*
 * Opens all parts with qpdf, appends the pages of the later ones to the first, sets the
 * description there and streams the result to the sink. The first document serves as the target,
 * which is why its information and other document-level entries carry over. Errors surface as
 * exceptions within the one try block and come out as false.
 */
#include "PdfJoiner.h"

#include <QFile>

#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>

namespace {
// Carries a failed write out of qpdf's writer, since the pipeline's callback has no result to
// return.
struct SinkFailed
{
};

QPDFObjectHandle pdfText(const QString &text)
{
    // Both sides speak UTF-8: toStdString() produces it and qpdf expects it, choosing the PDF
    // encoding itself.
    return QPDFObjectHandle::newUnicodeString(text.toStdString());
}
}

bool PdfJoiner::join(const QStringList &parts, const PdfDocumentInfo &info, const Sink &sink)
{
    if (parts.isEmpty())
        return false;
    try {
        // The other parts stay open until the joined file is written: their pages' streams
        // are read from them as it is.
        std::vector<std::unique_ptr<QPDF>> documents;
        for (const QString &part : parts) {
            auto document = std::make_unique<QPDF>();
            document->setSuppressWarnings(true);
            // A part cut short is refused, never pieced together.
            document->setAttemptRecovery(false);
            document->processFile(QFile::encodeName(part).constData());
            documents.push_back(std::move(document));
        }
        QPDF &joined = *documents.front();
        QPDFPageDocumentHelper pages(joined);
        // Starts at 1 because the first part's pages are already in place; passing false to
        // addPage() appends at the end, which keeps the parts in order.
        for (size_t index = 1; index < documents.size(); ++index) {
            for (QPDFPageObjectHelper &page :
                 QPDFPageDocumentHelper(*documents[index]).getAllPages())
                pages.addPage(page, false);
        }
        QPDFObjectHandle trailer = joined.getTrailer();
        QPDFObjectHandle described = trailer.getKey("/Info");
        // A first part without information gets an empty dictionary, made an indirect object as
        // the trailer's /Info entry requires.
        if (!described.isDictionary()) {
            described = joined.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", described);
        }
        described.replaceKey("/Title", pdfText(info.title));
        described.replaceKey("/Subject", pdfText(info.subject));
        described.replaceKey("/Creator", pdfText(info.creator));

        Pl_Function out("joined report", nullptr,
                        [&sink](const unsigned char *data, size_t size) {
                            if (!sink(reinterpret_cast<const char *>(data), qsizetype(size)))
                                throw SinkFailed();
                        });
        QPDFWriter writer(joined);
        writer.setOutputPipeline(&out);
        // These settings leave stream data as it is, neither unpacked nor compressed anew, so
        // joining costs little more than copying.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        writer.setObjectStreamMode(qpdf_o_preserve);
        writer.write();
        return true;
    } catch (const SinkFailed &) {
        // Pieces handed over before the failure are not taken back, so the caller has to discard
        // what the sink has written.
        return false;
    } catch (const std::exception &) {
        // Covers qpdf's own errors as well as a standard exception thrown by the sink; a sink's
        // exception of another type is not caught here.
        return false;
    }
}
