/*
 * Tests a tokenised Oracle SELECT for misplaced conditions, misplaced or nested group functions,
 * ungrouped columns and aliases used where Oracle does not resolve them, and returns the first
 * fault as ORA- text, or an empty string. QueryCheck::check() walks the tokens, finds where the
 * query of each SELECT ends and gives it a Block. The Block's constructor cuts the query into
 * clauses, which its check() then tests in a fixed order. Nothing is parsed into a tree: clauses,
 * items and operands are half-open index ranges over the one shared token list. Most walks step
 * over a parenthesised subquery, since its own SELECT gets a Block later.
 */
#include "QueryCheck.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace hostdb {

namespace {

// Judges the word alone, so a column called COUNT passes too; callers also look for "(" in the
// next token before they treat it as a call. A quoted name is never an aggregate.
bool isAggregate(const SqlToken &t)
{
    static const QSet<QString> names{
        QStringLiteral("SUM"),    QStringLiteral("COUNT"),    QStringLiteral("AVG"),
        QStringLiteral("MIN"),    QStringLiteral("MAX"),      QStringLiteral("STDDEV"),
        QStringLiteral("VARIANCE"), QStringLiteral("MEDIAN"), QStringLiteral("LISTAGG"),
        QStringLiteral("GROUPING"), QStringLiteral("GROUPING_ID")};
    return t.kind == SqlToken::Word && names.contains(t.text.toUpper());
}

// Words that are no column names where an expression stands.
bool isKeyword(const SqlToken &t)
{
    // Entries must be in upper case, as the token is folded before the lookup. A word missing here
    // counts as a column name: without SYSDATE, "SELECT SYSDATE, COUNT(*)" would be reported as
    // ORA-00937 with SYSDATE as the ungrouped column.
    static const QSet<QString> words{
        QStringLiteral("CASE"),    QStringLiteral("WHEN"),    QStringLiteral("THEN"),
        QStringLiteral("ELSE"),    QStringLiteral("END"),     QStringLiteral("AND"),
        QStringLiteral("OR"),      QStringLiteral("NOT"),     QStringLiteral("NULL"),
        QStringLiteral("IS"),      QStringLiteral("IN"),      QStringLiteral("LIKE"),
        QStringLiteral("BETWEEN"), QStringLiteral("AS"),      QStringLiteral("DISTINCT"),
        QStringLiteral("ASC"),     QStringLiteral("DESC"),    QStringLiteral("NULLS"),
        QStringLiteral("FIRST"),   QStringLiteral("LAST"),    QStringLiteral("SYSDATE"),
        QStringLiteral("USER"),    QStringLiteral("ROWNUM"),  QStringLiteral("DATE"),
        QStringLiteral("ESCAPE"),  QStringLiteral("EXISTS"),  QStringLiteral("ANY"),
        QStringLiteral("ALL"),     QStringLiteral("SOME"),    QStringLiteral("LEVEL"),
        QStringLiteral("INTERVAL"), QStringLiteral("TIMESTAMP"), QStringLiteral("UNIQUE"),
        QStringLiteral("OVER"),    QStringLiteral("PARTITION"), QStringLiteral("ORDER"),
        QStringLiteral("BY"),      QStringLiteral("ROWS"),    QStringLiteral("RANGE"),
        QStringLiteral("UNBOUNDED"), QStringLiteral("PRECEDING"), QStringLiteral("FOLLOWING"),
        QStringLiteral("CURRENT"), QStringLiteral("ROW"),     QStringLiteral("WITHIN"),
        QStringLiteral("GROUP"),   QStringLiteral("KEEP"),    QStringLiteral("DENSE_RANK"),
        QStringLiteral("JOIN"),    QStringLiteral("LEFT"),    QStringLiteral("RIGHT"),
        QStringLiteral("INNER"),   QStringLiteral("OUTER"),   QStringLiteral("FULL"),
        QStringLiteral("CROSS"),   QStringLiteral("ON"),      QStringLiteral("USING"),
        QStringLiteral("SELECT"),  QStringLiteral("FROM"),    QStringLiteral("WHERE")};
    return t.kind == SqlToken::Word && words.contains(t.text.toUpper());
}

// Function names pass as well, so callers that want columns must rule out a following "(". A
// quoted name counts even when its text spells a keyword.
bool isName(const SqlToken &t)
{
    return (t.kind == SqlToken::Word && !isKeyword(t)) || t.kind == SqlToken::QuotedName;
}

// The index of the parenthesis that closes the one at `open`; the end when there is none.
qsizetype closingOf(const SqlTokens &t, qsizetype open, qsizetype end)
{
    // `open` must be the index of a "(": that token raises the depth to 1, and the ")" that brings
    // it back to 0 is the match. With an unclosed parenthesis the result is `end`, so a caller
    // that jumps there simply ends its loop.
    int depth = 0;
    for (qsizetype i = open; i < end; ++i) {
        if (t.at(i).isSymbol("("))
            ++depth;
        else if (t.at(i).isSymbol(")") && --depth == 0)
            return i;
    }
    return end;
}

// Names compared as Oracle resolves them: words in upper case, a table's qualifier left out.
QStringList normalized(const SqlTokens &t, qsizetype begin, qsizetype end)
{
    QStringList out;
    for (qsizetype i = begin; i < end; ++i) {
        // The step lands on the dot and the loop's own increment passes it, so "e.peso + 1" gives
        // PESO, +, 1. Callers that pass a single token, i to i + 1, never reach this branch and
        // get exactly one entry.
        if (isName(t.at(i)) && i + 1 < end && t.at(i + 1).isSymbol("."))
            ++i;
        else if (t.at(i).kind == SqlToken::Word)
            out.append(t.at(i).text.toUpper());
        else if (t.at(i).kind == SqlToken::QuotedName)
            out.append(t.at(i).text.mid(1, t.at(i).text.size() - 2));
        else
            out.append(t.at(i).text);
    }
    return out;
}

// Half-open token indexes, `end` being one past the last token. The default 0, 0 is empty and
// stands for a clause the query does not have.
struct Range
{
    qsizetype begin = 0;
    qsizetype end = 0;
    bool isEmpty() const { return end <= begin; }
};

// The items of a list, split at its commas outside parentheses.
QList<Range> items(const SqlTokens &t, Range list)
{
    // "A, F(B, C), D" gives three items, because the comma between B and C is met at depth 1.
    QList<Range> out;
    int depth = 0;
    qsizetype start = list.begin;
    for (qsizetype i = list.begin; i < list.end; ++i) {
        if (t.at(i).isSymbol("("))
            ++depth;
        else if (t.at(i).isSymbol(")"))
            --depth;
        else if (depth == 0 && t.at(i).isSymbol(",")) {
            out.append({start, i});
            start = i + 1;
        }
    }
    // An empty list gives no items, so loops over an absent clause do nothing.
    if (start < list.end)
        out.append({start, list.end});
    return out;
}

// A select item without its alias ("SUM(PESO) AS TOTAL", "CODIGO COD").
Range withoutAlias(const SqlTokens &t, Range item)
{
    // The alias, if there is one, is the last token and must be a name; an item of one token is
    // the expression itself.
    if (item.end - item.begin < 2 || !isName(t.at(item.end - 1)))
        return item;
    const SqlToken &before = t.at(item.end - 2);
    if (before.isWord("AS"))
        return {item.begin, item.end - 2};
    // A name after an operator or a dot belongs to the expression: "A + B" and "E.NOME" stay
    // whole. After ")", a word such as END, a number or another name it is an alias, so "SUM(PESO)
    // TOTAL" loses TOTAL.
    if (before.kind == SqlToken::Symbol && !before.isSymbol(")"))
        return item;
    return {item.begin, item.end - 1};
}

// An ORDER BY item without its direction and its place for NULLs.
Range withoutDirection(const SqlTokens &t, Range item)
{
    // Strips from the end one token at a time: "NOME DESC NULLS LAST" loses LAST, NULLS and DESC,
    // and the loop stops at NOME.
    while (item.end > item.begin) {
        const SqlToken &last = t.at(item.end - 1);
        if (last.isWord("ASC") || last.isWord("DESC") || last.isWord("FIRST")
            || last.isWord("LAST") || last.isWord("NULLS"))
            --item.end;
        else
            break;
    }
    return item;
}


// Tokens that make an expression a condition. AND, OR and NOT are left out because they join or
// negate conditions; conditionFault() looks for them separately.
bool isComparison(const SqlToken &t)
{
    static const QSet<QString> ops{QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                                   QStringLiteral("^="), QStringLiteral("<"),  QStringLiteral(">"),
                                   QStringLiteral("<="), QStringLiteral(">=")};
    return (t.kind == SqlToken::Symbol && ops.contains(t.text)) || t.isWord("IS")
        || t.isWord("LIKE") || t.isWord("IN") || t.isWord("BETWEEN") || t.isWord("EXISTS");
}

// The tokens of `range` outside parentheses and CASE expressions, by index.
QList<qsizetype> topLevel(const SqlTokens &t, Range range)
{
    QList<qsizetype> out;
    int depth = 0;
    for (qsizetype i = range.begin; i < range.end; ++i) {
        const SqlToken &tok = t.at(i);
        // CASE and END nest like parentheses, and the delimiters themselves are not returned. So
        // "CASE WHEN A = 1 THEN B END" has no top-level token and its "=" does not make a select
        // item look like a condition.
        if (tok.isSymbol("(") || tok.isWord("CASE"))
            ++depth;
        else if (tok.isSymbol(")") || tok.isWord("END"))
            --depth;
        else if (depth == 0)
            out.append(i);
    }
    return out;
}

// The index of the parenthesis closing the call whose name is at `i`, with its analytic window
// or its ordered set's order; `analytic` tells whether it has a window.
qsizetype callEnd(const SqlTokens &t, qsizetype i, qsizetype end, bool *analytic)
{
    // Needs a "(" at i + 1. If that parenthesis is never closed, `close` equals `end`, the bounds
    // tests below fail and `end` is returned.
    qsizetype close = closingOf(t, i + 1, end);
    *analytic = false;
    if (close + 2 < end && t.at(close + 1).isWord("OVER") && t.at(close + 2).isSymbol("(")) {
        *analytic = true;
        return closingOf(t, close + 2, end);
    }
    // The ordering is part of the aggregate, so its columns need no grouping. For "LISTAGG(NOME,
    // ',') WITHIN GROUP (ORDER BY NOME)" the end moves from the first ")" to the last, and a
    // caller that skips to it passes both uses of NOME.
    if (close + 3 < end && t.at(close + 1).isWord("WITHIN") && t.at(close + 2).isWord("GROUP")
        && t.at(close + 3).isSymbol("("))
        close = closingOf(t, close + 3, end);
    if (close + 2 < end && t.at(close + 1).isWord("KEEP") && t.at(close + 2).isSymbol("("))
        close = closingOf(t, close + 2, end);
    return close;
}

// One SELECT with its clauses as ranges. It keeps a reference to the token list, which must
// outlive it, and leaves the tokens unchanged.
class Block
{
public:
    // `select` is the index of the SELECT word and `end` is one past the query's last token,
    // before any closing parenthesis or set operator.
    Block(const SqlTokens &t, qsizetype select, qsizetype end)
        : m_t(t)
    {
        qsizetype from = -1, where = -1, group = -1, having = -1, order = -1;
        int depth = 0;
        for (qsizetype i = select + 1; i < end; ++i) {
            const SqlToken &tok = t.at(i);
            if (tok.isSymbol("("))
                ++depth;
            else if (tok.isSymbol(")"))
                --depth;
            // Clause words count only outside parentheses, so the FROM of a subquery or of
            // "EXTRACT(YEAR FROM D)" does not end the select list.
            if (depth != 0)
                continue;
            // GROUP and ORDER need a BY after them; this keeps the GROUP of "WITHIN GROUP (" from
            // being taken for a GROUP BY clause.
            if (tok.isWord("FROM") && from < 0)
                from = i;
            else if (tok.isWord("WHERE") && where < 0)
                where = i;
            else if (tok.isWord("GROUP") && i + 1 < end && t.at(i + 1).isWord("BY"))
                group = i;
            else if (tok.isWord("HAVING"))
                having = i;
            else if (tok.isWord("ORDER") && i + 1 < end && t.at(i + 1).isWord("BY"))
                order = i;
        }
        // A clause ends at the nearest of the clauses that may follow it, absent ones being -1 and
        // ignored. In "SELECT A FROM T ORDER BY A", tokens 0 to 6, the select list is 1 to 2, FROM
        // is 3 to 4 and ORDER BY is 6 to 7.
        const auto until = [end](std::initializer_list<qsizetype> next) {
            qsizetype stop = end;
            for (const qsizetype n : next) {
                if (n >= 0)
                    stop = std::min(stop, n);
            }
            return stop;
        };
        qsizetype first = select + 1;
        // These words must be gone before the list is split: withoutAlias() would read "DISTINCT
        // NOME" as the expression DISTINCT with the alias NOME, and NOME would escape the grouping
        // test.
        while (first < end && (t.at(first).isWord("DISTINCT") || t.at(first).isWord("UNIQUE")
                               || t.at(first).isWord("ALL")))
            ++first;
        m_select = {first, until({from, where, group, having, order})};
        if (from >= 0)
            m_from = {from + 1, until({where, group, having, order})};
        if (where >= 0)
            m_where = {where + 1, until({group, having, order})};
        if (group >= 0)
            m_group = {group + 2, until({having, order})};
        if (having >= 0)
            m_having = {having + 1, until({order})};
        if (order >= 0)
            m_order = {order + 2, end};
        // The names the FROM clause brings in, tables and their aliases: what a subquery's
        // qualified name refers to in this query.
        for (const qsizetype i : topLevel(t, m_from)) {
            // Both sides of a dot are left out. "FROM DONO.PECAS P" therefore adds P alone, and a
            // join condition "P.ID = E.ID" adds nothing.
            const bool qualified = (i > 0 && t.at(i - 1).isSymbol("."))
                || (i + 1 < t.size() && t.at(i + 1).isSymbol("."));
            if (isName(t.at(i)) && !qualified)
                m_sources.insert(normalized(t, i, i + 1).value(0));
        }
    }

