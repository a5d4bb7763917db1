#pragma once

#include "PdfDocumentInfo.h"

#include <QStringList>

#include <functional>

// Joins PDF files into one, page after page: the parts of a long report written side by
// side. The joined file keeps the first part's information (producer, date of creation) with
// the title, subject and creator given; the parts' page streams are copied as they are.
class PdfJoiner final
{
public:
    // Takes the joined file piece by piece; false when a piece could not be written. It may
    // throw to stop the join.
    using Sink = std::function<bool(const char *data, qsizetype size)>;

    // False when a part can't be read or the sink failed.
    static bool join(const QStringList &parts, const PdfDocumentInfo &info, const Sink &sink);
};
