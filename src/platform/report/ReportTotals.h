#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

class DataPipeline;

// Running sums of fields. Each sum belongs to a group level and starts again when that group
// breaks; level -1 runs over the whole report.
class ReportTotals final
{
public:
    static constexpr int wholeReport = -1;

    void define(const QString &name, const QString &field, int level = wholeReport);
    bool contains(const QString &name) const;

    void add(const DataPipeline &pipeline, int row);
    void reset(int level);
    void resetAll();
    // Zero for a name never defined.
    double value(const QString &name) const;
    // Every sum as it stands, in the order defined, to go back to later.
    void saveValues(std::vector<double> &values) const;
    void restoreValues(const std::vector<double> &values);

private:
    struct Sum
    {
        QString field;
        int level;
        double value;
    };

    QList<Sum> m_sums;
    QHash<QString, qsizetype> m_index;
};
