#pragma once

#include "Database.h"
#include "TestPlant.h"

#include <QStringList>

// A suite's footing on the demo plant, as the host leaves it for the screen: the users'
// regional settings, company 1 chosen for the session, the connection behind the alias
// Data_Base, and what reaches the exception handler kept in `errors` instead of shown.
class PlantSession final
{
public:
    PlantSession();
    ~PlantSession();

    TestPlant plant;
    Database database;
    QStringList errors;
};
