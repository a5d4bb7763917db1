/*
 * Swaps the application's translators for those of a numbered language: the old one is removed,
 * Qt's own texts are set, then the library's catalogue is loaded from the resources.
 */
#include "Translations.h"

#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>

// The catalogues live in a static library: without a reference the linker drops them.
// Q_INIT_RESOURCE must be used outside any namespace.
static void initTranslations()
{
    Q_INIT_RESOURCE(translations);
}

QTranslator *Translations::s_installed = nullptr;

void Translations::install(int language)
{
    remove();
    initTranslations();
    // Any number but 2 or 3 keeps the source texts, so no catalogue of the library's own is loaded
    // for it.
    const QLocale::Language chosen = language == 2   ? QLocale::Spanish
                                     : language == 3 ? QLocale::English
                                                     : QLocale::AnyLanguage;
    if (chosen == QLocale::AnyLanguage) {
        QtTranslations::install();
        return;
    }
    const QLocale locale(chosen);
    QtTranslations::install(locale);
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(locale, QStringLiteral("desossa"), QStringLiteral("_"),
                         QStringLiteral(":/translations"))) {
        QCoreApplication::installTranslator(translator.get());
        // Ownership passes to the static pointer only once the catalogue has loaded; after a
        // failed load the unique_ptr frees the translator and `s_installed` stays null.
        s_installed = translator.release();
    }
}

void Translations::remove()
{
    if (!s_installed)
        return;
    QCoreApplication::removeTranslator(s_installed);
    delete s_installed;
    s_installed = nullptr;
}
