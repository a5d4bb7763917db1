#pragma once

#include "Application.h"
#include "Database.h"
#include "TestPlant.h"

#include <QLocale>
#include <QStringList>

// What the dialogs stand on in a suite: the demo plant behind the alias Data_Base, the users'
// regional settings, and an exception handler that keeps what reaches it instead of showing it.
class DialogSession final
{
public:
    DialogSession()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        database.setAliasName(QStringLiteral("Data_Base"));
        database.setHandle(&plant.connection());
        Application::instance().setExceptionHandler([this](QObject *, const std::exception &e) {
            errors.append(QString::fromUtf8(e.what()));
        });
    }
    ~DialogSession() { Application::instance().setExceptionHandler(nullptr); }

    TestPlant plant;
    Database database;
    QStringList errors;
};
