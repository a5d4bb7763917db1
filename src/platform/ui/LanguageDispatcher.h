#pragma once

#include <QString>
#include <QStringList>

// Holds the active language number: 1 Portuguese, 2 Spanish, 3 English.
class LanguageDispatcher final
{
public:
    LanguageDispatcher();

    int activeLanguage() const { return m_active; }
    // A number above the known languages is kept, but names no language. The language's
    // catalogues are installed for the windows made from now on.
    void setActiveLanguage(int language);
    QString languageName() const;

private:
    QStringList m_languages;
    int m_active = 1;
};
