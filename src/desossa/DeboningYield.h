#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Query;

// The deboning room's yield: what the entry, production and reprocess tabs list for one
// company, line, site and period (every family, one row a day), their weights and counts
// added up per day. The tabs' own statements run, so the figures are the tabs' figures; only
// the entry is dated by the day of its weighings rather than of their production orders.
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
        // A yield no deboning room makes: above 100% or below 40%, or production without
        // entry. The supervisor must see it, for it tells of weights missing or wrong.
        bool implausible() const;
    };

    struct Day {
        QDate date; // null for rows the tabs list without a date
        Figures figures;
    };

    // How many days a bar and a row stand for: a day up to six weeks, a week up to half a
    // year, a month beyond, so that a long period still reads.
    enum class Grouping { Day, Week, Month };

    // Days summed over a week or a month, or a single day.
    struct Span {
        QDate first; // null for rows the tabs list without a date
        QDate last;
        Figures figures;
        int implausibleDays = 0;
    };

    // A product made in the period, as the production tab lists it.
    struct Cut {
        double familyCode = 0;
        QString family;
        QString productCode;
        QString product;
        double weight = 0;
        double count = 0;

        // Family and product, which tell one product from another.
        QString key() const;
        // By family code, then product code, numbers as numbers.
        bool operator<(const Cut &other) const;
    };

    // Entry, production and reprocess, in that order.
    static const QStringList statements;

    // One of `statements` as the yield runs it: summed per day (production as the tab's rows,
    // a day, product and company each), with the columns the figures are made of.
    static QStringList sql(const QString &statement);
    // The filters bound as the screen's search binds them, family 0 and format "A".
    static void bind(Query &query, const Filters &filters);
    // Runs the three statements, summed, on Data_Base.
    static DeboningYield compute(const Filters &filters);
    // From the three statements already open, in the order of `statements`.
    static DeboningYield fromQueries(const Query &entry, const Query &production,
                                     const Query &reprocess);

    // Days in ascending order, a null date first.
    const QList<Day> &days() const { return m_days; }
    const Figures &total() const { return m_total; }
    // By family code, then product code.
    const QList<Cut> &cuts() const { return m_cuts; }

    static Grouping grouping(const QDate &start, const QDate &end);
    // The days summed per `grouping`, spans cut to the period from `start` to `end`.
    QList<Span> spans(Grouping grouping, const QDate &start, const QDate &end) const;

private:
    QList<Day> m_days;
    QList<Cut> m_cuts;
    Figures m_total;
};
