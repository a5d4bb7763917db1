#pragma once

#include <QDate>
#include <QString>

struct sqlite3;

namespace hostdb {

// A plant's year for benchmarks: 365 days ending at the last day, about 700,000 entry lots,
// 300,000 carcass weighings, 100,000 product weighings, 50,000 stock movements and 2,000
// production orders with their items. The same arguments always give the same rows.
class PlantYear final
{
public:
    struct Phases {
        double insertSeconds = 0;
        double indexSeconds = 0;
        double analyzeSeconds = 0;
    };

    // Fills a database that HostSchema::create prepared, all or nothing; the indexes are
    // rebuilt after the rows are in, then the planner's statistics gathered.
    static bool fill(sqlite3 *db, const QDate &lastDay, const QString &user, QString *error,
                     Phases *phases = nullptr);
};

} // namespace hostdb
