#pragma once

#include "Database.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

class QTextStream;

// A benchmark's connection to a plant-year database, read from its arguments
// PLANT_YEAR_DB LAST_DAY(yyyy-mm-dd) [RUNS] [USER] and registered under the alias the screens
// use; the month that ends on LAST_DAY is the one timed.
class PlantYearSession final
{
public:
    // `usage` is the command line shown when the arguments are short. False, with the reason
    // written to `out`, when they are or the database won't open.
    bool open(const QStringList &arguments, const QString &usage, int defaultRuns,
              QTextStream &out);

    QDate firstDay;
    QDate lastDay;
    int runs = 1;

private:
    QSqlDatabase m_connection;
    Database m_database;
};
