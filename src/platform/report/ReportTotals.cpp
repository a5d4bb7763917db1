#include "ReportTotals.h"

#include "DataPipeline.h"

void ReportTotals::define(const QString &name, const QString &field, int level,
                          const QString &factor)
{
    const auto found = m_index.constFind(name);
    if (found != m_index.constEnd()) {
        m_sums[*found] = {field, factor, level, 0.0};
        return;
    }
    m_index.insert(name, m_sums.size());
    m_sums.append({field, factor, level, 0.0});
}

bool ReportTotals::contains(const QString &name) const
{
    return m_index.contains(name);
}

void ReportTotals::add(const DataPipeline &pipeline, int row)
{
    for (Sum &sum : m_sums) {
        const double value = pipeline.value(row, sum.field).toDouble();
        sum.value += sum.factor.isEmpty() ? value
                                          : value * pipeline.value(row, sum.factor).toDouble();
    }
}

void ReportTotals::reset(int level)
{
    for (Sum &sum : m_sums) {
        if (sum.level == level)
            sum.value = 0;
    }
}

void ReportTotals::resetAll()
{
    for (Sum &sum : m_sums)
        sum.value = 0;
}

double ReportTotals::value(const QString &name) const
{
    const auto found = m_index.constFind(name);
    return found == m_index.constEnd() ? 0.0 : m_sums.at(*found).value;
}

void ReportTotals::saveValues(std::vector<double> &values) const
{
    values.resize(size_t(m_sums.size()));
    for (qsizetype index = 0; index < m_sums.size(); ++index)
        values[size_t(index)] = m_sums.at(index).value;
}

void ReportTotals::restoreValues(const std::vector<double> &values)
{
    for (qsizetype index = 0; index < m_sums.size() && size_t(index) < values.size(); ++index)
        m_sums[index].value = values[size_t(index)];
}
