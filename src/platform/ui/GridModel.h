#pragma once

#include "GridColumn.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

class NumberPattern;
class Query;

// A grid's rows: the cached rows of a query, one line per row in the query's order, shown
// through the grid's columns with the display formats of the query's fields. Read-only,
// except that a check-box column writes 1 or 0 into the model's own copy of the rows.
class GridModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        ValueRole = Qt::UserRole + 1, // the value in the model's copy of the row
        RowRole,                      // the query's row, -1 on a group's line
        BandRole,                     // header: the column's band
        GroupRole,                    // the group of a group's line, -1 elsewhere
        ExpandedRole,                 // whether a group's line is expanded
    };

    explicit GridModel(QObject *parent = nullptr);
    ~GridModel() override;

    Query *query() const;
    void setQuery(Query *query);

    const QList<GridColumn> &columns() const { return m_columns; }
    void setColumns(const QList<GridColumn> &columns);
    void setColumn(int index, const GridColumn &column);
    // The first column bound to the field, -1 when none is.
    int columnOf(const QString &fieldName) const;

    // The model's copy of the rows: the query's values with the marks written over them.
    QVariant value(int row, const QString &fieldName) const;
    void setValue(int row, const QString &fieldName, const QVariant &value);
    QVariantList columnValues(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    void reload();
    int fieldIndex(const QString &fieldName) const;
    QVariant cell(int row, int fieldIndex) const;
    QString text(const QVariant &value, int fieldIndex) const;
    const NumberPattern &pattern(const QString &format) const;

    QPointer<Query> m_query;
    QList<GridColumn> m_columns;
    QList<int> m_fieldIndexes;
    int m_rows = 0;
    QHash<quint64, QVariant> m_marks;
    mutable QHash<QString, NumberPattern> m_patterns;
};
