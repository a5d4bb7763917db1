/*
 * Turns Oracle SQL into text the embedded SQLite engine can run. translate() cuts the text into
 * tokens, drops spaces and comments, and sorts the statement into SET ROLE, a change of the fixed
 * clock, a BEGIN ... END block or a single statement; a block gives one step for each call or
 * statement that does something. translateTokens() first refuses what Oracle would refuse, then
 * runs the rewriting passes over one token list in a fixed order, since later passes read names
 * and upper-case words that earlier ones leave. The operator rewrites build a new list while they
 * look ahead in the old one, and the result is joined with single spaces.
 */
#include "SqlTranslator.h"

#include "QueryCheck.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace hostdb {

namespace {

// Must be upper case, because stripQualifiers looks words up after upper-casing them. Quoted names
// are not looked up, so "KORAX".T keeps its prefix.
const QSet<QString> &schemaNames()
{
    static const QSet<QString> names{QStringLiteral("KORAX"),     QStringLiteral("KORAX_FIS"),
                                     QStringLiteral("KORAX_PCP"), QStringLiteral("KORAX_PEC"),
                                     QStringLiteral("KORAX_VEN"), QStringLiteral("KORAX_MAT")};
    return names;
}

// Dropping these prefixes leaves the bare function or procedure name, which is the form
// bareFunctions and procedureNames hold. A new package whose members should be reached by bare
// name has to be added here.
const QSet<QString> &packageNames()
{
    static const QSet<QString> names{QStringLiteral("PKG_KORAX"), QStringLiteral("PKG_ERRO"),
                                     QStringLiteral("PKG_INCONSISTENCIA_CONTABIL")};
    return names;
}

// Functions Oracle lets a statement call without parentheses.
const QSet<QString> &bareFunctions()
{
    static const QSet<QString> names{QStringLiteral("GET_EMPRESA")};
    return names;
}

// The procedures a block may call. translate() compares them with the upper-cased name left after
// the prefixes are stripped; another name written as a call, COMMIT and ROLLBACK apart, ends in
// PLS-00201.
const QSet<QString> &procedureNames()
{
    static const QSet<QString> names{QStringLiteral("SET_NLS_PARAMETERS"),
                                     QStringLiteral("SET_EMPRESA"),
                                     QStringLiteral("GRAVA_INCONSISTENCIA"),
                                     QStringLiteral("ZERA_INCONSISTENCIA"),
                                     QStringLiteral("RAISE_APPLICATION_ERROR")};
    return names;
}

// The passes below test neighbours by index, such as the token just before or after a name, so a
// space or comment left in the list would hide a call or a comparison from them.
SqlTokens significant(const SqlTokens &all)
{
    SqlTokens out;
    for (const SqlToken &t : all) {
        if (t.isSignificant())
            out.append(t);
    }
    return out;
}

// A negative `to` means the end of the list. The single space keeps neighbouring words apart, and
// a text literal is unharmed because its inner spaces belong to one token. T.COL comes out as T .
// COL, which SQL reads the same way.
QString joinSpaced(const SqlTokens &tokens, qsizetype from = 0, qsizetype to = -1)
{
    if (to < 0)
        to = tokens.size();
    QStringList parts;
    for (qsizetype i = from; i < to; ++i)
        parts.append(tokens.at(i).text);
    return parts.join(QLatin1Char(' '));
}

SqlToken word(const char *text)
{
    return {SqlToken::Word, QString::fromLatin1(text)};
}

SqlToken symbol(const char *text)
{
    return {SqlToken::Symbol, QString::fromLatin1(text)};
}

// An index outside the list gives false, so callers can ask about i + 1 on the last token without
// a bounds check of their own.
bool isOpen(const SqlTokens &t, qsizetype i)
{
    return i >= 0 && i < t.size() && t.at(i).isSymbol("(");
}

bool isName(const SqlToken &t)
{
    return t.kind == SqlToken::Word || t.kind == SqlToken::QuotedName;
}

// Index of the parenthesis matching the one at `open` (searching forwards), or -1.
qsizetype closingOf(const SqlTokens &t, qsizetype open)
{
    // The parenthesis at `open` raises the depth to 1 itself. In ( A ( B ) C ) the depth runs 1,
    // 2, 1, 0, so the result for index 0 is index 6 and not the inner closing at 4.
    int depth = 0;
    for (qsizetype i = open; i < t.size(); ++i) {
        if (t.at(i).isSymbol("("))
            ++depth;
        else if (t.at(i).isSymbol(")") && --depth == 0)
            return i;
    }
    return -1;
}

// The mirror of closingOf, walking backwards from a closing parenthesis. operandStart needs it
// because it works on output still being built, for which no partner list exists.
qsizetype openingOf(const SqlTokens &t, qsizetype close)
{
    int depth = 0;
    for (qsizetype i = close; i >= 0; --i) {
        if (t.at(i).isSymbol(")"))
            ++depth;
        else if (t.at(i).isSymbol("(") && --depth == 0)
            return i;
    }
    return -1;
}

// Walks back from an END, counting END up and CASE down, so a CASE nested inside is passed over
// and the one that `endAt` closes is found. Gives -1 when there is none.
qsizetype caseStartOf(const SqlTokens &t, qsizetype endAt)
{
    int depth = 0;
    for (qsizetype i = endAt; i >= 0; --i) {
        if (t.at(i).isWord("END"))
            ++depth;
        else if (t.at(i).isWord("CASE") && --depth == 0)
            return i;
    }
    return -1;
}

// Whether any token is the symbol; a rewrite that copies the whole list first asks this.
bool hasSymbol(const SqlTokens &t, const char *text)
{
    return std::any_of(t.cbegin(), t.cend(),
                       [text](const SqlToken &tok) { return tok.isSymbol(text); });
}

void stripQualifiers(SqlTokens &t)
{
    if (!hasSymbol(t, "."))
        return;
    // Schemas go in the first pass and packages in the second, so KORAX.PKG_KORAX.GET_EMPRESA ends
    // as GET_EMPRESA.
    for (const QSet<QString> *names : {&schemaNames(), &packageNames()}) {
        SqlTokens out;
        out.reserve(t.size());
        for (qsizetype i = 0; i < t.size(); ++i) {
            // The word goes together with its point. The last test looks at what was already kept:
            // in T.KORAX.X the word KORAX follows a kept point, so it is a member of T and stays.
            if (i + 1 < t.size() && t.at(i).kind == SqlToken::Word && t.at(i + 1).isSymbol(".")
                && names->contains(t.at(i).text.toUpper())
                && !(!out.isEmpty() && out.last().isSymbol("."))) {
                ++i;
                continue;
            }
            out.append(t.at(i));
        }
        t = std::move(out);
    }
}

// False when nothing but schema or package names was written.
bool stripQualifiers(SqlTokens &t, QString *error)
{
    // A piece such as "KORAX." is stripped to nothing. translate() reads the first token of a
    // block's piece right after this call, so the empty list has to be reported here.
    stripQualifiers(t);
    if (!t.isEmpty())
        return true;
    *error = QStringLiteral("a schema or package name without a statement");
    return false;
}

// Upper-cases plain words and parameters and gives Oracle's names their counterparts here: SELECT
// sysdate becomes SELECT ORA_SYSDATE ( ). Quoted names keep their case. Later passes that compare
// text exactly, such as the list enders in orderNulls, rely on this one having run.
void renameWords(SqlTokens &t)
{
    SqlTokens out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        out.append(t.at(i));
        // A reference into `out`, which an append may move. The name is therefore changed before
        // the two parentheses are appended, and `tok` is not used after them.
        SqlToken &tok = out.last();
        if (tok.kind == SqlToken::Parameter) {
            tok.text = tok.text.toUpper();
            continue;
        }
        if (tok.kind == SqlToken::String && tok.text == QLatin1String("''")) {
            tok = word("NULL"); // Oracle reads the empty text as NULL
            continue;
        }
        if (tok.kind != SqlToken::Word)
            continue;
        tok.text = tok.text.toUpper();
        // A name after a point belongs to what stands before it, so T.USER stays a column, and
        // GET_EMPRESA() already has its parentheses and must not gain a second pair.
        const bool qualified = i > 0 && t.at(i - 1).isSymbol(".");
        const bool called = isOpen(t, i + 1);
        if (qualified || called)
            continue;
        if (tok.text == QLatin1String("SYSDATE")) {
            tok.text = QStringLiteral("ORA_SYSDATE");
        } else if (tok.text == QLatin1String("USER")) {
            tok.text = QStringLiteral("ORA_USER");
        } else if (tok.text == QLatin1String("MINUS")) {
            tok.text = QStringLiteral("EXCEPT");
            // EXCEPT is an operator between two queries, so it leaves before the parentheses are
            // added below. SYSDATE, USER and the bare functions fall through to them.
            continue;
        } else if (!bareFunctions().contains(tok.text)) {
            continue;
        }
        out.append(symbol("("));
        out.append(symbol(")"));
    }
    t = std::move(out);
}

