#pragma once

#include <QDate>
#include <QString>

struct sqlite3;

namespace hostdb {

// A small plant for the demo host and the tests, dated relative to today: today's period
// shows every kind of row the deboning screen tells apart, and a month's period finds more.
// The same day and user always give the same rows.
class DemoPlant final
{
public:
    // Fills a database that HostSchema::create prepared, all or nothing.
    static bool fill(sqlite3 *db, const QDate &today, const QString &user, QString *error);
};

} // namespace hostdb
