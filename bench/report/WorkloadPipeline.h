/*
 * Adapts the workload's row vector to the DataPipeline interface, finding fields by name.
 */
#pragma once

#include "DataPipeline.h"
#include "report-workload.h"

#include <QHash>

// The shared workload's rows, read in place.
class WorkloadPipeline final : public DataPipeline
{
public:
    explicit WorkloadPipeline(const QVector<Row> &rows);

    int rowCount() const override;
    QVariant value(int row, const QString &field) const override;

private:
    enum class Column { Date, Site, Family, Product, Description, Boxes, Pieces, Weight, Value };

    // A reference, not a copy: the caller's vector must outlive this object.
    const QVector<Row> &m_rows;
    QHash<QString, Column> m_columns;
};