// Oracle accepts DELETE T WHERE ..., but the engine needs the FROM, so the statement becomes
// DELETE FROM T WHERE .... One that already has FROM is copied as it is.
void addMissingFrom(SqlTokens &t)
{
    if (std::none_of(t.cbegin(), t.cend(),
                     [](const SqlToken &tok) { return tok.isWord("DELETE"); }))
        return;
    SqlTokens out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        out.append(t.at(i));
        if (t.at(i).isWord("DELETE") && i + 1 < t.size() && !t.at(i + 1).isWord("FROM"))
            out.append(word("FROM"));
    }
    t = std::move(out);
}

// Oracle gives DECODE the type of its first result; a NULL there makes the result text.
void typeDecodes(SqlTokens &t)
{
    // This pass only marks the call by renaming it; decodesAsCase reads the mark later. DECODE(K,
    // 1, NULL, X) becomes ORA_DECODE_TEXT(K, 1, NULL, X), and since renameWords has run, a first
    // result written as '' is marked as well.
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (!t.at(i).isWord("DECODE") || !isOpen(t, i + 1))
            continue;
        int depth = 0;
        // Counts commas at the call's own level, so 0 is the key, 1 the first value searched for
        // and 2 the first result. A comma inside NVL(A, B) lies deeper and does not count.
        int argument = 0;
        for (qsizetype j = i + 1; j < t.size(); ++j) {
            if (t.at(j).isSymbol("("))
                ++depth;
            else if (t.at(j).isSymbol(")") && --depth == 0)
                break;
            else if (depth == 1 && t.at(j).isSymbol(","))
                ++argument;
            else if (depth == 1 && argument == 2) {
                // The NULL must be the whole argument, with a comma before it and a comma or the
                // closing parenthesis after it. In NULL || X it is only part of an expression, and
                // the call keeps its name.
                const bool lonelyNull = t.at(j).isWord("NULL")
                    && (t.at(j - 1).isSymbol(",")) && j + 1 < t.size()
                    && (t.at(j + 1).isSymbol(",") || t.at(j + 1).isSymbol(")"));
                if (lonelyNull)
                    t[i].text = QStringLiteral("ORA_DECODE_TEXT");
                break;
            }
        }
    }
}

// The tokenizer delivers <= or <> as one symbol, so looking at a single neighbour is enough to
// recognise a comparison.
bool isComparison(const SqlToken &t)
{
    static const QSet<QString> ops{QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                                   QStringLiteral("^="), QStringLiteral("<"),  QStringLiteral(">"),
                                   QStringLiteral("<="), QStringLiteral(">=")};
    return t.kind == SqlToken::Symbol && ops.contains(t.text);
}

// A text literal compared with a date is read as a date in the session's date format.
void convertDateLiterals(SqlTokens &t)
{
    // Matches against the token's text, quotes included. '1/2/2024', '01/02/2024 10:30' and
    // '01/02/2024 10:30:15' match; a text with anything more between the quotes does not.
    static const QRegularExpression dateText(
        QStringLiteral("^'\\d{1,2}/\\d{1,2}/\\d{4}( \\d{1,2}:\\d{2}(:\\d{2})?)?'$"));
    // The AND of a BETWEEN is followed by the upper bound, while another AND starts a new
    // condition, and the token alone does not tell which it is. In D BETWEEN '01/01/2024' AND
    // '31/01/2024' the first text is known by the BETWEEN before it, the second by the state
    // AfterAnd.
    enum BetweenState { None, AwaitingAnd, AfterAnd };
    if (std::none_of(t.cbegin(), t.cend(),
                     [](const SqlToken &tok) { return tok.kind == SqlToken::String; }))
        return;
    // One state per open parenthesis, with a first entry for the outermost level, so an AND inside
    // a subquery cannot complete a BETWEEN outside it.
    QList<BetweenState> between{None};
    SqlTokens out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const SqlToken &tok = t.at(i);
        const BetweenState state = between.last();
        // AfterAnd holds for a single token. The copy in `state` still serves that token, while
        // the level is already back to None for the next one.
        if (state == AfterAnd)
            between.last() = None;
        if (tok.isSymbol("(")) {
            between.append(None);
        } else if (tok.isSymbol(")")) {
            // The outermost entry must survive a stray closing parenthesis, because the last entry
            // is read for each token.
            if (between.size() > 1)
                between.removeLast();
        } else if (tok.isWord("BETWEEN")) {
            between.last() = AwaitingAnd;
        } else if (tok.isWord("AND") && state == AwaitingAnd) {
            between.last() = AfterAnd;
        } else if (tok.kind == SqlToken::String && dateText.match(tok.text).hasMatch()) {
            const SqlToken *prev = i > 0 ? &t.at(i - 1) : nullptr;
            // The literal may stand on either side of the comparison: D >= '01/01/2024' is seen
            // through the token before, '01/01/2024' <= D through the token after. A date-like
            // text that is merely selected or passed to a function stays text.
            const bool compared = (prev && (isComparison(*prev) || prev->isWord("BETWEEN")))
                || state == AfterAnd || (i + 1 < t.size() && isComparison(t.at(i + 1)));
            if (compared) {
                out.append(word("ORA_TO_DATE"));
                out.append(symbol("("));
                out.append(tok);
                out.append(symbol(")"));
                continue;
            }
        }
        out.append(tok);
    }
    t = std::move(out);
}

