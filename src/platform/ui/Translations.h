#pragma once

class QTranslator;

// The library's texts and Qt's own in the host's language: 1 Portuguese (the source texts,
// Qt's dialogs in the locale's language), 2 Spanish, 3 English. Windows made afterwards take it.
class Translations final
{
public:
    static void install(int language);
    static void remove();

private:
    static QTranslator *s_installed;
};
