/*
 * Rewrites a statement's ordering for a title click by cutting it at its top-level WHERE or ORDER
 * BY, putting the condition back and appending the new order. The direction is remembered only in
 * the text written last time.
 */
#include "ToggledOrder.h"

#include "SearchFilter.h"
#include "SqlScan.h"

QString ToggledOrder::statement(const QString &statement, const QString &fieldName)
{
    const QString where = QStringLiteral("where");
    const qsizetype whereAt = SqlScan::topLevel(statement, where);
    const qsizetype orderAt = SqlScan::topLevel(statement, QStringLiteral("order by"));
    // Without an ORDER BY the condition runs to the end, short of the last line break.
    const qsizetype conditionEnd = orderAt > whereAt ? orderAt : statement.size() - 2;
    QString condition;
    if (whereAt >= 0)
        condition = statement.mid(whereAt + where.size(), conditionEnd - whereAt - where.size());
    const qsizetype baseEnd = whereAt >= 0 ? whereAt : orderAt >= 0 ? orderAt : statement.size();

    QString text = statement.left(baseEnd);
    if (!condition.trimmed().isEmpty())
        text += QStringLiteral(" where ") + condition.trimmed();
    const QString column = SearchFilter::columnExpression(fieldName,
                                                          SearchFilter::CaseMode::Identical);
    // The comment marks an order written here: after one click on a column this exact text is
    // found and the next click gives DESC, while an ORDER BY without it turns ascending first.
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    const bool wasAscending = statement.contains(QStringLiteral(" order by ") + column
                                                 + ascending);
    text += QStringLiteral(" order by ") + column
        + (wasAscending ? QStringLiteral(" DESC /* ORDER DESC */") : ascending);
    return text;
}
