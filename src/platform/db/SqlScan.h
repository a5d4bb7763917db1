#pragma once

#include <QString>

// Walking a statement's text: what is code, and what lies inside texts, quoted names and
// comments, where nothing is read as a keyword or a parameter.
class SqlScan final
{
public:
    // A letter, digit or one of _ $ #: a character of a name or a keyword.
    static bool isWordPart(QChar c);
    // The last index of the text, quoted name or comment that starts at `at`; `at` itself when
    // none starts there. An unclosed one runs to the end of the statement.
    static qsizetype skipQuoted(const QString &sql, qsizetype at);
    // The first position of `keyword` as whole words, in any letter case, outside parentheses,
    // texts, quoted names and comments; -1 when there is none.
    static qsizetype topLevel(const QString &sql, const QString &keyword);
};