// Oracle sorts NULLs last in ascending and first in descending order.
void orderNulls(SqlTokens &t)
{
    // Insertions are noted first and made in a second loop, so the indexes used during the scan
    // stay valid. The scan moves forwards, so the noted positions are in ascending order, which
    // the second loop relies on.
    QList<qsizetype> insertAt;
    QList<bool> descending;
    QList<int> orderDepth; // depths that have an open ORDER BY list
    int depth = 0;
    qsizetype itemStart = -1;
    // Ends one item of an ORDER BY list just before index `end`. An item that states NULLS itself
    // at its own level is left alone; a NULLS inside parentheses belongs to something nested and
    // does not count.
    auto closeItem = [&](qsizetype end) {
        if (itemStart < 0 || end <= itemStart)
            return;
        bool hasNulls = false;
        int d = 0;
        for (qsizetype k = itemStart; k < end; ++k) {
            if (t.at(k).isSymbol("("))
                ++d;
            else if (t.at(k).isSymbol(")"))
                --d;
            else if (d == 0 && t.at(k).isWord("NULLS"))
                hasNulls = true;
        }
        if (!hasNulls) {
            insertAt.append(end);
            // ORDER BY A DESC , B becomes ORDER BY A DESC NULLS FIRST , B NULLS LAST. Without DESC
            // as its last word the item counts as ascending.
            descending.append(t.at(end - 1).isWord("DESC"));
        }
    };
    // Words that end an ORDER BY list at its own level: what may follow the list in a query, and
    // the frame words of an analytic window. They are compared exactly, so upper case is needed,
    // and MINUS is absent because renameWords has made it EXCEPT.
    static const QSet<QString> enders{QStringLiteral("LIMIT"), QStringLiteral("OFFSET"),
                                      QStringLiteral("UNION"), QStringLiteral("INTERSECT"),
                                      QStringLiteral("EXCEPT"), QStringLiteral("FETCH"),
                                      QStringLiteral("FOR"), QStringLiteral("ROWS"),
                                      QStringLiteral("RANGE"), QStringLiteral("GROUPS")};
    for (qsizetype i = 0; i < t.size(); ++i) {
        const SqlToken &tok = t.at(i);
        // True when the current depth is that of the innermost open list. The comma in ORDER BY
        // NVL(A, 0), B that lies inside NVL is one level deeper and so ends no item.
        const bool listOpen = !orderDepth.isEmpty() && orderDepth.last() == depth;
        if (tok.isSymbol("(")) {
            ++depth;
        } else if (tok.isSymbol(")")) {
            // The list has to be closed before the depth goes down, since it was opened at the
            // depth inside this parenthesis.
            if (listOpen) {
                closeItem(i);
                orderDepth.removeLast();
                itemStart = -1;
            }
            --depth;
        } else if (listOpen && (tok.isSymbol(",") || tok.isSymbol(";")
                                || (tok.kind == SqlToken::Word && enders.contains(tok.text)))) {
            closeItem(i);
            if (tok.isSymbol(",")) {
                itemStart = i + 1;
            } else {
                orderDepth.removeLast();
                itemStart = -1;
            }
        } else if (tok.isWord("BY") && i > 0 && t.at(i - 1).isWord("ORDER")) {
            orderDepth.append(depth);
            itemStart = i + 1;
        }
    }
    // A list at the outermost level may run to the end of the statement, where no token is left to
    // end it.
    if (!orderDepth.isEmpty() && orderDepth.last() == 0)
        closeItem(t.size());
    if (insertAt.isEmpty())
        return;
    SqlTokens out;
    out.reserve(t.size() + 2 * insertAt.size());
    qsizetype k = 0;
    // Runs one turn past the last token, because an item that ends the statement has its insertion
    // noted at t.size().
    for (qsizetype i = 0; i <= t.size(); ++i) {
        for (; k < insertAt.size() && insertAt.at(k) == i; ++k) {
            out.append(word("NULLS"));
            out.append(word(descending.at(k) ? "FIRST" : "LAST"));
        }
        if (i < t.size())
            out.append(t.at(i));
    }
    t = std::move(out);
}

// Words before an opening parenthesis that make it no call's.
bool precedesParenthesis(const SqlToken &t)
{
    // Without this list operandStart would take the AND in AND (A + B) / 2 for a function's name
    // and would place ORA_DIVIDE in front of it. A further keyword that can stand before a
    // parenthesis belongs here.
    static const QSet<QString> words{
        QStringLiteral("SELECT"), QStringLiteral("WHERE"),  QStringLiteral("AND"),
        QStringLiteral("OR"),     QStringLiteral("NOT"),    QStringLiteral("CASE"),
        QStringLiteral("WHEN"),   QStringLiteral("THEN"),   QStringLiteral("ELSE"),
        QStringLiteral("ON"),     QStringLiteral("BY"),     QStringLiteral("HAVING"),
        QStringLiteral("FROM"),   QStringLiteral("IN"),     QStringLiteral("EXISTS"),
        QStringLiteral("DISTINCT"), QStringLiteral("ALL"),  QStringLiteral("ANY"),
        QStringLiteral("SOME"),   QStringLiteral("VALUES"), QStringLiteral("SET"),
        QStringLiteral("LIKE"),   QStringLiteral("BETWEEN"), QStringLiteral("JOIN"),
        QStringLiteral("USING"),  QStringLiteral("UNION"),  QStringLiteral("INTERSECT"),
        QStringLiteral("EXCEPT"), QStringLiteral("IS"),     QStringLiteral("AS")};
    return t.kind == SqlToken::Word && words.contains(t.text.toUpper());
}

