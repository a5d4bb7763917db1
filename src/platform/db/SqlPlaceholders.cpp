/*
 * Upper-cases each parameter name in a copy of the statement, so one name in different letter
 * cases is listed once.
 */
#include "SqlPlaceholders.h"

#include "SqlScan.h"

QString SqlPlaceholders::normalise(const QString &statement, QStringList *names)
{
    QString out = statement;
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype skipped = SqlScan::skipQuoted(out, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        const QChar c = out.at(i);
        // The second colon of a cast such as x::int starts no parameter.
        if (c == u':' && i + 1 < n && SqlScan::isWordPart(out.at(i + 1))
            && !(i > 0 && out.at(i - 1) == u':')) {
            qsizetype end = i + 1;
            while (end < n && SqlScan::isWordPart(out.at(end)))
                ++end;
            const QString name = out.mid(i + 1, end - i - 1).toUpper();
            out.replace(i + 1, name.size(), name);
            if (!names->contains(name))
                names->append(name);
            // Back to the name's last character; the loop steps past it.
            i = end - 1;
        }
    }
    return out;
}