    QString check() const
    {
        // These two tests do not depend on grouping, so they come first and their errors win over
        // the grouping errors.
        QString fault = conditionFault();
        if (fault.isEmpty())
            fault = misplacedFunction();
        if (!fault.isEmpty())
            return fault;
        // HAVING alone makes the query grouped, with no grouping expressions. A query with neither
        // clause and no aggregate in its select list has no columns to group, so just the alias
        // rule for WHERE is left.
        const bool grouped = !m_group.isEmpty() || !m_having.isEmpty();
        if (!grouped && !hasAggregate(m_select))
            return aliasFault(m_where);
        // Each grouping expression is held as its normalized tokens, so "GROUP BY e.nome" also
        // covers NOME and E.NOME elsewhere.
        QList<QStringList> groups;
        for (const Range &item : groupItems()) {
            const QStringList text = normalized(m_t, item.begin, item.end);
            // "SELECT PESO * 2 TOTAL ... GROUP BY TOTAL" ends here with ORA-00904, unless TOTAL is
            // also written as a column elsewhere in the statement.
            if (text.size() == 1 && aliasedExpressions().contains(text.first()))
                return invalidIdentifier(text.first());
            groups.append(text);
        }
        // The longest first, so that "A + B" is taken whole where "A" is grouped too.
        std::sort(groups.begin(), groups.end(),
                  [](const QStringList &a, const QStringList &b) { return a.size() > b.size(); });
        const QString code = grouped ? QStringLiteral("ORA-00979: not a GROUP BY expression")
                                     : QStringLiteral(
                                         "ORA-00937: not a single-group group function");
        // Nesting such as MAX(SUM(PESO)) is legal in Oracle when there is a GROUP BY, so it is a
        // fault only without grouping.
        if (!grouped) {
            const QString nested = nestedAggregate(m_select);
            if (!nested.isEmpty())
                return QStringLiteral("ORA-00978: nested group function without GROUP BY (%1)")
                    .arg(nested);
        }
        // Filled while the select items are tested and read by the ORDER BY loop below, so the
        // select list must be handled first.
        QSet<QString> aliases;
        for (const Range &item : items(m_t, m_select)) {
            const Range expression = withoutAlias(m_t, item);
            if (expression.end < item.end)
                aliases.insert(normalized(m_t, item.end - 1, item.end).value(0));
            // Catches "*" and "T.*", whose columns cannot be matched with the grouping
            // expressions. "COUNT(*)" ends in ")" and is not affected.
            if (m_t.at(expression.end - 1).isSymbol("*") && grouped)
                return QStringLiteral("%1 (*)").arg(code);
            // The alias has been cut off by now; left in, it would be judged as an ungrouped
            // column.
            const QString fault = faultIn(expression, groups);
            if (!fault.isEmpty())
                return QStringLiteral("%1 (%2)").arg(code, fault);
        }
        const QString where = aliasFault(m_where);
        if (!where.isEmpty())
            return where;
        if (!m_having.isEmpty()) {
            const QString fault = faultIn(m_having, groups);
            // An alias used in HAVING is also an ungrouped name to faultIn(), so it is looked up
            // here first to give ORA-00904 instead of the grouping error.
            if (aliasedExpressions().contains(fault))
                return invalidIdentifier(fault);
            if (!fault.isEmpty())
                return QStringLiteral("%1 (%2)").arg(code, fault);
        }
        for (const Range &item : items(m_t, m_order)) {
            const Range expression = withoutDirection(m_t, item);
            const QStringList text = normalized(m_t, expression.begin, expression.end);
            // "ORDER BY 2" points at a select item, which has already been judged. The size test
            // comes first, so that no token is read when nothing is left of the item.
            const bool position = text.size() == 1
                && m_t.at(expression.begin).kind == SqlToken::Number;
            if (position || (text.size() == 1 && aliases.contains(text.first())))
                continue;
            const QString fault = faultIn(expression, groups);
            if (!fault.isEmpty())
                return QStringLiteral("%1 (%2)").arg(code, fault);
        }
        return {};
    }

private:
    static QString invalidIdentifier(const QString &name)
    {
        return QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(name);
    }

