#include "RowGrouping.h"

#include "ValueKind.h"

#include <QDateTime>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

bool same(const QVariant &left, const QVariant &right)
{
    return !RowGrouping::lessThan(left, right) && !RowGrouping::lessThan(right, left);
}

// The values as numbers that order as lessThan orders them, when every value is null, or every
// other value is a valid date, all local or all UTC, or a number; empty otherwise. A date counts
// by its own day and time, as two local dates compare: the offset from UTC is dear to find.
QList<double> orderedNumbers(const QVariantList &keys)
{
    const auto first = std::find_if(keys.cbegin(), keys.cend(),
                                    [](const QVariant &key) { return !key.isNull(); });
    const bool dates = first == keys.cend() || ValueKind::isDate(*first);
    const Qt::TimeSpec clock = dates && first != keys.cend() ? first->toDateTime().timeSpec()
                                                             : Qt::LocalTime;
    if (clock != Qt::LocalTime && clock != Qt::UTC)
        return {};
    const bool alike = std::all_of(first, keys.cend(), [dates, clock](const QVariant &key) {
        if (key.isNull())
            return true;
        if (!dates)
            return ValueKind::isNumber(key);
        const QDateTime date = key.toDateTime();
        return ValueKind::isDate(key) && date.isValid() && date.timeSpec() == clock;
    });
    if (!alike)
        return {};
    QList<double> numbers;
    numbers.reserve(keys.size());
    for (const QVariant &key : keys) {
        if (key.isNull()) {
            numbers.append(-std::numeric_limits<double>::infinity());
        } else if (dates) {
            const QDateTime date = key.toDateTime();
            numbers.append(double(date.date().toJulianDay()) * 86400000.0
                           + date.time().msecsSinceStartOfDay());
        } else {
            numbers.append(key.toDouble());
        }
    }
    return numbers;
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

    // A year's rows mean millions of comparisons, and comparing two values converts both: a
    // column of dates or of numbers is converted once, to numbers in the same order (null
    // first).
    const QList<double> numbers = orderedNumbers(keys);
    const auto less = [&keys, &numbers](int a, int b) {
        return numbers.isEmpty() ? lessThan(keys.at(a), keys.at(b)) : numbers.at(a) < numbers.at(b);
    };
    QList<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so rows keep their original order within a group. The rows mostly come in the
    // groups' order already.
    if (!std::is_sorted(order.cbegin(), order.cend(), less))
        std::stable_sort(order.begin(), order.end(), less);
    int first = -1; // the first row of the group being filled
    for (const int row : std::as_const(order)) {
        if (first < 0 || less(first, row)) {
            m_groups.append(Group{keys.at(row), {}, false});
            first = row;
        }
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
