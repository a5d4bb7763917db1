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

// Prints one tab's report, or the yield's, to a PDF file, or exports a tab's grid to an
// XLSX or CSV file, without showing the screen, for the host's command line. `request` holds
// UTF-8 "name=value" lines, each value percent-encoded; a failure returns 1 and hands its
// one-line UTF-8 message, whole, to `receive` with `context`.
Q_DECL_EXPORT int32_t Ex_ImprimeConsultaEntradaProducaoDesossa(
    const char *request, void (*receive)(const char *message, void *context), void *context)
{
    ensureStarted();
    const QByteArray failure = Library::printReport(QString::fromUtf8(request)).toUtf8();
    if (failure.isEmpty())
        return 0;
    if (receive)
        receive(failure.constData(), context);
    return 1;
}

Q_DECL_EXPORT void LibExit()
{
    if (Library::isStarted())
        Library::exit();
}

}
