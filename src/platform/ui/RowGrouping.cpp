#include "RowGrouping.h"

#include "ValueKind.h"

#include <QDateTime>

#include <algorithm>
#include <numeric>

namespace {

bool same(const QVariant &left, const QVariant &right)
{
    return !RowGrouping::lessThan(left, right) && !RowGrouping::lessThan(right, left);
}

} // namespace

bool RowGrouping::lessThan(const QVariant &left, const QVariant &right)
{
    if (left.isNull() || right.isNull())
        return left.isNull() && !right.isNull();
    if (ValueKind::isDate(left) && ValueKind::isDate(right))
        return left.toDateTime() < right.toDateTime();
    if (ValueKind::isNumber(left) && ValueKind::isNumber(right))
        return left.toDouble() < right.toDouble();
    return left.toString() < right.toString();
}

void RowGrouping::build(const QVariantList &keys)
{
    const QList<Group> previous = m_groups;
    m_groups.clear();
    m_groupOfRow = QList<int>(keys.size(), -1);

    QList<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so rows keep their original order within a group.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](int a, int b) { return lessThan(keys.at(a), keys.at(b)); });
    for (const int row : std::as_const(order)) {
        if (m_groups.isEmpty() || !same(m_groups.last().key, keys.at(row)))
            m_groups.append(Group{keys.at(row), {}, false});
        m_groups.last().rows.append(row);
        m_groupOfRow[row] = int(m_groups.size()) - 1;
    }

    for (Group &group : m_groups) {
        const auto old = std::lower_bound(previous.cbegin(), previous.cend(), group.key,
                                          [](const Group &g, const QVariant &key) {
                                              return lessThan(g.key, key);
                                          });
        group.expanded = old != previous.cend() && same(old->key, group.key) && old->expanded;
    }
    layOut();
}

void RowGrouping::clear()
{
    m_groups.clear();
    m_groupOfRow.clear();
    layOut();
}

void RowGrouping::setExpanded(int group, bool expanded)
{
    if (m_groups.at(group).expanded == expanded)
        return;
    m_groups[group].expanded = expanded;
    layOut();
}

void RowGrouping::setAllExpanded(bool expanded)
{
    for (Group &group : m_groups)
        group.expanded = expanded;
    layOut();
}

void RowGrouping::layOut()
{
    m_lines.clear();
    m_lineOfGroup = QList<int>(m_groups.size(), -1);
    m_lineOfRow = QList<int>(m_groupOfRow.size(), -1);
    for (int g = 0; g < m_groups.size(); ++g) {
        m_lineOfGroup[g] = int(m_lines.size());
        m_lines.append(Line{g, -1});
        if (!m_groups.at(g).expanded)
            continue;
        for (const int row : m_groups.at(g).rows) {
            m_lineOfRow[row] = int(m_lines.size());
            m_lines.append(Line{g, row});
        }
    }
}