// Start index of the operand that ends at `end`, or -1.
qsizetype operandStart(const SqlTokens &t, qsizetype end)
{
    // Happens when an operator opens the statement: the output is still empty and its last index
    // is -1. The callers report it as a missing expression.
    if (end < 0)
        return -1;
    qsizetype s = end;
    if (t.at(end).isSymbol(")")) {
        s = openingOf(t, end);
        if (s < 0)
            return -1;
        // Includes the function's name, so for NVL(A, 0) the operand starts at NVL and not at its
        // parenthesis.
        if (s > 0 && t.at(s - 1).kind == SqlToken::Word && !precedesParenthesis(t.at(s - 1)))
            --s;
        // An analytic call's window, or an ordered set's order, belongs to the call.
        if (s > 1 && t.at(s).isWord("OVER") && t.at(s - 1).isSymbol(")"))
            return operandStart(t, s - 1);
        // For LISTAGG(X, ',') WITHIN GROUP (ORDER BY X) the search goes on from the parenthesis
        // before WITHIN, so that the operand starts at LISTAGG.
        if (s > 2 && t.at(s).isWord("GROUP") && t.at(s - 1).isWord("WITHIN")
            && t.at(s - 2).isSymbol(")"))
            return operandStart(t, s - 2);
    } else if (t.at(end).isWord("END")) {
        s = caseStartOf(t, end);
    } else if (t.at(end).isSymbol(".") || t.at(end).kind == SqlToken::Symbol) {
        // An operator, comma or opening parenthesis cannot end an operand, so there is nothing on
        // the left to take.
        return -1;
    }
    // Takes in the qualifiers, so T.COL starts at T. Wrapping COL alone would put the new call
    // after the point.
    while (s >= 2 && t.at(s - 1).isSymbol(".") && isName(t.at(s - 2)))
        s -= 2;
    return s;
}

// For each parenthesis and each CASE or END, the index of its partner; -1 for the rest.
QList<qsizetype> partners(const SqlTokens &t)
{
    // Built once per pass, so finding a partner costs one lookup per operator. The indexes hold
    // for `t` as it stands, which is why the rewrites leave `t` alone until they are done and
    // write to `out`.
    QList<qsizetype> partner(t.size(), -1);
    QList<qsizetype> parentheses;
    QList<qsizetype> cases;
    auto close = [&](QList<qsizetype> &open, qsizetype i) {
        // A closing token without an opening one keeps -1, which operandEnd hands on to its caller
        // as a failure.
        if (open.isEmpty())
            return;
        partner[i] = open.last();
        partner[open.takeLast()] = i;
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i).isSymbol("("))
            parentheses.append(i);
        else if (t.at(i).isSymbol(")"))
            close(parentheses, i);
        else if (t.at(i).isWord("CASE"))
            cases.append(i);
        else if (t.at(i).isWord("END"))
            close(cases, i);
    }
    return partner;
}

// End index of the operand that starts at `start`, or -1.
qsizetype operandEnd(const SqlTokens &t, const QList<qsizetype> &partner, qsizetype start)
{
    // Signs belong to the operand: in A / -B the divisor is -B, and the index returned is that of
    // B.
    while (start < t.size() && (t.at(start).isSymbol("-") || t.at(start).isSymbol("+")))
        ++start;
    if (start >= t.size())
        return -1;
    const SqlToken &tok = t.at(start);
    if (tok.isSymbol("(") || tok.isWord("CASE"))
        return partner.at(start);
    if (tok.kind == SqlToken::Symbol)
        return -1;
    qsizetype e = start;
    // Goes along the points of a qualified name first, so that the test for a call below looks at
    // the last name.
    while (e + 2 < t.size() && isName(t.at(e)) && t.at(e + 1).isSymbol(".") && isName(t.at(e + 2)))
        e += 2;
    if (t.at(e).kind == SqlToken::Word && isOpen(t, e + 1)) {
        e = partner.at(e + 1);
        if (e > 0 && e + 2 < t.size() && t.at(e + 1).isWord("OVER") && isOpen(t, e + 2))
            e = partner.at(e + 2); // an analytic call's window is part of it
    }
    return e;
}

// Oracle divides numbers exactly, where the engine would truncate a division of two integers;
// a NULL on either side makes the quotient NULL, and only a dividend that is a number fails
// with ORA-01476 over a zero divisor, where the engine gives NULL. a * b / c becomes
// ORA_DIVIDE(a * b, c), the dividend being the whole run of products before the divisor.
bool exactDivision(SqlTokens &t, QString *error)
{
    if (!hasSymbol(t, "/"))
        return true;
    const QList<qsizetype> partner = partners(t);
    SqlTokens out;
    out.reserve(t.size());
    // Indexes into `t`, not into `out`, so the insertions below do not shift them. In A / (B / C)
    // the inner divisor is added last and closed first, which gives the right nesting.
    QList<qsizetype> divisorEnds;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i).isSymbol("/")) {
            const qsizetype end = operandEnd(t, partner, i + 1);
            qsizetype start = operandStart(out, out.size() - 1);
            // For A * B / C the operand before the bar is B; the star before it moves the start
            // back to A, giving ORA_DIVIDE ( A * B , C ). In A / B / C the second bar finds the
            // finished ORA_DIVIDE ( A , B ) as its dividend, so division still runs from left to
            // right.
            while (start >= 2 && out.at(start - 1).isSymbol("*")) {
                const qsizetype before = operandStart(out, start - 2);
                if (before < 0)
                    break;
                start = before;
            }
            if (end < 0 || start < 0) {
                *error = QStringLiteral("missing expression %1 /").arg(end < 0 ? "after" : "before");
                return false;
            }
            out.insert(start, word("ORA_DIVIDE"));
            out.insert(start + 1, symbol("("));
            out.append(symbol(","));
            divisorEnds.append(end);
            continue;
        }
        out.append(t.at(i));
        // The divisor was copied as it stood, and its own divisions were rewritten on the way;
        // here its last token has been written and the call can be closed.
        while (!divisorEnds.isEmpty() && divisorEnds.last() == i) {
            divisorEnds.removeLast();
            out.append(symbol(")"));
        }
    }
    t = std::move(out);
    return true;
}

// Oracle's || reads NULL as the empty text; the engine's would make the result NULL. Each chain
// a || b || c becomes ORA_CONCAT(a, b, c), in one pass so that long statements stay fast.
bool rewriteConcatenation(SqlTokens &t, QString *error)
{
    if (!hasSymbol(t, "||"))
        return true;
    const QList<qsizetype> partner = partners(t);
    SqlTokens out;
    out.reserve(t.size());
    QList<qsizetype> operandEnds; // per open chain, where its current operand ends
    // Starts the next argument of a chain: checks that an operand follows the bar, writes the
    // comma and notes where that operand ends.
    auto nextOperand = [&](qsizetype bar) {
        const qsizetype end = operandEnd(t, partner, bar + 1);
        if (end < 0) {
            *error = QStringLiteral("missing expression after ||");
            return false;
        }
        out.append(symbol(","));
        operandEnds.append(end);
        return true;
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        // Only the first bar of a chain gets here. It puts ORA_CONCAT ( in front of the operand
        // already written, and the bars after it are taken in the loop below.
        if (t.at(i).isSymbol("||")) {
            const qsizetype start = operandStart(out, out.size() - 1);
            if (start < 0) {
                *error = QStringLiteral("missing expression before ||");
                return false;
            }
            out.insert(start, word("ORA_CONCAT"));
            out.insert(start + 1, symbol("("));
            if (!nextOperand(i))
                return false;
            continue;
        }
        out.append(t.at(i));
        while (!operandEnds.isEmpty() && operandEnds.last() == i) {
            operandEnds.removeLast();
            // With A || B || C, once B is written the next token is another bar, so the bar is
            // skipped, a comma is written and the same call goes on. After C no bar follows and
            // the parenthesis closes, giving ORA_CONCAT ( A , B , C ).
            if (i + 1 < t.size() && t.at(i + 1).isSymbol("||")) {
                if (!nextOperand(++i))
                    return false;
            } else {
                out.append(symbol(")"));
            }
        }
    }
    t = std::move(out);
    return true;
}

