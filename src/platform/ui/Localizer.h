#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Replaces the built-in texts of our widgets with those of a translation file: an INI text
// in UTF-8 with one section per language ("[English]") holding lines "TextId=translation".
class Localizer final
{
public:
    static Localizer &instance();

    // Reads the file; throws Error when it exists but cannot be read or parsed.
    void load(const QString &path);
    int languageCount() const { return int(m_languages.size()); }
    // Selects a language by its index in the file, from 0, limited to the languages defined.
    void setLanguageIndex(int index);
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }
    void clear();

    QString text(const QString &id, const QString &builtIn) const;

private:
    Localizer() = default;

    struct Language {
        QString name;
        QHash<QString, QString> texts;
    };
    QList<Language> m_languages;
    int m_index = 0;
    bool m_active = false;
};
