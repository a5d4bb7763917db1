#pragma once

#include <QString>
#include <QVariant>

// The rows a report walks. Rows are read by index, never by moving a cursor, so a grid
// showing the same data set keeps its current row while a report prints.
class DataPipeline
{
public:
    virtual ~DataPipeline();

    virtual int rowCount() const = 0;
    // A null variant when the field is unknown.
    virtual QVariant value(int row, const QString &field) const = 0;
};