// Whether evaluating the expression can fail: a literal, a parameter or a column can't.
bool isPlainValue(const SqlTokens &e)
{
    if (e.size() == 1)
        return e.first().kind != SqlToken::Symbol;
    // Accepts names joined by points: even places must hold a name and odd ones a point, so T .
    // COL passes. The odd length asked for at the end rules out a trailing point and an empty
    // list.
    for (qsizetype i = 0; i < e.size(); ++i) {
        if (i % 2 == 0 ? !isName(e.at(i)) : !e.at(i).isSymbol("."))
            return false;
    }
    return e.size() % 2 == 1;
}

// Whether the expression is arithmetic at its own level, and so a number.
bool isArithmetic(const SqlTokens &e)
{
    // Operators inside parentheses say nothing about the type of the whole: NVL(A - 1, 0) does not
    // count as arithmetic, A - NVL(B, 0) does. A concatenation at the outer level makes the value
    // text, whatever else stands there.
    int depth = 0;
    bool arithmetic = false;
    for (const SqlToken &tok : e) {
        if (tok.isSymbol("("))
            ++depth;
        else if (tok.isSymbol(")"))
            --depth;
        else if (depth == 0 && (tok.isSymbol("||") || tok.isWord("ORA_CONCAT")))
            return false;
        else if (depth == 0
                 && (tok.isSymbol("+") || tok.isSymbol("-") || tok.isSymbol("*")
                     || tok.isWord("ORA_DIVIDE")))
            arithmetic = true;
    }
    return arithmetic;
}

// Oracle evaluates only the result DECODE chooses, so DECODE(k, s1, r1, s2, r2, d) becomes
// (CASE ORA_DECODE_INDEX(k, s1, s2) WHEN 1 THEN r1 WHEN 2 THEN r2 ELSE d END): the key is
// worked out once a row (once a run when it is a parameter or a literal, as the screen's
// filters are) and a result only when it is chosen. The results after the first take the first
// one's type: wrapped in ORA_TEXT when it is text (a NULL written there included), else in
// ORA_DECODE_RESULT(r, w), where w is the first result itself when evaluating it can't fail, or
// a number standing for an arithmetic one.
void decodesAsCase(SqlTokens &t)
{
    QList<qsizetype> calls;
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if ((t.at(i).isWord("DECODE") || t.at(i).isWord("ORA_DECODE_TEXT"))
            && !(i > 0 && t.at(i - 1).isSymbol(".")) && isOpen(t, i + 1))
            calls.append(i);
    }
    // The innermost and last first: a rewrite changes only what follows its own start.
    for (qsizetype c = calls.size() - 1; c >= 0; --c) {
        // The positions were collected before any rewrite. Working from the last to the first
        // keeps those still to come valid, because a rewrite leaves everything before its own call
        // in place.
        const qsizetype call = calls.at(c);
        const qsizetype open = call + 1;
        // Searched for afresh, because rewriting an inner DECODE has moved the closing parenthesis
        // of the outer one.
        const qsizetype close = closingOf(t, open);
        if (close < 0)
            continue;
        // Splits the call at the commas of its own level. The list starts with one empty argument,
        // and each such comma opens the next.
        QList<SqlTokens> arguments{{}};
        int depth = 0;
        for (qsizetype i = open + 1; i < close; ++i) {
            if (t.at(i).isSymbol("(") || t.at(i).isWord("CASE"))
                ++depth;
            else if (t.at(i).isSymbol(")") || t.at(i).isWord("END"))
                --depth;
            if (depth == 0 && t.at(i).isSymbol(",")) {
                arguments.append(SqlTokens{});
                continue;
            }
            arguments.last().append(t.at(i));
        }
        // The key, then pairs of value and result, then perhaps a default. An even count therefore
        // means a default: DECODE(K, 1, A, D) has 4 arguments, DECODE(K, 1, A) has 3 and yields
        // NULL when nothing matches.
        const qsizetype argc = arguments.size();
        if (argc < 3)
            continue; // DECODE itself reports the missing arguments
        const bool nullFirst = t.at(call).isWord("ORA_DECODE_TEXT");
        const SqlTokens &firstResult = arguments.at(2);
        const bool text = nullFirst
            || (firstResult.size() == 1 && firstResult.first().kind == SqlToken::String);
        // The type of a CASE or a subquery cannot be read from its tokens, so the other results
        // are left as written. An inner DECODE has already become a CASE by now and counts here
        // too.
        const bool untyped = std::any_of(firstResult.cbegin(), firstResult.cend(),
                                         [](const SqlToken &tok) {
                                             return tok.isWord("CASE") || tok.isWord("SELECT");
                                         });
        // Stays empty when the first result is, for example, a function call: its type is unknown,
        // and using the call itself would evaluate it again. Results are then left unwrapped
        // unless the type is text.
        SqlTokens witness;
        if (isPlainValue(firstResult))
            witness = firstResult;
        else if (isArithmetic(firstResult))
            witness = {{SqlToken::Number, QStringLiteral("0")}};
        const auto result = [&](qsizetype a) {
            const SqlTokens &r = arguments.at(a);
            const bool sameKind = firstResult.size() == 1 && r.size() == 1
                && firstResult.first().kind == r.first().kind
                && (r.first().kind == SqlToken::String || r.first().kind == SqlToken::Number);
            // The first result sets the type and needs no wrapping, except that a NULL there is
            // made text. Two text literals or two number literals already agree. DECODE(K, 1, 'A',
            // X) gives ORA_TEXT(X) for its default, and DECODE(K, 1, T.N, X) gives
            // ORA_DECODE_RESULT(X, T.N).
            if (!(a > 2 || nullFirst) || untyped || sameKind || (!text && witness.isEmpty()))
                return r;
            if (text)
                return SqlTokens{word("ORA_TEXT"), symbol("(")} + r + SqlTokens{symbol(")")};
            return SqlTokens{word("ORA_DECODE_RESULT"), symbol("(")} + r
                + SqlTokens{symbol(",")} + witness + SqlTokens{symbol(")")};
        };
        SqlTokens out{symbol("("), word("CASE"), word("ORA_DECODE_INDEX"), symbol("(")};
        out += arguments.first();
        // Takes the searched values at the odd places 1, 3 and so on. The bound a + 1 < argc keeps
        // a default, which has no result after it, out of the list.
        for (qsizetype a = 1; a + 1 < argc; a += 2)
            out += SqlTokens{symbol(",")} + arguments.at(a);
        out.append(symbol(")"));
        for (qsizetype a = 1; a + 1 < argc; a += 2) {
            // The number is the place of the value in the ORA_DECODE_INDEX call above: a = 1 gives
            // 1 and a = 3 gives 2. Both loops must step alike, or a match would choose another
            // pair's result.
            out += SqlTokens{word("WHEN"), {SqlToken::Number, QString::number((a + 1) / 2)},
                             word("THEN")};
            out += result(a + 1);
        }
        if (argc % 2 == 0)
            out += SqlTokens{word("ELSE")} + result(argc - 1);
        out += SqlTokens{word("END"), symbol(")")};
        t = t.mid(0, call) + out + t.mid(close + 1);
    }
}

