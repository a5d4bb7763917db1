/*
 * Keeps the active language as a number counted from 1, so its name sits one place lower in the
 * list, and hands each new number to Translations.
 */
#include "LanguageDispatcher.h"

#include "Translations.h"

LanguageDispatcher::LanguageDispatcher()
    : m_languages{QStringLiteral("Português"), QStringLiteral("Español"), QStringLiteral("English")}
{
}

QString LanguageDispatcher::languageName() const
{
    return m_active >= 1 && m_active <= m_languages.size() ? m_languages.at(m_active - 1) : QString();
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    m_active = language;
    Translations::install(language);
}
