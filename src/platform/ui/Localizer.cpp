/*
 * Parses a translation file into one table of texts per language and looks texts up in the
 * selected one. load() fills the tables and selects the first language, but the texts are used
 * only while setActive(true) is in force.
 */
#include "Localizer.h"

#include "Error.h"

#include <QFile>

Localizer &Localizer::instance()
{
    static Localizer localizer;
    return localizer;
}

void Localizer::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o arquivo de traduções %1: %2")
                        .arg(path, file.errorString()));
    // Filled apart and stored at the end, so a file that fails to parse leaves the loaded
    // languages as they were.
    QList<Language> languages;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int number = 1; number <= lines.size(); ++number) {
        const QString line = lines.at(number - 1).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            languages.append({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // An empty identifier or a text before the first section is an error. Only the first
        // equals sign divides: "A=b=c" gives A the text "b=c".
        if (equals <= 0 || languages.isEmpty())
            throw Error(QStringLiteral("Arquivo de traduções %1, linha %2: esperado [idioma] ou "
                                       "identificador=texto.").arg(path).arg(number));
        languages.last().texts.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    m_languages = languages;
    m_index = 0;
}

void Localizer::setLanguageIndex(int index)
{
    // With three languages, 7 becomes 2; with none, the index stays 0.
    m_index = qBound(0, index, qMax(0, int(m_languages.size()) - 1));
}

void Localizer::clear()
{
    m_languages.clear();
    m_index = 0;
    m_active = false;
}

QString Localizer::text(const QString &id, const QString &builtIn) const
{
    if (!m_active || m_index >= m_languages.size())
        return builtIn;
    // An identifier that the language lacks falls back to the built-in text.
    return m_languages.at(m_index).texts.value(id, builtIn);
}
