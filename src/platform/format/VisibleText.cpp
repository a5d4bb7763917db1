/*
 * Copies a text character by character, putting a visible escape in place of each control
 * character.
 */
#include "VisibleText.h"

QString VisibleText::of(const QString &text)
{
    QString shown;
    // Reserves for the unescaped length; an escape makes the result longer, and the string then
    // grows.
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\n')
            shown += QStringLiteral("\\n");
        else if (c == u'\r')
            shown += QStringLiteral("\\r");
        else if (c == u'\t')
            shown += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}
