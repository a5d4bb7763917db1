/*
 * Finds keywords by walking a statement once, counting parentheses and jumping over quoted texts
 * and comments with skipQuoted(). A caller sets its index to the result and lets its loop step
 * past it.
 */
#include "SqlScan.h"

bool SqlScan::isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

qsizetype SqlScan::skipQuoted(const QString &sql, qsizetype at)
{
    const qsizetype n = sql.size();
    const QChar c = sql.at(at);
    qsizetype end = -1;
    if (c == u'\'' || c == u'"') {
        // A doubled quote inside is two texts in a row: the same outcome.
        end = sql.indexOf(c, at + 1);
    } else if (c == u'-' && at + 1 < n && sql.at(at + 1) == u'-') {
        end = sql.indexOf(QLatin1Char('\n'), at);
    } else if (c == u'/' && at + 1 < n && sql.at(at + 1) == u'*') {
        // The search starts after the two opening characters, so their star cannot also serve as
        // the closing one.
        end = sql.indexOf(QLatin1String("*/"), at + 2);
        if (end >= 0)
            ++end;
    } else {
        return at;
    }
    return end < 0 ? n - 1 : end;
}

qsizetype SqlScan::topLevel(const QString &sql, const QString &keyword)
{
    const qsizetype n = sql.size();
    int depth = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype skipped = skipQuoted(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        const QChar c = sql.at(i);
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // An unmatched closing parenthesis leaves the depth at 0, so later text still counts
            // as top level.
            depth = depth > 0 ? depth - 1 : 0;
        } else if (depth == 0 && (i == 0 || !isWordPart(sql.at(i - 1)))
                   && QStringView(sql).mid(i).startsWith(keyword, Qt::CaseInsensitive)) {
            // The word must end here too: ORDER is not found in ORDERS, nor in REORDER by the
            // check above.
            const qsizetype after = i + keyword.size();
            if (after >= n || !isWordPart(sql.at(after)))
                return i;
        }
    }
    return -1;
}
