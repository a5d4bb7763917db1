#pragma once

#include <QDate>
#include <QList>
#include <QStringList>

#include <optional>

class Query;

// The deboning room's yield: what the entry, production and reprocess tabs list for one
// company, line, site and period (every family, one row a day), their weights and counts
// added up per day. The tabs' own statements run, so the figures are the tabs' figures.
class DeboningYield final
{
public:
    struct Filters {
        double company = 0; // 0: every one, as for the line and the site
        double line = 0;
        int site = 0;
        QDate start;
        QDate end;
    };

    struct Figures {
        double entryWeight = 0;
        double entryCount = 0;
        double productionWeight = 0;
        double productionCount = 0;
        double reprocessWeight = 0;
        double reprocessCount = 0;

        // Production over entry, in percent; none without entry.
        std::optional<double> yield() const;
        // Production less entry: what the day lost is negative.
        double difference() const;
        Figures &operator+=(const Figures &other);
    };

    struct Day {
        QDate date; // null for rows the tabs list without a date
        Figures figures;
    };

    // Entry, production and reprocess, in that order.
    static const QStringList statements;

    // The filters bound as the screen's search binds them, family 0 and format "A".
    static void bind(Query &query, const Filters &filters);
    // Runs the three statements on Data_Base.
    static DeboningYield compute(const Filters &filters);
    // From the three statements already open, in the order of `statements`.
    static DeboningYield fromQueries(const Query &entry, const Query &production,
                                     const Query &reprocess);

    // Days in ascending order, a null date first.
    const QList<Day> &days() const { return m_days; }
    const Figures &total() const { return m_total; }

private:
    QList<Day> m_days;
    Figures m_total;
};
