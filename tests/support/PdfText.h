#pragma once

#include <QString>

// A PDF file's text as pdftotext lays it out, each run of blanks made one blank; empty when
// the file can't be read.
QString pdfText(const QString &path);
