/*
 * Turns the command line into a month, a run count and an open connection, then puts that
 * connection behind the alias. The driver is registered before the connection is added, because
 * addDatabase() looks it up by name.
 */
#include "PlantYearSession.h"

#include "HostDatabase.h"

#include <QSqlError>
#include <QTextStream>

#include <algorithm>

bool PlantYearSession::open(const QStringList &arguments, const QString &usage, int defaultRuns,
                            QTextStream &out)
{
    // The program's own name is argument 0, so two real arguments make three.
    if (arguments.size() < 3) {
        out << "usage: " << usage << "\n"
            << "make the database with: bench_plantyear --keep PLANT_YEAR_DB\n";
        return false;
    }
    lastDay = QDate::fromString(arguments.at(2), Qt::ISODate);
    // 2026-06-15 gives 2026-05-16; for 2026-03-31, addMonths stops at 02-28 and the first day is
    // 03-01.
    firstDay = lastDay.addMonths(-1).addDays(1);
    // Zero, a negative number or text that is no number becomes 1, so there is at least one run to
    // take a median of.
    runs = arguments.size() > 3 ? std::max(1, arguments.at(3).toInt()) : defaultRuns;
    hostdb::HostDatabase::registerDriver();
    m_connection = QSqlDatabase::addDatabase(hostdb::HostDatabase::driverName());
    m_connection.setDatabaseName(arguments.at(1));
    m_connection.setUserName(arguments.size() > 4 ? arguments.at(4) : QStringLiteral("DESOSSA"));
    if (!m_connection.open()) {
        out << m_connection.lastError().text() << '\n';
        return false;
    }
    m_database.setAliasName(QStringLiteral("Data_Base"));
    m_database.setHandle(&m_connection);
    return true;
}
