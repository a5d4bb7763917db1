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

    // `factor`: a field each row's value is multiplied by before it is added, as the weight of
    // a mean weighted by it; a row where either is null adds nothing.
    void define(const QString &name, const QString &field, int level = wholeReport,
                const QString &factor = {});
    bool contains(const QString &name) const;

    void add(const DataPipeline &pipeline, int row);
    void reset(int level);
    void resetAll();
    // Zero for a name never defined.
    double value(const QString &name) const;
    // Whether a row since its last reset gave it a value: a sum of blanks is no figure.
    bool hasValues(const QString &name) const;
    // Every sum as it stands, in the order defined, to go back to later.
    void saveValues(std::vector<double> &values) const;
    void restoreValues(const std::vector<double> &values);

private:
    struct Sum
    {
        QString field;
        QString factor;
        int level;
        double value;
        int values; // rows that gave it a value
    };

    QList<Sum> m_sums;
    QHash<QString, qsizetype> m_index;
};
