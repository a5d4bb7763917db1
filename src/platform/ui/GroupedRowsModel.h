#pragma once

#include "RowGrouping.h"

#include <QAbstractProxyModel>

#include <functional>

// Lays a grid's rows out under group lines by the values of one column, or passes them
// through unchanged while no column is grouped. A group's line carries the column's caption
// and the group's value as the grid shows it.
class GroupedRowsModel final : public QAbstractProxyModel
{
    Q_OBJECT
public:
    explicit GroupedRowsModel(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *model) override;

    int groupColumn() const { return m_groupColumn; }
    // -1 removes the grouping.
    void setGroupColumn(int column);
    int groupCount() const;
    bool isGroupExpanded(int group) const;
    void setGroupExpanded(int group, bool expanded);
    void setAllExpanded(bool expanded);
    // The line a source row stands on; -1 while its group is collapsed.
    int lineOfRow(int row) const;
    int lineOfGroup(int group) const;
    int groupOfRow(int row) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    // Every line is its own buddy; the proxy's default would lose the group lines.
    QModelIndex buddy(const QModelIndex &index) const override { return index; }

private:
    bool grouped() const;
    void rebuild();
    // Changes which lines there are, keeping the view's current cell and selection on the
    // same rows, or on a row's group line when the row goes out of sight.
    void relayOut(const std::function<void()> &change);
    void forwardDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                            const QList<int> &roles);
    QString groupText(int group) const;

    int m_groupColumn = -1;
    RowGrouping m_grouping;
};
