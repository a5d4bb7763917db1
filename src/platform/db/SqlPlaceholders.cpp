#include "SqlPlaceholders.h"

namespace {

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

} // namespace

QString SqlPlaceholders::normalise(const QString &statement, QStringList *names)
{
    QString out = statement;
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = out.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = out.indexOf(c, i + 1);
            i = end < 0 ? n : end; // a doubled quote is two texts in a row: same outcome
        } else if (c == u'-' && i + 1 < n && out.at(i + 1) == u'-') {
            const qsizetype end = out.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
        } else if (c == u'/' && i + 1 < n && out.at(i + 1) == u'*') {
            const qsizetype end = out.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == u':' && i + 1 < n && isNamePart(out.at(i + 1))
                   && !(i > 0 && out.at(i - 1) == u':')) {
            qsizetype end = i + 1;
            while (end < n && isNamePart(out.at(end)))
                ++end;
            const QString name = out.mid(i + 1, end - i - 1).toUpper();
            out.replace(i + 1, name.size(), name);
            if (!names->contains(name))
                names->append(name);
            i = end - 1;
        }
    }
    return out;
}
