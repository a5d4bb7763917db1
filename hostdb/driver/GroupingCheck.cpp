/*
 * Looks through a statement's tokens for a column that a grouped query may not name, without
 * building a syntax tree. Each SELECT, nested ones too, is cut out as a run of tokens and split
 * into clauses by the words found outside parentheses. The select list, HAVING and ORDER BY are
 * then walked from left to right: grouping expressions, aggregate calls and subqueries are stepped
 * over, and the first column name left is the fault.
 */
#include "GroupingCheck.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace hostdb {

namespace {

// Tells by the word alone; callers also ask for the parenthesis after it, since a column may be
// called COUNT or MIN too.
bool isAggregate(const SqlToken &t)
{
    static const QSet<QString> names{
        QStringLiteral("SUM"),    QStringLiteral("COUNT"),    QStringLiteral("AVG"),
        QStringLiteral("MIN"),    QStringLiteral("MAX"),      QStringLiteral("STDDEV"),
        QStringLiteral("VARIANCE"), QStringLiteral("MEDIAN"), QStringLiteral("LISTAGG")};
    return t.kind == SqlToken::Word && names.contains(t.text.toUpper());
}

// Words that are no column names where an expression stands.
bool isKeyword(const SqlToken &t)
{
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
        QStringLiteral("INTERVAL"), QStringLiteral("TIMESTAMP"), QStringLiteral("UNIQUE")};
    return t.kind == SqlToken::Word && words.contains(t.text.toUpper());
}

bool isName(const SqlToken &t)
{
    return (t.kind == SqlToken::Word && !isKeyword(t)) || t.kind == SqlToken::QuotedName;
}

