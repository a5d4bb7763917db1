#pragma once

#include <QLocale>

class QTranslator;

// Qt's own texts (the print and file dialogs, message box buttons, the line edit's menu) in
// the language of the locale in use, from Qt's translation catalogues.
class QtTranslations final
{
public:
    // Replaces the catalogue installed before; true when one was found for `locale`. An English
    // locale needs none.
    static bool install(const QLocale &locale = QLocale());
    static void remove();

private:
    static QTranslator *s_installed;
};