    // GROUP BY's expressions, those of ROLLUP, CUBE and GROUPING SETS taken one by one.
    QList<Range> groupItems() const
    {
        // A work list: an item that wraps others is replaced by its contents, which are examined
        // again, so nesting of any depth is undone. "GROUPING SETS ((A, B), ())" becomes (A, B)
        // and (), then A and B; the empty set adds nothing.
        QList<Range> out;
        QList<Range> pending = items(m_t, m_group);
        while (!pending.isEmpty()) {
            const Range item = pending.takeFirst();
            qsizetype open = -1;
            // Picks the parenthesis to open. A plain pair counts when it encloses the whole item
            // and holds no subquery: "(A + B)" is opened, "(A + B) * 2" is kept as it is.
            if (m_t.at(item.begin).isWord("ROLLUP") || m_t.at(item.begin).isWord("CUBE"))
                open = item.begin + 1;
            else if (m_t.at(item.begin).isWord("GROUPING") && item.end - item.begin > 2
                     && m_t.at(item.begin + 1).isWord("SETS"))
                open = item.begin + 2;
            else if (m_t.at(item.begin).isSymbol("(") && closingOf(m_t, item.begin, item.end)
                     == item.end - 1 && !(item.end - item.begin > 1
                                          && m_t.at(item.begin + 1).isWord("SELECT")))
                open = item.begin;
            // Without a parenthesis in that place, ROLLUP or CUBE is kept as an ordinary item.
            if (open >= 0 && open < item.end && m_t.at(open).isSymbol("(")) {
                const qsizetype close = closingOf(m_t, open, item.end);
                // The contents go in front of what is pending, which keeps the written order.
                pending = items(m_t, {open + 1, close}) + pending;
            } else {
                out.append(item);
            }
        }
        return out;
    }

