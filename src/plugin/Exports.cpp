// The library's three entry points, as the host calls them.
#include "Library.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QtGlobal>

#include <cstdint>

namespace {

// Start-up runs when the library is loaded; a host that loads it before making its
// application object gets it at the first call instead.
struct LoadTimeStartUp {
    LoadTimeStartUp()
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            Library::startUp();
    }
} loadTimeStartUp;

void ensureStarted()
{
    if (!Library::isStarted())
        Library::startUp();
}

} // namespace

extern "C" {

Q_DECL_EXPORT void DBSync(int32_t, void *handle, int32_t)
{
    ensureStarted();
    Library::dbSync(static_cast<const QSqlDatabase *>(handle));
}

Q_DECL_EXPORT void Ex_F_ConsultaEntradaProducaoDesossa(int32_t, uint8_t modal)
{
    ensureStarted();
    Library::openScreen(modal != 0, [] { return QDateTime::currentDateTime(); });
}

Q_DECL_EXPORT void LibExit()
{
    if (Library::isStarted())
        Library::exit();
}

}
