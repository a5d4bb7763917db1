#pragma once

#include <QList>
#include <QVariant>

// Splits a result's rows into groups by one value per row: groups in ascending order of their
// value (null first), rows in their original order within a group. Lays the groups out as
// lines, each group's own line followed by its rows while it is expanded.
class RowGrouping final
{
public:
    struct Line
    {
        int group = -1;
        int row = -1; // -1 on the group's own line
    };

    // A group keeps its expanded state across builds when its value comes back.
    void build(const QVariantList &keys);
    void clear();

    int groupCount() const { return int(m_groups.size()); }
    QVariant groupKey(int group) const { return m_groups.at(group).key; }
    const QList<int> &rows(int group) const { return m_groups.at(group).rows; }
    int groupOfRow(int row) const { return m_groupOfRow.value(row, -1); }

    bool isExpanded(int group) const { return m_groups.at(group).expanded; }
    void setExpanded(int group, bool expanded);
    void setAllExpanded(bool expanded);

    int lineCount() const { return int(m_lines.size()); }
    Line line(int index) const { return m_lines.at(index); }
    int lineOfGroup(int group) const { return m_lineOfGroup.value(group, -1); }
    // -1 while the row's group is collapsed.
    int lineOfRow(int row) const { return m_lineOfRow.value(row, -1); }

    // The order of the groups: null first, then dates, numbers and texts by their own order.
    static bool lessThan(const QVariant &left, const QVariant &right);

private:
    void layOut();

    struct Group
    {
        QVariant key;
        QList<int> rows;
        bool expanded = false;
    };
    QList<Group> m_groups;
    QList<int> m_groupOfRow;
    QList<Line> m_lines;
    QList<int> m_lineOfGroup;
    QList<int> m_lineOfRow;
};