    // Select aliases that name an expression other than a column of their own name: a name
    // that Oracle resolves only in ORDER BY. An alias whose name is also written as a column
    // anywhere in the statement may be a column of the tables as well, and is let be.
    const QSet<QString> &aliasedExpressions() const
    {
        // Worked out on first use and then kept, since the scan below covers the whole statement
        // and several tests ask for the result. The returned reference is valid as long as the
        // Block.
        if (m_aliasesKnown)
            return m_aliased;
        m_aliasesKnown = true;
        // Names in this query's own clauses are the uses being judged, so they cannot serve as
        // evidence that a column of that name exists.
        const auto inClauses = [this](qsizetype i) {
            for (const Range &r : {m_where, m_group, m_having, m_order}) {
                if (r.begin <= i && i < r.end)
                    return true;
            }
            return false;
        };
        QHash<QString, int> written; // names written as columns, outside this query's clauses
        // Runs over the whole statement, other queries included. "E.TOTAL" counts TOTAL but not E;
        // a name after AS or ")" is taken for an alias and not counted.
        for (qsizetype i = 0; i < m_t.size(); ++i) {
            if (!isName(m_t.at(i)) || (i + 1 < m_t.size() && m_t.at(i + 1).isSymbol("."))
                || (i > 0 && (m_t.at(i - 1).isWord("AS") || m_t.at(i - 1).isSymbol(")")))
                || inClauses(i))
                continue;
            ++written[normalized(m_t, i, i + 1).value(0)];
        }
        for (const Range &item : items(m_t, m_select)) {
            if (withoutAlias(m_t, item).end == item.end)
                continue;
            const qsizetype at = item.end - 1;
            const QString alias = normalized(m_t, at, at + 1).value(0);
            // In "CODIGO COD" the loop above counted COD once as if it were a column, so that one
            // is taken off: 1 - 1 = 0 makes it an alias only. In "PESO AS PESO" the alias was not
            // counted, the column leaves 1, and the name is let be.
            const bool countedItself = !(m_t.at(at - 1).isWord("AS") || m_t.at(at - 1).isSymbol(")"));
            if (written.value(alias) - (countedItself ? 1 : 0) <= 0)
                m_aliased.insert(alias);
        }
        return m_aliased;
    }

