// The library's three entry points, as the host calls them.
#include "Library.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <cstring>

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
// UTF-8 "name=value" lines; a failure returns 1 with a one-line UTF-8 message in `message`.
Q_DECL_EXPORT int32_t Ex_ImprimeConsultaEntradaProducaoDesossa(const char *request, char *message,
                                                               int32_t messageSize)
{
    ensureStarted();
    const QByteArray failure = Library::printReport(QString::fromUtf8(request)).toUtf8();
    if (failure.isEmpty())
        return 0;
    if (message && messageSize > 0) {
        qsizetype length = std::min<qsizetype>(failure.size(), messageSize - 1);
        // Never cut a character in two.
        while (length > 0 && length < failure.size() && (uchar(failure.at(length)) & 0xC0) == 0x80)
            --length;
        std::memcpy(message, failure.constData(), size_t(length));
        message[length] = '\0';
    }
    return 1;
}

Q_DECL_EXPORT void LibExit()
{
    if (Library::isStarted())
        Library::exit();
}

}
