/*
 * Sums live in a list in the order defined, and a hash leads from a name to its place there. add()
 * feeds one row to all of them, while reset() restarts those of one level. Beside its value, each
 * sum counts the rows that gave it one, so a total of zero can be told from no figures at all.
 */
#include "ReportTotals.h"

#include "DataPipeline.h"

void ReportTotals::define(const QString &name, const QString &field, int level,
                          const QString &factor)
{
    const auto found = m_index.constFind(name);
    if (found != m_index.constEnd()) {
        // Defining a name again keeps its place in the list and starts its sum from zero.
        m_sums[*found] = {field, factor, level, 0.0, 0};
        return;
    }
    m_index.insert(name, m_sums.size());
    m_sums.append({field, factor, level, 0.0, 0});
}

bool ReportTotals::contains(const QString &name) const
{
    return m_index.contains(name);
}

void ReportTotals::add(const DataPipeline &pipeline, int row)
{
    for (Sum &sum : m_sums) {
        const QVariant value = pipeline.value(row, sum.field);
        if (sum.factor.isEmpty()) {
            sum.value += value.toDouble();
            sum.values += value.isNull() ? 0 : 1;
            continue;
        }
        const QVariant factor = pipeline.value(row, sum.factor);
        // A value of 10 with a factor of 3 adds 30. A null on either side converts to 0, so the
        // sum stays put and the row is not counted.
        sum.value += value.toDouble() * factor.toDouble();
        sum.values += value.isNull() || factor.isNull() ? 0 : 1;
    }
}

void ReportTotals::reset(int level)
{
    for (Sum &sum : m_sums) {
        // Only this exact level restarts; a caller closing several groups has to reset each level.
        if (sum.level == level) {
            sum.value = 0;
            sum.values = 0;
        }
    }
}

void ReportTotals::resetAll()
{
    for (Sum &sum : m_sums) {
        sum.value = 0;
        sum.values = 0;
    }
}

double ReportTotals::value(const QString &name) const
{
    const auto found = m_index.constFind(name);
    return found == m_index.constEnd() ? 0.0 : m_sums.at(*found).value;
}

bool ReportTotals::hasValues(const QString &name) const
{
    const auto found = m_index.constFind(name);
    return found != m_index.constEnd() && m_sums.at(*found).values > 0;
}

// Each sum's value, then how many rows gave it one.
void ReportTotals::saveValues(std::vector<double> &values) const
{
    const size_t count = size_t(m_sums.size());
    values.resize(2 * count);
    for (size_t index = 0; index < count; ++index) {
        values[index] = m_sums.at(qsizetype(index)).value;
        values[count + index] = m_sums.at(qsizetype(index)).values;
    }
}

void ReportTotals::restoreValues(const std::vector<double> &values)
{
    const size_t count = size_t(m_sums.size());
    // The counts are looked up behind as many values as there are sums now, so the values must
    // come from the same set of definitions. The bound only keeps short input from being read past
    // its end.
    for (size_t index = 0; index < count && count + index < values.size(); ++index) {
        m_sums[qsizetype(index)].value = values[index];
        m_sums[qsizetype(index)].values = int(values[count + index]);
    }
}
