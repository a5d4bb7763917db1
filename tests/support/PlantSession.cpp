/*
 * Prepares a session on the already open plant and diverts application exceptions into a list
 * while it lives.
 */
#include "PlantSession.h"

#include "Application.h"

#include <QLocale>

PlantSession::PlantSession()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    plant.run(QStringLiteral("BEGIN KORAX.PKG_KORAX.SET_EMPRESA(1); END;"));
    database.setAliasName(QStringLiteral("Data_Base"));
    database.setHandle(&plant.connection());
    Application::instance().setExceptionHandler([this](QObject *, const std::exception &e) {
        errors.append(QString::fromUtf8(e.what()));
    });
}

PlantSession::~PlantSession()
{
    // The handler captures `this`, so it is removed before `errors` is destroyed.
    Application::instance().setExceptionHandler(nullptr);
}