// Functions of the engine's own that Oracle lacks: a statement calling one would run here and
// fail on the plant's database.
const QSet<QString> &engineOnlyFunctions()
{
    // Upper case, and compared only when a parenthesis follows, so a column called TOTAL or a
    // literal such as DATE '2024-01-31' is not refused.
    static const QSet<QString> names{
        QStringLiteral("IFNULL"),     QStringLiteral("IIF"),        QStringLiteral("GROUP_CONCAT"),
        QStringLiteral("STRING_AGG"), QStringLiteral("PRINTF"),     QStringLiteral("FORMAT"),
        QStringLiteral("TOTAL"),      QStringLiteral("STRFTIME"),   QStringLiteral("JULIANDAY"),
        QStringLiteral("DATE"),       QStringLiteral("TIME"),       QStringLiteral("DATETIME"),
        QStringLiteral("UNIXEPOCH"),  QStringLiteral("TYPEOF"),     QStringLiteral("RANDOM"),
        QStringLiteral("RANDOMBLOB"), QStringLiteral("GLOB"),       QStringLiteral("LIKELY"),
        QStringLiteral("UNLIKELY"),   QStringLiteral("LIKELIHOOD"), QStringLiteral("ZEROBLOB"),
        QStringLiteral("CHANGES"),    QStringLiteral("TOTAL_CHANGES"),
        QStringLiteral("LAST_INSERT_ROWID"), QStringLiteral("QUOTE"), QStringLiteral("HEX"),
        QStringLiteral("UNHEX"),      QStringLiteral("UNICODE"),    QStringLiteral("SUBSTRING"),
        QStringLiteral("SQLITE_VERSION"), QStringLiteral("SQLITE_SOURCE_ID"),
        QStringLiteral("SQLITE_COMPILEOPTION_USED"), QStringLiteral("SQLITE_COMPILEOPTION_GET"),
        QStringLiteral("SQLITE_OFFSET"), QStringLiteral("LOAD_EXTENSION"), QStringLiteral("JSON"),
        QStringLiteral("JSON_EXTRACT"), QStringLiteral("JSON_ARRAY_LENGTH"),
        QStringLiteral("JSON_TYPE"),  QStringLiteral("JSON_VALID"), QStringLiteral("JSON_QUOTE"),
        QStringLiteral("JSON_GROUP_ARRAY"), QStringLiteral("JSON_GROUP_OBJECT"),
        QStringLiteral("JSON_EACH"),  QStringLiteral("JSON_TREE"),  QStringLiteral("JSON_INSERT"),
        QStringLiteral("JSON_REPLACE"), QStringLiteral("JSON_SET"), QStringLiteral("JSON_REMOVE"),
        QStringLiteral("JSON_PATCH"), QStringLiteral("PI"),         QStringLiteral("LOG10"),
        QStringLiteral("LOG2"),       QStringLiteral("DEGREES"),    QStringLiteral("RADIANS"),
        QStringLiteral("ACOSH"),      QStringLiteral("ASINH"),      QStringLiteral("ATANH"),
        QStringLiteral("CEILING"),    QStringLiteral("POW"),        QStringLiteral("OCTET_LENGTH")};
    return names;
}

// Oracle's data types, the only ones CAST takes.
const QSet<QString> &oracleTypes()
{
    // Only the word right after AS is looked up, which is why DOUBLE stands here without
    // PRECISION. CAST(X AS TEXT) is refused, since TEXT is not in the list.
    static const QSet<QString> names{
        QStringLiteral("NUMBER"),   QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR"),
        QStringLiteral("CHAR"),     QStringLiteral("NCHAR"),    QStringLiteral("NVARCHAR2"),
        QStringLiteral("DATE"),     QStringLiteral("TIMESTAMP"), QStringLiteral("INTEGER"),
        QStringLiteral("INT"),      QStringLiteral("SMALLINT"), QStringLiteral("DECIMAL"),
        QStringLiteral("NUMERIC"),  QStringLiteral("FLOAT"),    QStringLiteral("REAL"),
        QStringLiteral("DOUBLE"),   QStringLiteral("BINARY_FLOAT"), QStringLiteral("BINARY_DOUBLE"),
        QStringLiteral("CLOB"),     QStringLiteral("NCLOB"),    QStringLiteral("BLOB"),
        QStringLiteral("RAW"),      QStringLiteral("LONG"),     QStringLiteral("INTERVAL"),
        QStringLiteral("ROWID")};
    return names;
}

// What may follow IS in a condition.
bool followsIs(const SqlToken &t)
{
    // NOT is accepted here, so rejectEngineOnly has to look at the word after it as well.
    return t.isWord("NULL") || t.isWord("NOT") || t.isWord("NAN") || t.isWord("INFINITE")
        || t.isWord("OF") || t.isWord("A") || t.isWord("EMPTY") || t.isWord("JSON");
}

// Whether the token can end an operand, so that a word after it is an operator or a clause.
bool endsOperand(const SqlToken &t)
{
    // Tells an operator from a column of the same name: in WHERE MATCH = 1 the word follows WHERE
    // and is a name, in NAME MATCH 'x' it follows an operand and is the engine's operator.
    return t.kind == SqlToken::Number || t.kind == SqlToken::String
        || t.kind == SqlToken::Parameter || t.kind == SqlToken::QuotedName || t.isSymbol(")")
        || (t.kind == SqlToken::Word && !t.isWord("SELECT") && !t.isWord("WHERE")
            && !t.isWord("AND") && !t.isWord("OR") && !t.isWord("NOT") && !t.isWord("BY"));
}

// A query that lacks FROM: the index of its SELECT, or -1.
qsizetype selectWithoutFrom(const SqlTokens &t)
{
    for (qsizetype select = 0; select < t.size(); ++select) {
        if (!t.at(select).isWord("SELECT"))
            continue;
        int depth = 0;
        bool from = false;
        // Looks for FROM at the level of this SELECT, up to the parenthesis that closes its
        // subquery, a set operator or a semicolon. SELECT 1 UNION SELECT 2 FROM DUAL therefore
        // fails on the first query, and the FROM in EXTRACT(YEAR FROM D) does not count. MINUS is
        // tested under its own name because renameWords has not run yet.
        for (qsizetype i = select + 1; i < t.size() && !from; ++i) {
            const SqlToken &tok = t.at(i);
            if (tok.isSymbol("("))
                ++depth;
            else if (tok.isSymbol(")") && --depth < 0)
                break;
            else if (depth == 0 && (tok.isWord("UNION") || tok.isWord("INTERSECT")
                                    || tok.isWord("MINUS") || tok.isSymbol(";")))
                break;
            else if (depth == 0 && tok.isWord("FROM"))
                from = true;
        }
        if (!from)
            return select;
    }
    return -1;
}

