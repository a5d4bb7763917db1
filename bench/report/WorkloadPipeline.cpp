/*
 * Answers the report's requests for a cell by row number and field name from a vector it doesn't
 * own. The constructor maps the names to enum values once, so each call to value() costs one hash
 * lookup and a switch rather than a series of string comparisons. A new field needs an enum value,
 * a map entry and a case.
 */
#include "WorkloadPipeline.h"

WorkloadPipeline::WorkloadPipeline(const QVector<Row> &rows)
    : m_rows(rows)
    , m_columns{{QStringLiteral("date"), Column::Date},
                {QStringLiteral("site"), Column::Site},
                {QStringLiteral("family"), Column::Family},
                {QStringLiteral("product"), Column::Product},
                {QStringLiteral("description"), Column::Description},
                {QStringLiteral("boxes"), Column::Boxes},
                {QStringLiteral("pieces"), Column::Pieces},
                {QStringLiteral("weight"), Column::Weight},
                {QStringLiteral("value"), Column::Value}}
{
}

int WorkloadPipeline::rowCount() const
{
    return int(m_rows.size());
}

QVariant WorkloadPipeline::value(int row, const QString &field) const
{
    const auto found = m_columns.constFind(field);
    // A row out of range or an unknown field gives an invalid QVariant, not an error.
    if (row < 0 || row >= m_rows.size() || found == m_columns.constEnd())
        return {};
    const Row &data = m_rows.at(row);
    switch (*found) {
    case Column::Date:
        return data.date;
    case Column::Site:
        return data.site;
    case Column::Family:
        return data.family;
    case Column::Product:
        return data.product;
    case Column::Description:
        return data.description;
    case Column::Boxes:
        return data.boxes;
    case Column::Pieces:
        return data.pieces;
    case Column::Weight:
        return data.weight;
    case Column::Value:
        return data.value;
    }
    return {};
}