    // A select alias used as a column in `range` (WHERE).
    QString aliasFault(Range range) const
    {
        if (range.isEmpty())
            return {};
        const QSet<QString> &aliases = aliasedExpressions();
        for (qsizetype i = range.begin; i < range.end; ++i) {
            // A name beside a dot is a table's column or its qualifier, and one before "(" is a
            // function, so neither can be a use of the alias.
            const bool qualified = (i > 0 && m_t.at(i - 1).isSymbol("."))
                || (i + 1 < range.end && m_t.at(i + 1).isSymbol("."));
            const bool call = i + 1 < range.end && m_t.at(i + 1).isSymbol("(");
            // A subquery has names of its own; the walk continues after its closing parenthesis.
            if (m_t.at(i).isSymbol("(") && i + 1 < range.end && m_t.at(i + 1).isWord("SELECT")) {
                i = closingOf(m_t, i, range.end);
                continue;
            }
            if (isName(m_t.at(i)) && !qualified && !call
                && aliases.contains(normalized(m_t, i, i + 1).value(0)))
                return invalidIdentifier(normalized(m_t, i, i + 1).value(0));
        }
        return {};
    }

    // A select item that is a condition; a WHERE or HAVING that is none.
    QString conditionFault() const
    {
        // "SELECT PESO > 10 FROM ..." is reported at the ">". Conditions inside CASE or
        // parentheses are not top-level and pass.
        for (const Range &item : items(m_t, m_select)) {
            for (const qsizetype i : topLevel(m_t, item)) {
                const SqlToken &tok = m_t.at(i);
                if (isComparison(tok) || tok.isWord("AND") || tok.isWord("OR")
                    || tok.isWord("NOT"))
                    return QStringLiteral(
                               "ORA-00923: FROM keyword not found where expected (%1)")
                        .arg(tok.text);
            }
        }
        for (const Range &clause : {m_where, m_having}) {
            // Each operand of AND and OR, a BETWEEN's own AND left inside its operand.
            Range operand{clause.begin, clause.begin};
            // In "PESO BETWEEN 1 AND 5 AND TIPO = 2" the first AND belongs to BETWEEN and the
            // second joins, giving the operands "PESO BETWEEN 1 AND 5" and "TIPO = 2".
            bool between = false;
            const QList<qsizetype> top = topLevel(m_t, clause);
            // One turn more than there are tokens: the last operand has no AND or OR after it and
            // is closed at the clause's end. An absent clause gives one empty operand, which
            // isCondition() accepts.
            for (qsizetype k = 0; k <= top.size(); ++k) {
                const bool last = k == top.size();
                const qsizetype i = last ? clause.end : top.at(k);
                if (!last && m_t.at(i).isWord("BETWEEN"))
                    between = true;
                const bool joins = !last && (m_t.at(i).isWord("OR")
                                             || (m_t.at(i).isWord("AND") && !between));
                // Must follow the computing of `joins`: cleared earlier, the flag would let
                // BETWEEN's own AND split its operand, and "5" would be reported as no condition.
                if (!last && m_t.at(i).isWord("AND"))
                    between = false;
                if (!joins && !last)
                    continue;
                operand.end = i;
                if (!isCondition(operand))
                    return QStringLiteral("ORA-00920: invalid relational operator (%1)")
                        .arg(joinSql(m_t.mid(operand.begin, operand.end - operand.begin)));
                operand = {i + 1, i + 1};
            }
        }
        return {};
    }