// What the engine accepts and Oracle refuses: its own functions, types, operators and words,
// MIN and MAX of several values (Oracle's are LEAST and GREATEST), LIMIT, and a query without
// FROM. `procedural`: the arguments of a block's procedure call, where TRUE and FALSE are
// values and no FROM is wanted.
bool rejectEngineOnly(const SqlTokens &t, bool procedural, QString *error)
{
    if (!procedural && selectWithoutFrom(t) >= 0) {
        *error = QStringLiteral("ORA-00923: FROM keyword not found where expected");
        return false;
    }
    for (qsizetype i = 0; i < t.size(); ++i) {
        const SqlToken &tok = t.at(i);
        // A word after a point is a member of something, so T.LIMIT or T.TRUE raises no error.
        if (tok.kind != SqlToken::Word || (i > 0 && t.at(i - 1).isSymbol(".")))
            continue;
        const QString name = tok.text.toUpper();
        const bool called = isOpen(t, i + 1);
        const bool afterOperand = i > 0 && endsOperand(t.at(i - 1));
        if (called && engineOnlyFunctions().contains(name)) {
            *error = QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(name);
            return false;
        }
        if (called && name == QLatin1String("CHAR")) {
            *error = QStringLiteral("ORA-00936: missing expression (CHAR)");
            return false;
        }
        if (!called && !procedural && (name == QLatin1String("TRUE") || name == QLatin1String("FALSE"))) {
            *error = QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(name);
            return false;
        }
        if (!called && afterOperand
            && (name == QLatin1String("GLOB") || name == QLatin1String("REGEXP")
                || name == QLatin1String("MATCH"))) {
            *error = QStringLiteral("ORA-00920: invalid relational operator (%1)").arg(name);
            return false;
        }
        // The engine would compare any two values with IS. Here A IS 5 fails at the first word
        // after IS and A IS NOT 5 at the second, while IS NULL and IS NOT NULL pass.
        if (name == QLatin1String("IS") && (i + 1 >= t.size() || !followsIs(t.at(i + 1))
                                            || (t.at(i + 1).isWord("NOT") && i + 2 < t.size()
                                                && !t.at(i + 2).isWord("NULL")
                                                && !followsIs(t.at(i + 2))))) {
            *error = QStringLiteral("ORA-00908: missing NULL keyword");
            return false;
        }
        if (name == QLatin1String("CAST") && called) {
            const qsizetype close = closingOf(t, i + 1);
            int depth = 0;
            // Starts behind the CAST's own parenthesis, so depth 0 is its argument level and an AS
            // inside a nested CAST is left to that CAST's turn. Without a closing parenthesis
            // `close` is -1 and the loop does not run.
            for (qsizetype k = i + 2; k + 1 < close; ++k) {
                if (t.at(k).isSymbol("("))
                    ++depth;
                else if (t.at(k).isSymbol(")"))
                    --depth;
                else if (depth == 0 && t.at(k).isWord("AS")
                         && !oracleTypes().contains(t.at(k + 1).text.toUpper())) {
                    *error = QStringLiteral("ORA-00902: invalid datatype (%1)").arg(t.at(k + 1).text);
                    return false;
                }
            }
        }
        if (isOpen(t, i + 1) && (name == QLatin1String("MIN") || name == QLatin1String("MAX"))) {
            const qsizetype close = closingOf(t, i + 1);
            int depth = 0;
            // Only a comma at the function's own level separates its arguments: MAX(A, B) is
            // refused, MAX(NVL(A, 0)) is not.
            for (qsizetype k = i + 2; k < close; ++k) {
                if (t.at(k).isSymbol("("))
                    ++depth;
                else if (t.at(k).isSymbol(")"))
                    --depth;
                else if (depth == 0 && t.at(k).isSymbol(",")) {
                    *error = QStringLiteral("ORA-00909: invalid number of arguments (%1)").arg(name);
                    return false;
                }
            }
        }
        // LIMIT 10 after an operand is the engine's clause. The exceptions leave room for LIMIT as
        // a name: an alias before a comma, a closing parenthesis or FROM, or a qualifier before a
        // point.
        if (name == QLatin1String("LIMIT") && afterOperand && i + 1 < t.size()
            && !t.at(i + 1).isSymbol(",") && !t.at(i + 1).isSymbol(")")
            && !t.at(i + 1).isWord("FROM") && !t.at(i + 1).isSymbol(".")) {
            *error = QStringLiteral("ORA-00933: SQL command not properly ended (LIMIT)");
            return false;
        }
    }
    return true;
}

// Spaces were dropped earlier, so ( + ) is found as well as (+).
bool rejectOuterJoinMarker(const SqlTokens &t, QString *error)
{
    for (qsizetype i = 0; i + 2 < t.size(); ++i) {
        if (t.at(i).isSymbol("(") && t.at(i + 1).isSymbol("+") && t.at(i + 2).isSymbol(")")) {
            *error = QStringLiteral("the outer-join marker (+) is not supported here: use LEFT JOIN");
            return false;
        }
    }
    return true;
}

// Leaves END as the last token of a block written with END; which translate() tests. A statement
// made of semicolons alone becomes empty, and the callers report that.
void dropTrailingSemicolons(SqlTokens &t)
{
    while (!t.isEmpty() && t.last().isSymbol(";"))
        t.removeLast();
}

// A plain word is returned as typed. For a quoted name the outer quotes go and a doubled quote
// becomes one, so "a""b" gives a"b.
QString unquoteName(const SqlToken &t)
{
    if (t.kind != SqlToken::QuotedName)
        return t.text;
    QString inner = t.text.mid(1, t.text.size() - 2);
    return inner.replace(QLatin1String("\"\""), QLatin1String("\""));
}

} // namespace

// Rewrites `t` in place and sets `error` when it returns false. On failure `t` may be partly
// rewritten, so the callers return without using it.
bool SqlTranslator::translateTokens(SqlTokens &t, QString *error, bool procedural)
{
    *error = QueryCheck::check(t);
    if (!error->isEmpty())
        return false;
    // Runs on the statement as written, ahead of the rewrites, so the names it reports and the
    // words it looks for are Oracle's.
    if (!rejectOuterJoinMarker(t, error) || !rejectEngineOnly(t, procedural, error))
        return false;
    // Must come before renameWords, which leaves a name after a point alone: PKG_KORAX.GET_EMPRESA
    // would otherwise not get the parentheses the engine needs.
    if (!stripQualifiers(t, error))
        return false;
    renameWords(t);
    addMissingFrom(t);
    typeDecodes(t);
    convertDateLiterals(t);
    // Must come before the concatenation. In A || B / C the quotient first becomes ORA_DIVIDE(B,
    // C), which || then takes whole; the other way round A || B would be divided by C.
    if (!exactDivision(t, error))
        return false;
    orderNulls(t);
    if (!rewriteConcatenation(t, error))
        return false;
    // Comes last because it judges the first result by what earlier passes left there: ORA_DIVIDE
    // marks a number, ORA_CONCAT a text, and ORA_DECODE_TEXT a first result of NULL.
    decodesAsCase(t);
    return true;
}

