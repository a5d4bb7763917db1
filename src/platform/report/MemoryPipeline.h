/*
 * Serves report rows from memory: the fields are named at construction, rows are added with values
 * in that same order, and values are read back by row index and field name.
 */
#pragma once

#include "DataPipeline.h"

#include <QHash>
#include <QList>
#include <QStringList>

class MemoryPipeline final : public DataPipeline
{
public:
    explicit MemoryPipeline(const QStringList &fields = {});

    QStringList fields() const;
    // Missing trailing values read as null.
    void addRow(const QVariantList &values);

    int rowCount() const override;
    QVariant value(int row, const QString &field) const override;

private:
    QStringList m_fields;
    QHash<QString, int> m_columns;
    QList<QVariantList> m_rows;
};
