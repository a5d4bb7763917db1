/*
 * Cuts Oracle SQL text into tokens and joins tokens back into text. One index walks the statement:
 * the first character picks a branch, the branch moves the index past the token, and the
 * characters in between are stored unchanged. Spaces and comments are kept as tokens, so joinSql
 * restores what tokenizeSql read. An unterminated quote or comment sets the error text and returns
 * an empty list; on success the error text is left as it was.
 */
#include "SqlToken.h"

namespace hostdb {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

} // namespace

SqlTokens tokenizeSql(const QString &sql, QString *error)
{
    SqlTokens tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto push = [&](SqlToken::Kind kind, qsizetype from) {
        tokens.append({kind, sql.mid(from, i - from)});
    };
    while (i < n) {
        const qsizetype from = i;
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace())
                ++i;
            push(SqlToken::Space, from);
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
            push(SqlToken::Comment, from);
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) {
                *error = QStringLiteral("unterminated comment");
                return {};
            }
            i = end + 2;
            push(SqlToken::Comment, from);
        } else if (c == u'\'' || c == u'"') {
            ++i;
            for (;;) {
                if (i >= n) {
                    *error = c == u'\'' ? QStringLiteral("quoted string not properly terminated")
                                        : QStringLiteral("quoted name not properly terminated");
                    return {};
                }
                // A doubled quote is part of the text, so 'it''s' stays one token, with its outer
                // quotes and both inner ones.
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == u'\'' ? SqlToken::String : SqlToken::QuotedName, from);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql.at(i + 1).isDigit())) {
            while (i < n && sql.at(i).isDigit())
                ++i;
            // A point followed by another point is not taken, so 1..5 gives 1 and not "1." first.
            // For .5 the loop above took nothing and the point is consumed here.
            if (i < n && sql.at(i) == u'.' && !(i + 1 < n && sql.at(i + 1) == u'.')) {
                ++i;
                while (i < n && sql.at(i).isDigit())
                    ++i;
            }
            // An E belongs to the number only when digits follow: 1E+5 is one token, but 2END
            // gives 2 and the word END.
            if (i < n && (sql.at(i) == u'e' || sql.at(i) == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (sql.at(j) == u'+' || sql.at(j) == u'-'))
                    ++j;
                if (j < n && sql.at(j).isDigit()) {
                    i = j;
                    while (i < n && sql.at(i).isDigit())
                        ++i;
                }
            }
            push(SqlToken::Number, from);
        } else if (c == u':' && i + 1 < n && isNamePart(sql.at(i + 1))) {
            ++i;
            while (i < n && isNamePart(sql.at(i)))
                ++i;
            push(SqlToken::Parameter, from);
        } else if (isNameStart(c)) {
            while (i < n && isNamePart(sql.at(i)))
                ++i;
            push(SqlToken::Word, from);
        } else {
            // The index already stands on the second character when the pairs are tried. :=
            // arrives here because = cannot start a parameter's name.
            static const char *const pairs[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>"};
            ++i;
            for (const char *pair : pairs) {
                if (c == QLatin1Char(pair[0]) && i < n && sql.at(i) == QLatin1Char(pair[1])) {
                    ++i;
                    break;
                }
            }
            push(SqlToken::Symbol, from);
        }
    }
    return tokens;
}

QString joinSql(const SqlTokens &tokens)
{
    QString sql;
    for (const SqlToken &t : tokens)
        sql += t.text;
    return sql;
}

} // namespace hostdb
