#pragma once

#include <QString>

// The ordering a title click gives a statement that carries no clause markers: the statement's
// own ORDER BY is replaced by the clicked column, ascending, or descending when the statement
// was already ordered ascending by it; its WHERE condition stays.
class ToggledOrder final
{
public:
    // `statement` is the whole text, each line ended by a carriage return and a line feed.
    // WHERE and ORDER BY are taken only at the statement's top level, never inside a
    // sub-select, a text, a quoted name or a comment.
    static QString statement(const QString &statement, const QString &fieldName);
};