    // True when the operand holds a comparison at its top level: "WHERE PESO" fails and gives
    // ORA-00920, "PESO > 1" passes.
    bool isCondition(Range operand) const
    {
        while (operand.begin < operand.end && m_t.at(operand.begin).isWord("NOT"))
            ++operand.begin;
        if (operand.isEmpty())
            return true; // the engine reports what is missing
        // The parentheses must span the whole operand. "(A + B) > 3" closes earlier, so it goes on
        // to the search below, which finds the ">".
        if (m_t.at(operand.begin).isSymbol("(")
            && closingOf(m_t, operand.begin, operand.end) == operand.end - 1)
            return true; // a condition in parentheses is judged as the engine reads it
        const QList<qsizetype> top = topLevel(m_t, operand);
        return std::any_of(top.cbegin(), top.cend(),
                           [this](qsizetype i) { return isComparison(m_t.at(i)); });
    }

    // An aggregate in WHERE or GROUP BY; an analytic function outside the select list and
    // ORDER BY.
    QString misplacedFunction() const
    {
        // The flag tells whether the clause may hold aggregates: HAVING may, WHERE and GROUP BY
        // may not. Analytic calls are refused in all three.
        for (const auto &[clause, aggregates] :
             {std::pair{m_where, false}, std::pair{m_group, false}, std::pair{m_having, true}}) {
            for (qsizetype i = clause.begin; i < clause.end; ++i) {
                if (m_t.at(i).isSymbol("(") && i + 1 < clause.end
                    && m_t.at(i + 1).isWord("SELECT")) {
                    i = closingOf(m_t, i, clause.end);
                    continue;
                }
                if (m_t.at(i).kind != SqlToken::Word || i + 1 >= clause.end
                    || !m_t.at(i + 1).isSymbol("("))
                    continue;
                bool analytic = false;
                // Asked for any word before "(", not just aggregates, so that ROW_NUMBER() OVER
                // (...) is found too. Ordinary calls are not skipped: in "NVL(SUM(PESO), 0)" the
                // walk goes on inside and meets SUM.
                const qsizetype end = callEnd(m_t, i, clause.end, &analytic);
                if (analytic)
                    return QStringLiteral("ORA-30483: window functions are not allowed here (%1)")
                        .arg(m_t.at(i).text);
                if (isAggregate(m_t.at(i)) && !aggregates)
                    return QStringLiteral("ORA-00934: group function is not allowed here (%1)")
                        .arg(m_t.at(i).text);
                if (isAggregate(m_t.at(i)))
                    i = end;
            }
        }
        return {};
    }

