/*
 * Keeps at most one translator for Qt's own texts installed, taken from the first folder that has
 * a catalogue for the locale.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

QTranslator *QtTranslations::s_installed = nullptr;

bool QtTranslations::install(const QLocale &locale)
{
    // The old translator goes first, so when no catalogue is found none stays installed.
    remove();
    // Qt's own folder where Qt is installed system-wide; beside the host where it is deployed
    // with the program.
    const QStringList folders{
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
    };
    auto translator = std::make_unique<QTranslator>();
    for (const QString &folder : folders) {
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator.get());
            // Installing does not take ownership; the pointer is kept here for remove() to delete.
            s_installed = translator.release();
            return true;
        }
    }
    return false;
}

void QtTranslations::remove()
{
    if (!s_installed)
        return;
    // Taken out of the application before it is deleted.
    QCoreApplication::removeTranslator(s_installed);
    delete s_installed;
    s_installed = nullptr;
}
