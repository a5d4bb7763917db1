#pragma once

#include <QJsonObject>
#include <QString>

// An XLSX file as a spreadsheet program reads it back, through tests/support/xlsx_dump.py:
// cells by their reference ("B3") with value, type, format and formula, merged ranges, rows'
// outline state and column widths. Fails the running test when the file can't be read.
class XlsxDump final
{
public:
    static QJsonObject read(const QString &path);
};
