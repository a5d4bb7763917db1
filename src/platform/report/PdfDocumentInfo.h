#pragma once

#include <QByteArray>
#include <QString>

// What a PDF file says of itself in its document information: title, subject and creator.
// Qt's writer knows no subject, so the information is added to a finished file as an
// incremental update, which every reader takes in place of the first.
class PdfDocumentInfo final
{
public:
    QString title;
    QString subject;
    QString creator;

    // Appends the update to a PDF file as Qt writes it; false when `pdf` ends in no trailer
    // to build on, leaving it as it was.
    bool appendTo(QByteArray &pdf) const;
};