// For a single statement; SET ROLE, the fixed clock and blocks are handled in translate() alone.
// `error` must be empty on entry, because the tokenizer writes to it only when it fails and the
// test below would stop on an old message.
QString SqlTranslator::translateStatement(const QString &oracleSql, QString *error)
{
    SqlTokens t = significant(tokenizeSql(oracleSql, error));
    if (!error->isEmpty())
        return {};
    dropTrailingSemicolons(t);
    if (t.isEmpty()) {
        *error = QStringLiteral("empty statement");
        return {};
    }
    if (!translateTokens(t, error))
        return {};
    return joinSpaced(t);
}

// On failure `error` is set and no steps are returned, so a caller has to look at `error` before
// using the rest.
SqlTranslator::Translation SqlTranslator::translate(const QString &oracleSql)
{
    Translation result;
    SqlTokens t = significant(tokenizeSql(oracleSql, &result.error));
    if (!result.error.isEmpty())
        return result;
    dropTrailingSemicolons(t);
    if (t.isEmpty()) {
        result.error = QStringLiteral("empty statement");
        return result;
    }

    if (t.first().isWord("SET") && t.size() > 1 && t.at(1).isWord("ROLE")) {
        result.kind = Translation::SetRole;
        // SET ROLE R has 3 tokens and SET ROLE R IDENTIFIED BY P has 6; any other length is
        // malformed.
        const bool withPassword = t.size() == 6 && t.at(3).isWord("IDENTIFIED") && t.at(4).isWord("BY")
            && isName(t.at(5));
        if ((t.size() != 3 && !withPassword) || !isName(t.at(2))) {
            result.error = QStringLiteral("malformed SET ROLE statement");
            return result;
        }
        // The role is upper-cased even when it was quoted, while the password below keeps the case
        // in which it was written.
        result.role = unquoteName(t.at(2)).toUpper();
        if (withPassword)
            result.password = unquoteName(t.at(5));
        return result;
    }

    // ALTER SYSTEM SET FIXED_DATE = 'DD/MM/YYYY HH24:MI:SS' | NONE: the clock SYSDATE reads.
    if (t.size() == 6 && t.at(0).isWord("ALTER") && t.at(1).isWord("SYSTEM") && t.at(2).isWord("SET")
        && t.at(3).isWord("FIXED_DATE") && t.at(4).isSymbol("=")) {
        if (t.at(5).isWord("NONE")) {
            result.steps.append({QStringLiteral("DELETE FROM HOSTDB_SETTING WHERE NAME = 'FIXED_DATE'"), {}});
        } else if (t.at(5).kind == SqlToken::String) {
            // The token still has its quotes, with any inner quote doubled, so it can stand in the
            // new statement as a literal. It is converted to a date when the step runs.
            result.steps.append({QStringLiteral("INSERT OR REPLACE INTO HOSTDB_SETTING (NAME, VALUE) "
                                                "VALUES ('FIXED_DATE', ORA_TO_DATE(%1))").arg(t.at(5).text), {}});
        } else {
            result.error = QStringLiteral("FIXED_DATE takes a date text or NONE");
        }
        return result;
    }

    if (t.first().isWord("BEGIN")) {
        result.kind = Translation::Block;
        if (t.size() < 2 || !t.last().isWord("END")) {
            result.error = QStringLiteral("a block must end with END;");
            return result;
        }
        // Takes off BEGIN and END. For a bare BEGIN END nothing is left, and the block succeeds
        // with no steps.
        SqlTokens body = t.mid(1, t.size() - 2);
        int depth = 0;
        qsizetype from = 0;
        // The extra turn at body.size() ends the last piece when no semicolon closes it; when one
        // does, the piece is empty and is skipped.
        for (qsizetype i = 0; i <= body.size(); ++i) {
            const bool end = i == body.size();
            if (!end && body.at(i).isSymbol("("))
                ++depth;
            else if (!end && body.at(i).isSymbol(")"))
                --depth;
            if (!end && !(depth == 0 && body.at(i).isSymbol(";")))
                continue;
            SqlTokens piece = body.mid(from, i - from);
            from = i + 1;
            if (piece.isEmpty())
                continue;
            if (piece.size() == 1 && piece.first().isWord("NULL"))
                continue;
            // Has to come before the name is read, so that KORAX.PKG_KORAX.SET_EMPRESA(1) is
            // recognised as SET_EMPRESA.
            if (!stripQualifiers(piece, &result.error)) {
                // Steps gathered from earlier pieces are dropped, so a block with a fault yields
                // none instead of its first half.
                result.steps.clear();
                return result;
            }
            const QString head = piece.first().text.toUpper();
            // A call is a lone word, or a name whose parenthesis closes on the last token.
            // SET_EMPRESA(1) fits; an INSERT does not, because its second token is no parenthesis.
            const bool call = piece.first().kind == SqlToken::Word
                && (piece.size() == 1 || (isOpen(piece, 1) && closingOf(piece, 1) == piece.size() - 1));
            if (call && !procedureNames().contains(head)) {
                static const QSet<QString> statements{
                    QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK")};
                if (!statements.contains(head)) {
                    result.error = QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(head);
                    result.steps.clear();
                    return result;
                }
            }
            Step step;
            if (call && procedureNames().contains(head)) {
                step.procedure = head;
                // NAME ( ) is 3 tokens and a bare name 1, so more than 3 means there are
                // arguments. Without them step.sql stays empty.
                if (piece.size() > 3) {
                    // The arguments become the list of a SELECT so that they pass through the same
                    // rewrites as a query: SET_EMPRESA(1) gives SELECT 1, and SYSDATE as an
                    // argument becomes ORA_SYSDATE ( ). The flag passed below lifts the demand for
                    // FROM.
                    SqlTokens args{word("SELECT")};
                    args.append(piece.mid(2, piece.size() - 3));
                    if (!translateTokens(args, &result.error, true)) {
                        result.steps.clear();
                        return result;
                    }
                    step.sql = joinSpaced(args);
                }
            } else {
                // Takes the SQL statements of the block, and also COMMIT and ROLLBACK, which look
                // like calls but are no procedures.
                if (!translateTokens(piece, &result.error)) {
                    result.steps.clear();
                    return result;
                }
                step.sql = joinSpaced(piece);
            }
            result.steps.append(step);
        }
        return result;
    }

    if (!translateTokens(t, &result.error))
        return result;
    result.steps.append({joinSpaced(t), {}});
    return result;
}

} // namespace hostdb