// The index of the parenthesis that closes the one at `open`; the end when there is none.
qsizetype closingOf(const SqlTokens &t, qsizetype open, qsizetype end)
{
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
    // A name before a dot is skipped with the dot, so T.PESO, peso and "PESO" all become PESO,
    // while "Peso" in quotes keeps its case and stays different.
    for (qsizetype i = begin; i < end; ++i) {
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

// Token indexes from `begin` up to but not including `end`. The default is an empty range, which
// stands for a clause the query doesn't have.
struct Range
{
    qsizetype begin = 0;
    qsizetype end = 0;
    bool isEmpty() const { return end <= begin; }
};

// The items of a list, split at its commas outside parentheses.
QList<Range> items(const SqlTokens &t, Range list)
{
    QList<Range> out;
    int depth = 0;
    qsizetype start = list.begin;
    for (qsizetype i = list.begin; i < list.end; ++i) {
        // Commas inside a call belong to the call: "A, NVL(B, 0)" gives two items, not three.
        if (t.at(i).isSymbol("("))
            ++depth;
        else if (t.at(i).isSymbol(")"))
            --depth;
        else if (depth == 0 && t.at(i).isSymbol(",")) {
            out.append({start, i});
            start = i + 1;
        }
    }
    if (start < list.end)
        out.append({start, list.end});
    return out;
}

// A select item without its alias ("SUM(PESO) AS TOTAL", "CODIGO COD").
Range withoutAlias(const SqlTokens &t, Range item)
{
    if (item.end - item.begin < 2 || !isName(t.at(item.end - 1)))
        return item;
    const SqlToken &before = t.at(item.end - 2);
    if (before.isWord("AS"))
        return {item.begin, item.end - 2};
    // After an operator or a dot the last name is part of the expression, as in "A + B" or
    // "T.PESO". After a closing parenthesis it is an alias, as in "SUM(PESO) TOTAL".
    if (before.kind == SqlToken::Symbol && !before.isSymbol(")"))
        return item;
    return {item.begin, item.end - 1};
}

// An ORDER BY item without its direction and its place for NULLs.
Range withoutDirection(const SqlTokens &t, Range item)
{
    // Works back from the end, word by word: "PESO DESC NULLS LAST" loses LAST, NULLS and DESC and
    // leaves PESO.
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

// One query, from its SELECT to its end. The constructor finds the clauses and check() judges
// them. The token list is held by reference and must outlive the block.
class Block
{
public:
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
            // Only words at depth 0 belong to this query. The FROM of a subquery in the select
            // list, or of EXTRACT(YEAR FROM D), would otherwise end the select list too early.
            if (depth != 0)
                continue;
            // The first FROM and WHERE count. GROUP and ORDER open a clause only with BY after
            // them, so the GROUP of WITHIN GROUP (...) is not taken for one.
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
        // The end of a clause is the nearest of the clauses that may follow it, or the query's
        // end. With GROUP at 8, no HAVING (-1) and ORDER at 12, the GROUP BY items are tokens 10
        // and 11.
        const auto until = [end](std::initializer_list<qsizetype> next) {
            qsizetype stop = end;
            for (const qsizetype n : next) {
                if (n >= 0)
                    stop = std::min(stop, n);
            }
            return stop;
        };
        qsizetype first = select + 1;
        while (first < end && (t.at(first).isWord("DISTINCT") || t.at(first).isWord("UNIQUE")
                               || t.at(first).isWord("ALL")))
            ++first;
        m_select = {first, until({from, where, group, having, order})};
        if (group >= 0)
            m_group = {group + 2, until({having, order})};
        if (having >= 0)
            m_having = {having + 1, until({order})};
        if (order >= 0)
            m_order = {order + 2, end};
    }

    QString check() const
    {
        const bool grouped = !m_group.isEmpty() || !m_having.isEmpty();
        // Without GROUP BY, HAVING or an aggregate in the select list the query isn't grouped, and
        // its columns are free.
        if (!grouped && !hasAggregate(m_select))
            return {};
        QList<QStringList> groups;
        for (const Range &item : items(m_t, m_group))
            groups.append(normalized(m_t, item.begin, item.end));
        // The longest first, so that "A + B" is taken whole where "A" is grouped too.
        std::sort(groups.begin(), groups.end(),
                  [](const QStringList &a, const QStringList &b) { return a.size() > b.size(); });
        const QString code = grouped ? QStringLiteral("ORA-00979: not a GROUP BY expression")
                                     : QStringLiteral(
                                         "ORA-00937: not a single-group group function");
        QSet<QString> aliases;
        for (const Range &item : items(m_t, m_select)) {
            const Range expression = withoutAlias(m_t, item);
            // A shorter range means that an alias was cut off, and it is the item's last token.
            // ORDER BY may name it below.
            if (expression.end < item.end)
                aliases.insert(normalized(m_t, item.end - 1, item.end).value(0));
            const QString fault = faultIn(expression, groups);
            if (!fault.isEmpty())
                return QStringLiteral("%1 (%2)").arg(code, fault);
        }
        QList<Range> checked = m_having.isEmpty() ? QList<Range>{} : QList<Range>{m_having};
        for (const Range &item : items(m_t, m_order)) {
            const Range expression = withoutDirection(m_t, item);
            const QStringList text = normalized(m_t, expression.begin, expression.end);
            // A bare position, as in ORDER BY 2, or the alias of a select item needs no check: it
            // stands for an expression that the loop over the select list has passed.
            const bool position = text.size() == 1
                && m_t.at(expression.begin).kind == SqlToken::Number;
            if (!position && !(text.size() == 1 && aliases.contains(text.first())))
                checked.append(expression);
        }
        for (const Range &range : checked) {
            const QString fault = faultIn(range, groups);
            if (!fault.isEmpty())
                return QStringLiteral("%1 (%2)").arg(code, fault);
        }
        return {};
    }

private:
    bool hasAggregate(Range range) const
    {
        for (qsizetype i = range.begin; i < range.end; ++i) {
            if (m_t.at(i).isSymbol("(") && i + 1 < range.end && m_t.at(i + 1).isWord("SELECT")) {
                i = closingOf(m_t, i, range.end);
                continue;
            }
            // An aggregate with OVER is a window function and doesn't group the query. The loop
            // then goes on into its arguments, so the inner SUM of SUM(SUM(PESO)) OVER () is still
            // found.
            if (isAggregate(m_t.at(i)) && i + 1 < range.end && m_t.at(i + 1).isSymbol("(")) {
                const qsizetype close = closingOf(m_t, i + 1, range.end);
                if (!(close + 1 < range.end && m_t.at(close + 1).isWord("OVER")))
                    return true;
            }
        }
        return false;
    }

    // The first column of `range` outside the grouping expressions, the aggregates and the
    // subqueries; empty when there is none.
    QString faultIn(Range range, const QList<QStringList> &groups) const
    {
        // The range's tokens as normalized() compares them, each with where it stands.
        QStringList text;
        // Positions in `text` and in the token list differ once a qualifier is left out: for
        // T.PESO + 1 from token 0, `text` is PESO, +, 1 and `at` is 2, 3, 4.
        QList<qsizetype> at;
        for (qsizetype i = range.begin; i < range.end; ++i) {
            if (isName(m_t.at(i)) && i + 1 < range.end && m_t.at(i + 1).isSymbol(".")) {
                ++i; // a qualifier and its dot, which normalized() leaves out
                continue;
            }
            text.append(normalized(m_t, i, i + 1).value(0));
            at.append(i);
        }
        const auto skipTo = [&at](qsizetype p, qsizetype index) {
            while (p < at.size() && at.at(p) <= index)
                ++p;
            return p;
        };
        for (qsizetype p = 0; p < text.size();) {
            // A grouping expression has to match from this position token for token. With GROUP BY
            // A + B, the item (A + B) * 2 passes: the parenthesis is no name, A + B is taken
            // whole, and no name is left. Near the end mid() gives a shorter list, which equals no
            // longer group.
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
            // A name before a parenthesis is a function; the walk goes on into its arguments, so
            // NVL(PESO, 0) is caught at PESO.
            const bool call = i + 1 < range.end && m_t.at(i + 1).isSymbol("(");
            const bool subquery = tok.isSymbol("(") && i + 1 < range.end
                && m_t.at(i + 1).isWord("SELECT");
            if ((isAggregate(tok) && call) || subquery) {
                // The step goes to the closing parenthesis, or to that of the window when OVER
                // (...) follows, so nothing in between is looked at.
                qsizetype close = closingOf(m_t, subquery ? i : i + 1, range.end);
                if (close + 2 < range.end && m_t.at(close + 1).isWord("OVER")
                    && m_t.at(close + 2).isSymbol("("))
                    close = closingOf(m_t, close + 2, range.end);
                p = skipTo(p, close);
                continue;
            }
            if (isName(tok) && !call) {
                // Goes back over the qualifiers, which `text` lacks, so that the message names
                // T.PESO and not just PESO, but not past the start of the range.
                qsizetype first = i;
                while (first >= range.begin + 2 && m_t.at(first - 1).isSymbol(".")
                       && isName(m_t.at(first - 2)))
                    first -= 2;
                return joinSql(m_t.mid(first, i + 1 - first));
            }
            ++p;
        }
        return {};
    }

    const SqlTokens &m_t;
    Range m_select;
    Range m_group;
    Range m_having;
    Range m_order;
};

} // namespace

// Tests the queries in the order of their SELECT words. The loop moves on by one token, not past
// the query just tested, which is how subqueries inside it get their turn.
QString GroupingCheck::check(const SqlTokens &t)
{
    for (qsizetype select = 0; select < t.size(); ++select) {
        if (!t.at(select).isWord("SELECT"))
            continue;
        // The query runs to the parenthesis that closes around it, or to a set operator.
        qsizetype end = select + 1;
        // For a SELECT inside parentheses, the depth falls below 0 at the parenthesis that closes
        // the subquery, and the query ends there. Set operators count only at depth 0, so a UNION
        // within a subquery doesn't end the outer query.
        int depth = 0;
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