    // The first aggregate inside another, outside windows and subqueries.
    QString nestedAggregate(Range range) const
    {
        // `ends` is a stack of the closing indexes of the aggregates the walk is in, and `inside`
        // is its size. In MAX(SUM(PESO)), tokens 0 to 6, MAX pushes 6, and SUM at 2 finds `inside`
        // at 1 and is returned.
        int inside = 0;
        QList<qsizetype> ends;
        for (qsizetype i = range.begin; i < range.end; ++i) {
            // Aggregates already passed are dropped first, so in "SUM(A) + SUM(B)" the second SUM
            // is not taken as nested in the first.
            while (!ends.isEmpty() && i > ends.last()) {
                ends.removeLast();
                --inside;
            }
            if (m_t.at(i).isSymbol("(") && i + 1 < range.end && m_t.at(i + 1).isWord("SELECT")) {
                i = closingOf(m_t, i, range.end);
                continue;
            }
            if (!isAggregate(m_t.at(i)) || i + 1 >= range.end || !m_t.at(i + 1).isSymbol("("))
                continue;
            bool analytic = false;
            const qsizetype end = callEnd(m_t, i, range.end, &analytic);
            // An analytic call is not pushed, because it may take an aggregate as its argument:
            // SUM(SUM(PESO)) OVER () is not a nesting fault.
            if (analytic)
                continue;
            if (inside > 0)
                return m_t.at(i).text;
            ++inside;
            ends.append(end);
        }
        return {};
    }

    // Aggregates in subqueries belong to those queries and are skipped. An analytic call does not
    // count itself, but its arguments are still walked, so the inner SUM of SUM(SUM(PESO)) OVER ()
    // does.
    bool hasAggregate(Range range) const
    {
        for (qsizetype i = range.begin; i < range.end; ++i) {
            if (m_t.at(i).isSymbol("(") && i + 1 < range.end && m_t.at(i + 1).isWord("SELECT")) {
                i = closingOf(m_t, i, range.end);
                continue;
            }
            if (isAggregate(m_t.at(i)) && i + 1 < range.end && m_t.at(i + 1).isSymbol("(")) {
                bool analytic = false;
                callEnd(m_t, i, range.end, &analytic);
                if (!analytic)
                    return true;
            }
        }
        return false;
    }

    // A column of this query that the subquery from `open` to `close` names: it must be
    // grouped as any other.
    QString outerFault(qsizetype open, qsizetype close, const QList<QStringList> &groups) const
    {
        // Takes in every unqualified name of the subquery, columns as well as tables and aliases.
        // A name too many here can only suppress a report, never cause one.
        QSet<QString> own; // names the subquery brings in itself, which hide this query's
        for (qsizetype i = open + 1; i < close; ++i) {
            const bool qualified = m_t.at(i - 1).isSymbol(".")
                || (i + 1 < close && m_t.at(i + 1).isSymbol("."));
            if (isName(m_t.at(i)) && !qualified)
                own.insert(normalized(m_t, i, i + 1).value(0));
        }
        // Looks for name, dot, name, not preceded by another dot. An unqualified column is not
        // judged, as the tokens do not tell which query it belongs to.
        for (qsizetype i = open + 1; i + 2 < close; ++i) {
            if (!isName(m_t.at(i)) || !m_t.at(i + 1).isSymbol(".") || !isName(m_t.at(i + 2))
                || m_t.at(i - 1).isSymbol("."))
                continue;
            const QString source = normalized(m_t, i, i + 1).value(0);
            if (!m_sources.contains(source) || own.contains(source))
                continue;
            const QStringList column = normalized(m_t, i + 2, i + 3);
            if (!groups.contains(column))
                return joinSql(m_t.mid(i, 3));
        }
        return {};
    }

