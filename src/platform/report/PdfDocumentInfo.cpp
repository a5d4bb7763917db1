/*
 * Adds a new information object to the end of a finished PDF, followed by a cross-reference
 * section for that one object and a trailer pointing back to the earlier section. The existing
 * bytes are not changed, so the offsets already in the file stay valid. The old trailer supplies
 * the object number, the root and the place of the previous section; all of these are read before
 * the first byte is appended, so a failure leaves the file untouched.
 */
#include "PdfDocumentInfo.h"

#include <QRegularExpression>

namespace {

// A text string of the file: UTF-16 with its byte-order mark, in hexadecimal.
QByteArray pdfText(const QString &text)
{
    // Writes each UTF-16 unit as four hex digits: "A" becomes <FEFF0041>, and a character outside
    // the basic plane becomes its two surrogates.
    QByteArray bytes("<FEFF");
    for (const QChar c : text)
        bytes += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return bytes + '>';
}

} // namespace

bool PdfDocumentInfo::appendTo(QByteArray &pdf) const
{
    static const QRegularExpression trailer(
        QStringLiteral("trailer\\s*<<(.*?)>>\\s*startxref\\s+(\\d+)\\s+%%EOF\\s*$"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+\\s+\\d+)\\s+R"));
    static const QRegularExpression info(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R"));
    // The trailer is sought only in the last 2048 bytes, which spares decoding the whole file.
    // Latin-1 turns each byte into one character, so binary data can't upset the conversion.
    const qsizetype tailStart = std::max<qsizetype>(0, pdf.size() - 2048);
    const QString tail = QString::fromLatin1(pdf.mid(tailStart));
    const QRegularExpressionMatch end = trailer.match(tail);
    if (!end.hasMatch())
        return false;
    const QString dictionary = end.captured(1);
    const QRegularExpressionMatch sizeMatch = size.match(dictionary);
    const QRegularExpressionMatch rootMatch = root.match(dictionary);
    if (!sizeMatch.hasMatch() || !rootMatch.hasMatch())
        return false;

    // The first information's other entries (producer, date of creation) stay.
    QByteArray entries;
    const QRegularExpressionMatch infoMatch = info.match(dictionary);
    if (infoMatch.hasMatch()) {
        const QByteArray object = infoMatch.captured(1).toLatin1() + " 0 obj";
        const qsizetype start = pdf.indexOf(object);
        const qsizetype open = start < 0 ? -1 : pdf.indexOf("<<", start);
        const qsizetype close = open < 0 ? -1 : pdf.indexOf(">>", open);
        if (close > open) {
            // Goes line by line, dropping the three entries written anew below so that no key
            // appears twice.
            for (const QByteArray &line : pdf.mid(open + 2, close - open - 2).split('\n')) {
                if (!line.startsWith("/Title") && !line.startsWith("/Subject")
                    && !line.startsWith("/Creator") && !line.trimmed().isEmpty())
                    entries += line + '\n';
            }
        }
    }
    // /Size is one more than the highest object number, so it is the next free one: with /Size 42
    // the new object is 42 and the new /Size 43.
    const QByteArray number = sizeMatch.captured(1).toLatin1();
    pdf += '\n';
    // Taken after the line break, as the cross-reference entry must give the exact byte where the
    // object starts.
    const qsizetype objectStart = pdf.size();
    pdf += number + " 0 obj\n<<\n/Title " + pdfText(title) + "\n/Subject " + pdfText(subject)
        + "\n/Creator " + pdfText(creator) + '\n' + entries + ">>\nendobj\n";
    const qsizetype xref = pdf.size();
    // An entry has a fixed width of 20 bytes, the space before the line break included: an offset
    // of 51234 is written as 0000051234.
    pdf += "xref\n" + number + " 1\n"
        + QByteArray::number(objectStart).rightJustified(10, '0') + " 00000 n \n";
    // /Prev carries the old startxref value, through which readers still find the objects not
    // listed in the new section.
    pdf += "trailer\n<<\n/Size " + QByteArray::number(number.toLongLong() + 1) + "\n/Info "
        + number + " 0 R\n/Root " + rootMatch.captured(1).toLatin1() + " R\n/Prev "
        + end.captured(2).toLatin1()
        + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return true;
}