    // The first column of `range` outside the grouping expressions, the aggregates and the
    // subqueries; empty when there is none.
    QString faultIn(Range range, const QList<QStringList> &groups) const
    {
        // The range's tokens as normalized() compares them, each with where it stands.
        QStringList text;
        // Runs parallel to `text`: entry p stands at token at[p]. The two positions drift apart
        // because qualifiers and dots have no entry.
        QList<qsizetype> at;
        for (qsizetype i = range.begin; i < range.end; ++i) {
            if (isName(m_t.at(i)) && i + 1 < range.end && m_t.at(i + 1).isSymbol(".")) {
                ++i; // a qualifier and its dot, which normalized() leaves out
                continue;
            }
            text.append(normalized(m_t, i, i + 1).value(0));
            at.append(i);
        }
        // Turns a token index back into a position in `text`. In "SUM(E.PESO) + X" the call ends
        // at token 5; entries 0 to 3 stand at 0, 1, 4 and 5, so the walk resumes at entry 4, the
        // "+".
        const auto skipTo = [&at](qsizetype p, qsizetype index) {
            while (p < at.size() && at.at(p) <= index)
                ++p;
            return p;
        };
        for (qsizetype p = 0; p < text.size();) {
            // Tried before the other tests, so a grouped "TRUNC(DATA)" is passed whole before DATA
            // can be seen as ungrouped. An empty group must not match: it would match anywhere and
            // advance by 0, and the loop would never end.
            const auto group = std::find_if(groups.cbegin(), groups.cend(),
                                            [&](const QStringList &g) {
                                                return !g.isEmpty()
                                                    && text.mid(p, g.size()) == g;
                                            });
            if (group != groups.cend()) {
                p += group->size();
                continue;
            }
            const qsizetype i = at.at(p);
            const SqlToken &tok = m_t.at(i);
            const bool call = i + 1 < range.end && m_t.at(i + 1).isSymbol("(");
            if (tok.isSymbol("(") && i + 1 < range.end && m_t.at(i + 1).isWord("SELECT")) {
                const qsizetype close = closingOf(m_t, i, range.end);
                const QString outer = outerFault(i, close, groups);
                if (!outer.isEmpty())
                    return outer;
                p = skipTo(p, close);
                continue;
            }
            if (isAggregate(tok) && call) {
                // An analytic call works on the groups' values: its arguments and window are
                // judged as any expression.
                bool analytic = false;
                const qsizetype end = callEnd(m_t, i, range.end, &analytic);
                // A plain aggregate is passed with its arguments, whose columns need no grouping.
                // For an analytic call just the name is passed, so in "SUM(PESO) OVER (ORDER BY
                // NOME)" both PESO and NOME must be grouped.
                p = analytic ? p + 1 : skipTo(p, end);
                continue;
            }
            if (isName(tok) && !call) {
                // Walks back over the qualifiers that `text` left out, so the message shows E.NOME
                // rather than NOME, without leaving the range.
                qsizetype first = i;
                while (first >= range.begin + 2 && m_t.at(first - 1).isSymbol(".")
                       && isName(m_t.at(first - 2)))
                    first -= 2;
                return joinSql(m_t.mid(first, i + 1 - first));
            }
            // Keywords, numbers, symbols and the names of ordinary functions pass; the arguments
            // of those functions are judged in the next turns.
            ++p;
        }
        return {};
    }

    // Not owned: check() of QueryCheck passes its own argument, and the Block is gone before that
    // call returns.
    const SqlTokens &m_t;
    Range m_select;
    Range m_from;
    Range m_where;
    Range m_group;
    Range m_having;
    Range m_order;
    QSet<QString> m_sources;
    // Cache of aliasedExpressions(), mutable because the tests that fill it are const. The flag is
    // separate since an empty set is a valid result.
    mutable bool m_aliasesKnown = false;
    mutable QSet<QString> m_aliased;
};

} // namespace

QString QueryCheck::check(const SqlTokens &t)
{
    // The index moves on by one token and not to the query's end, so subqueries and the SELECT
    // after a UNION get their turn. An outer query comes before its subqueries, and its fault is
    // the one reported.
    for (qsizetype select = 0; select < t.size(); ++select) {
        if (!t.at(select).isWord("SELECT"))
            continue;
        // The query runs to the parenthesis that closes around it, or to a set operator.
        qsizetype end = select + 1;
        int depth = 0;
        // The depth starts at 0 inside the query, so a ")" that takes it below 0 closes a
        // parenthesis opened before this SELECT. A UNION within a nested subquery is met at a
        // greater depth and does not end the outer query.
        for (; end < t.size(); ++end) {
            const SqlToken &tok = t.at(end);
            if (tok.isSymbol("("))
                ++depth;
            else if (tok.isSymbol(")") && --depth < 0)
                break;
            else if (depth == 0
                     && (tok.isWord("UNION") || tok.isWord("INTERSECT") || tok.isWord("MINUS")
                         || tok.isSymbol(";")))
                break;
        }
        const QString fault = Block(t, select, end).check();
        if (!fault.isEmpty())
            return fault;
    }
    return {};
}

} // namespace hostdb
