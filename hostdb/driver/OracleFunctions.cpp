/*
 * Gives a SQLite connection functions that behave like Oracle's, so that SQL written for Oracle
 * gets Oracle's results. OracleFunctions::install registers the callbacks and passes the session
 * as their user data; from it they read the date format, decimal separator, user, company and
 * connection at call time. Dates travel as floating-point values that DateValue::isDate tells from
 * plain numbers, so code that prints or truncates a number asks that first. Arguments go through
 * shared converters (numericArgument, oracleText), and a converter that fails has already set the
 * error on the context, so its caller just returns. SUM and AVG keep their running state in a
 * DecimalSum held by SQLite for each group or window.
 */
#include "OracleFunctions.h"

#include "DateValue.h"
#include "DecimalArithmetic.h"
#include "DecimalSum.h"
#include "ErrorText.h"
#include "SessionState.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hostdb {

namespace {

// The pointer is the one install registered. SQLite gets no destructor for it, so the session must
// outlive the functions on its connection.
SessionState *sessionOf(sqlite3_context *ctx)
{
    return static_cast<SessionState *>(sqlite3_user_data(ctx));
}

// Goes by the storage class, so it is true for a date as well and false for a text such as '12'.
// Callers that treat dates differently ask DateValue::isDate next.
bool isNumeric(sqlite3_value *v)
{
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

QString textOf(sqlite3_value *v)
{
    // The text has to be fetched before its length: fetching may convert the value to UTF-8, and
    // sqlite3_value_bytes then counts the converted bytes. A NULL gives an empty string.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(bytes, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    if (text.isEmpty()) { // Oracle has no empty text
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone when this
    // function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *ctx, const QString &message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

// Oracle's implicit conversion of any value to text.
QString oracleText(sqlite3_value *v, const SessionState &s)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        // Dates share the storage class of numbers, so this test has to come first; otherwise a
        // date would be printed as its stored number.
        if (DateValue::isDate(d))
            return OracleFunctions::dateText(d, s.dateFormat);
        return OracleFunctions::numberText(d, s.decimalSeparator);
    }
    default:
        return textOf(v);
    }
}

bool toNumber(const QString &text, QChar decimal, double *out)
{
    QString t = text.trimmed();
    if (decimal != QLatin1Char('.'))
        t.replace(decimal, QLatin1Char('.'));
    bool ok = false;
    *out = t.toDouble(&ok);
    return ok && std::isfinite(*out); // "nan" and "inf" are no numbers to Oracle
}

// Reads a value as a number, taking a text with the session's separator or with a point. On false,
// ORA-01722 is already the call's result and the caller must return without setting another. A
// NULL reads as empty text and fails as well, so callers that accept NULL sort it out beforehand.
bool numericArgument(sqlite3_context *ctx, sqlite3_value *v, const SessionState &s, double *out)
{
    if (isNumeric(v)) {
        *out = sqlite3_value_double(v);
        return true;
    }
    if (toNumber(textOf(v), s.decimalSeparator, out) || toNumber(textOf(v), QLatin1Char('.'), out))
        return true;
    resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
    return false;
}

// Failed means that the error is already set on the context, so the caller must leave it in place.
enum class Match { No, Yes, Failed };

// DECODE's equality. Oracle converts the expression and the search to the type of the first
// search: a number compares as a number (a text that is none fails with ORA-01722), anything
// else as text, a NULL search being text. NULL matches NULL.
Match decodeMatches(sqlite3_context *ctx, sqlite3_value *expr, sqlite3_value *search,
                    sqlite3_value *firstSearch)
{
    const SessionState &s = *sessionOf(ctx);
    const int et = sqlite3_value_type(expr);
    const int st = sqlite3_value_type(search);
    // Must precede the conversions below, since numericArgument raises an error for NULL. With at
    // least one side NULL, the types are equal just when both are.
    if (et == SQLITE_NULL || st == SQLITE_NULL)
        return et == st ? Match::Yes : Match::No;
    // The first search decides for all later ones. '01' matches a search of 1 when the first
    // search is a number, since both read as 1; when the first search is a text, '01' and '1'
    // differ.
    if (isNumeric(firstSearch)) {
        double left = 0;
        double right = 0;
        if (!numericArgument(ctx, expr, s, &left) || !numericArgument(ctx, search, s, &right))
            return Match::Failed;
        return left == right ? Match::Yes : Match::No;
    }
    // Two texts are compared byte by byte without building QStrings. The lengths are compared
    // first, so memcmp stays within both buffers.
    if (et == SQLITE_TEXT && st == SQLITE_TEXT) {
        const int n = sqlite3_value_bytes(expr);
        return n == sqlite3_value_bytes(search)
                && std::memcmp(sqlite3_value_text(expr), sqlite3_value_text(search), size_t(n)) == 0
            ? Match::Yes
            : Match::No;
    }
    return oracleText(expr, s) == oracleText(search, s) ? Match::Yes : Match::No;
}

// Sets the result to `value` in the type of DECODE's first result, as Oracle does: text for a
// text first result, a number for a number; a date, a NULL or an unknown type leaves it as it
// is.
void decodeResultAs(sqlite3_context *ctx, sqlite3_value *value, sqlite3_value *firstResult)
{
    const SessionState &s = *sessionOf(ctx);
    const int type = sqlite3_value_type(firstResult);
    // NULL is handled before the first result's type is looked at: converting it to a number would
    // raise ORA-01722 instead of giving NULL.
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
    } else if (type == SQLITE_TEXT) {
        resultText(ctx, oracleText(value, s));
    } else if (isNumeric(firstResult) && !isNumeric(value)
               && !DateValue::isDate(sqlite3_value_double(firstResult))) {
        // The value is no number here while the first result is a plain one: '12' becomes 12, and
        // 'abc' ends the call with ORA-01722.
        double number = 0;
        if (numericArgument(ctx, value, s, &number))
            sqlite3_result_double(ctx, number);
    } else {
        sqlite3_result_value(ctx, value);
    }
}

// Every DECODE with its arguments becomes a CASE; one left as a call lacks some.
void decodeFunction(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultError(ctx, QStringLiteral("ORA-00938: not enough arguments for function"));
}

// The test of a DECODE turned into a CASE: the position (from 1) of the first search (second
// argument on) that the expression (first argument) matches, compared in the type of the first
// search; 0 when none does.
void decodeIndexFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // The loop index is also the answer, because the expression holds index 0: for (5, 3, 5, 7)
    // the result is 2. The first match ends the loop, so later searches are not converted: (3, 3,
    // 'x') gives 1 although 'x' is no number.
    for (int i = 1; i < argc; ++i) {
        switch (decodeMatches(ctx, argv[0], argv[i], argv[1])) {
        case Match::Failed:
            return;
        case Match::Yes:
            sqlite3_result_int(ctx, i);
            return;
        case Match::No:
            break;
        }
    }
    sqlite3_result_int(ctx, 0);
}

// A result of a DECODE turned into a CASE, in the type of the first result (second argument).
void decodeResultFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    decodeResultAs(ctx, argv[0], argv[1]);
}

// A result of a DECODE turned into a CASE whose results are text.
void textFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultText(ctx, oracleText(argv[0], *sessionOf(ctx)));
}

// The chosen argument is passed on with its own type; the second is not converted to the type of
// the first. Two NULLs give NULL.
void nvlFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? argv[1] : argv[0]);
}

// A NULL argument adds nothing, because oracleText returns an empty string for it: 'a', NULL and
// 1.5 give "a1,5" when the separator is a comma.
void concatFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const SessionState &s = *sessionOf(ctx);
    // Most joined texts are short: they are put together without a trip to the heap.
    QVarLengthArray<char, 256> out;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_TEXT) {
            out.append(reinterpret_cast<const char *>(sqlite3_value_text(argv[i])),
                       sqlite3_value_bytes(argv[i]));
        } else {
            const QByteArray text = oracleText(argv[i], s).toUtf8();
            out.append(text.constData(), text.size());
        }
    }
    // The result bypasses resultText, so the rule that an empty text is NULL is applied here
    // again.
    if (out.isEmpty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// Serves dates and numbers alike. The type of the converted first argument decides how the second
// is read: as a unit name for a date, as a count of decimals for a number.
void truncFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const SessionState &s = *sessionOf(ctx);
    double value = 0;
    if (!numericArgument(ctx, argv[0], s, &value))
        return;
    if (DateValue::isDate(value)) {
        const QString unit = argc > 1 ? textOf(argv[1]).toUpper() : QStringLiteral("DD");
        if (unit == QLatin1String("DD") || unit == QLatin1String("DDD") || unit == QLatin1String("J")) {
            // Floor rather than trunc, so that a day count below zero also goes back to the start
            // of its day: -0.25 becomes -1, not 0.
            sqlite3_result_double(ctx, DateValue::fromDays(std::floor(DateValue::days(value))));
        } else if (unit == QLatin1String("MM") || unit == QLatin1String("MONTH")) {
            const QDate d = DateValue::toDateTime(value).date();
            sqlite3_result_double(ctx, DateValue::fromDate(QDate(d.year(), d.month(), 1)));
        } else if (unit == QLatin1String("YYYY") || unit == QLatin1String("YEAR")) {
            sqlite3_result_double(ctx, DateValue::fromDate(QDate(DateValue::toDateTime(value).date().year(), 1, 1)));
        } else {
            resultError(ctx, QStringLiteral("ORA-01898: too many precision specifiers"));
        }
        return;
    }
    // Without a second argument the number is cut to a whole one. A negative count cuts left of
    // the point: 1234 with -2 gives scale 0.01, 12.34 is cut to 12, and 12 / 0.01 is 1200.
    double digits = 0;
    if (argc > 1 && !numericArgument(ctx, argv[1], s, &digits))
        return;
    const double scale = std::pow(10.0, std::trunc(digits));
    // Nudge by a relative epsilon so 1.15 * 100 truncates to 115 as Oracle's decimals would.
    const double scaled = value * scale;
    // copysign moves the value away from zero on both sides, so -1.15 with two digits stays -1.15.
    // The nudge grows with the number, and a value less than about 1e-12 of its size short of the
    // next whole step counts as having reached it.
    const double nudged = scaled + std::copysign(std::fabs(scaled) * 1e-12, scaled);
    sqlite3_result_double(ctx, std::trunc(nudged) / scale);
}

// Prints a number by a mask, which the callers pass in upper case. The integer part of the mask is
// filled from right to left, the fraction is appended and one leading column is kept for the sign.
// With a comma as separator, 1234.5 under "9G999D00" is rounded to "1234.50", the integer part
// becomes "1.234", and the result is " 1.234,50"; for -1234.5 it is "-1.234,50".
QString numberMaskText(double value, QString mask, const SessionState &s)
{
    bool fillMode = false;
    if (mask.startsWith(QLatin1String("FM"))) {
        fillMode = true;
        mask.remove(0, 2);
    }
    // The group character is the counterpart of the decimal separator, so that the two cannot be
    // confused: '.' beside ',', and ',' beside anything else.
    const QChar group = s.decimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    qsizetype point = -1;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask.at(i) == QLatin1Char('.') || mask.at(i) == QLatin1Char('D')) {
            point = i;
            break;
        }
    }
    const QString intMask = point < 0 ? mask : mask.left(point);
    const QString fracMask = point < 0 ? QString() : mask.mid(point + 1);
    int decimals = 0;
    for (QChar c : fracMask) {
        if (c == QLatin1Char('9') || c == QLatin1Char('0'))
            ++decimals;
    }
    // Rounded as the decimal the number stands for, halves away from zero, as NUMBER rounds.
    const QString fixed = QString::fromStdString(DecimalArithmetic::fixed(value, decimals));
    QString intDigits = fixed.section(QLatin1Char('.'), 0, 0);
    const QString fracDigits = fixed.section(QLatin1Char('.'), 1, 1);
    // A zero before the point is dropped, so 0.5 under "9D99" shows a blank there. A '0' in the
    // mask brings it back below, as "0,50" for "0D00" with a comma separator.
    if (intDigits == QLatin1String("0") && point >= 0)
        intDigits.clear();
    int positions = 0;
    for (QChar c : intMask) {
        if (c == QLatin1Char('9') || c == QLatin1Char('0'))
            ++positions;
    }
    // A number with more integer digits than the mask has places is not cut: the field is filled
    // with '#', one more than the mask for the sign column. 1234 under "999" gives "####".
    if (intDigits.size() > positions)
        return QString(mask.size() + 1, QLatin1Char('#'));
    // From the leftmost '0' of the mask on, places without a digit show a zero; left of it they
    // stay blank. So 7 under "9099" fills as " 007".
    const qsizetype firstZero = intMask.indexOf(QLatin1Char('0'));
    QString out;
    qsizetype next = intDigits.size() - 1;
    bool printed = false; // a digit stands at or right of this position
    QString body;
    // Going from the right keeps the units digit at the last place. Once the digits are used up,
    // next is -1 and the mask alone decides what is printed.
    for (qsizetype i = intMask.size() - 1; i >= 0; --i) {
        const QChar c = intMask.at(i);
        if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
            if (next >= 0) {
                body.prepend(intDigits.at(next--));
                printed = true;
            } else if (firstZero >= 0 && i >= firstZero) {
                body.prepend(QLatin1Char('0'));
            } else {
                body.prepend(QLatin1Char(' '));
            }
        } else if (c == QLatin1Char(',') || c == QLatin1Char('G')) {
            // A group separator appears only if a digit, of the number or a filled zero, will
            // stand to its left. 12 under "9G999" therefore gets a blank in its place, which keeps
            // the width.
            const bool digitLeft = next >= 0 || (firstZero >= 0 && i > firstZero);
            body.prepend(digitLeft && printed ? (c == QLatin1Char('G') ? group : QLatin1Char(','))
                                              : QLatin1Char(' '));
        } else {
            // Other mask characters are copied as they stand and use up no digit.
            body.prepend(c);
        }
    }
    if (point >= 0) {
        body += mask.at(point) == QLatin1Char('D') ? s.decimalSeparator : QLatin1Char('.');
        body += fracDigits;
    }
    // The sign takes the position just left of the first printed character.
    qsizetype firstChar = 0;
    while (firstChar < body.size() && body.at(firstChar) == QLatin1Char(' '))
        ++firstChar;
    // The rounded text is tested as well as the value, so that a number rounded to zero gets no
    // minus: -0.001 under "9D99" shows only zeros.
    const bool negative = value < 0 && fixed.contains(QRegularExpression(QStringLiteral("[1-9]")));
    // Prefixing one blank shifts the body by one, so firstChar, counted in body, is in out the
    // position just before the first printed character.
    out = QLatin1Char(' ') + body;
    if (negative)
        out[firstChar] = QLatin1Char('-');
    if (fillMode)
        out = out.trimmed();
    return out;
}

// Texts already made for one mask, by value. The mask itself is not stored, because SQLite ties
// this object to the mask argument and drops it when that is no longer the same constant. The
// separator is kept since the texts depend on it; its initial null character makes the first call
// set it.
struct MaskTexts {
    QChar separator;
    QHash<double, QByteArray> texts;
};

void toCharFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const SessionState &s = *sessionOf(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A text without a mask comes back unchanged. With a mask it is read as a number first, so one
    // that is none fails with ORA-01722.
    if (!isNumeric(argv[0])) {
        if (argc == 1) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        double n = 0;
        if (!numericArgument(ctx, argv[0], s, &n))
            return;
        resultText(ctx, numberMaskText(n, textOf(argv[1]).toUpper(), s));
        return;
    }
    const double value = sqlite3_value_double(argv[0]);
    if (DateValue::isDate(value)) {
        resultText(ctx, OracleFunctions::dateText(value, argc > 1 ? textOf(argv[1]) : s.dateFormat));
        return;
    }
    if (argc == 1) {
        resultText(ctx, OracleFunctions::numberText(value, s.decimalSeparator));
        return;
    }
    // A statement's mask is the same on every row, and its rows repeat a few codes many times:
    // the texts made for the mask are kept beside it while the statement runs.
    auto *made = static_cast<MaskTexts *>(sqlite3_get_auxdata(ctx, 1));
    if (!made) {
        // SQLite owns the object from here on and may delete it at once if it cannot keep it. That
        // is why the pointer is fetched again below instead of being kept from new.
        sqlite3_set_auxdata(ctx, 1, new MaskTexts, [](void *p) { delete static_cast<MaskTexts *>(p); });
        made = static_cast<MaskTexts *>(sqlite3_get_auxdata(ctx, 1));
    }
    if (!made) { // the mask is not a constant: nothing to keep
        resultText(ctx, numberMaskText(value, textOf(argv[1]).toUpper(), s));
        return;
    }
    // The texts are dropped when the session's separator has changed, or when a column with many
    // different values has filled the hash, which bounds its memory. The check comes before the
    // insertion, so the hash can reach 1025 entries.
    if (made->separator != s.decimalSeparator || made->texts.size() > 1024) {
        made->separator = s.decimalSeparator;
        made->texts.clear();
    }
    auto found = made->texts.constFind(value);
    if (found == made->texts.cend())
        found = made->texts.insert(value, numberMaskText(value, textOf(argv[1]).toUpper(), s).toUtf8());
    if (found->isEmpty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, found->constData(), int(found->size()), SQLITE_TRANSIENT);
}

void toDateFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const SessionState &s = *sessionOf(ctx);
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Dates are stored as numbers, so TO_DATE of a date gives it back unchanged, without looking
    // at a format.
    if (type != SQLITE_TEXT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const QString text = textOf(argv[0]).trimmed();
    QString format = argc > 1 ? textOf(argv[1]) : s.dateFormat;
    double value = 0;
    bool ok = OracleFunctions::parseDate(text, format, &value);
    // Without a format the session also takes a time after the date, as the list table's texts carry.
    if (!ok && argc == 1)
        ok = OracleFunctions::parseDate(text, format + QLatin1String(" HH24:MI:SS"), &value);
    if (!ok) {
        resultError(ctx, QStringLiteral("ORA-01861: literal does not match format string"));
        return;
    }
    sqlite3_result_double(ctx, value);
}

void toNumberFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type != SQLITE_TEXT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    double value = 0;
    if (numericArgument(ctx, argv[0], *sessionOf(ctx), &value))
        sqlite3_result_double(ctx, value);
}

void substrFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const SessionState &s = *sessionOf(ctx);
    // Any NULL argument makes the result NULL. This has to be settled before the conversions,
    // which would raise ORA-01722 for it.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    const QString text = oracleText(argv[0], s);
    double start = 0, length = 0;
    if (!numericArgument(ctx, argv[1], s, &start))
        return;
    // Beyond either end of the text every position reads alike: clamp before converting.
    const double size = double(text.size());
    // The clamp also keeps the conversion defined, since a double too large for qsizetype has no
    // defined result. One step beyond each end is enough to be out of range: for 'ABCDE' the
    // limits are -6 and 6.
    qsizetype from = qsizetype(std::trunc(std::clamp(start, -size - 1, size + 1)));
    if (from == 0)
        from = 1;
    // A negative start counts from the end: -2 in 'ABCDE' becomes 5 - 2 + 1 = 4 and yields 'DE'.
    // -6 becomes 0 and is caught as out of range below.
    if (from < 0)
        from = text.size() + from + 1;
    if (from < 1 || from > text.size()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (argc > 2) {
        if (!numericArgument(ctx, argv[2], s, &length))
            return;
        // Lengths below 1 give NULL, fractions such as 0.5 included. Longer ones are capped at the
        // size of the text before they are converted, and mid stops at its end.
        if (length < 1) {
            sqlite3_result_null(ctx);
            return;
        }
        resultText(ctx, text.mid(from - 1, qsizetype(std::trunc(std::min(length, size)))));
    } else {
        resultText(ctx, text.mid(from - 1));
    }
}

// The case change is a template argument because SQLite takes a plain function pointer: each
// instance is a callback of its own. The const & qualifier picks one of QString's overloads. Going
// through QString also changes letters outside ASCII, which SQLite's built-in UPPER and LOWER
// leave alone.
template <QString (QString::*Change)() const &>
void caseFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, (oracleText(argv[0], *sessionOf(ctx)).*Change)());
}

enum class Side { Both, Left, Right };

template <Side side>
void trimFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The second argument is a set of characters, not a prefix: LTRIM('xxyA', 'xy') gives 'A'.
    // Without it only blanks are removed, not tabs. An empty or NULL set removes nothing.
    const QString set = argc > 1 ? textOf(argv[1]) : QStringLiteral(" ");
    const QString text = oracleText(argv[0], *sessionOf(ctx));
    // The two bounds move towards each other and stop when they meet, so a text made up of set
    // characters ends empty and resultText turns it into NULL.
    qsizetype from = 0, to = text.size();
    if (side != Side::Right) {
        while (from < to && set.contains(text.at(from)))
            ++from;
    }
    if (side != Side::Left) {
        while (to > from && set.contains(text.at(to - 1)))
            --to;
    }
    resultText(ctx, text.mid(from, to - from));
}

void modFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const SessionState &s = *sessionOf(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    double a = 0, b = 0;
    if (!numericArgument(ctx, argv[0], s, &a) || !numericArgument(ctx, argv[1], s, &b))
        return;
    // A zero divisor returns the dividend instead of an error. Truncating the quotient gives the
    // result the sign of the dividend: for -7 and 3 it is -7 - 3 * -2 = -1.
    sqlite3_result_double(ctx, b == 0 ? a : a - b * std::trunc(a / b));
}

// a / b in Oracle's NUMBER: the exact quotient of the decimals, NULL when either is NULL,
// ORA-01476 for a number over zero.
void divideFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULL is tested before zero, so NULL divided by 0 is NULL and not ORA-01476.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const SessionState &s = *sessionOf(ctx);
    double dividend = 0;
    double divisor = 0;
    if (!numericArgument(ctx, argv[0], s, &dividend) || !numericArgument(ctx, argv[1], s, &divisor))
        return;
    if (divisor == 0)
        resultError(ctx, QStringLiteral("ORA-01476: divisor is equal to zero"));
    else
        sqlite3_result_double(ctx, DecimalArithmetic::quotient(dividend, divisor));
}

// SUM and AVG over the decimals the numbers stand for, as aggregates and over windows.
void sumChange(sqlite3_context *ctx, sqlite3_value *v, bool add)
{
    const int type = sqlite3_value_type(v);
    // Leaving before the state is requested means that a group of NULLs alone has none, which
    // sumValue and averageValue turn into NULL.
    if (type == SQLITE_NULL)
        return;
    // SQLite allocates this memory zeroed on the first call of a group, returns the same block
    // afterwards and frees it itself. No constructor or destructor runs, so a DecimalSum of all
    // zero bytes has to be a valid empty sum, and it must not own anything that needs releasing.
    auto *sum = static_cast<DecimalSum *>(sqlite3_aggregate_context(ctx, sizeof(DecimalSum)));
    if (!sum) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // Integers go in as qint64, because a double cannot hold each whole number above 2^53.
    if (type == SQLITE_INTEGER) {
        add ? sum->add(qint64(sqlite3_value_int64(v))) : sum->remove(qint64(sqlite3_value_int64(v)));
        return;
    }
    double number = 0;
    if (numericArgument(ctx, v, *sessionOf(ctx), &number))
        add ? sum->add(number) : sum->remove(number);
}

void sumStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sumChange(ctx, argv[0], true);
}

// Called for a row that leaves a moving window. It converts the value just as sumStep did, so what
// is taken out is what was put in: with 1, 2, 3 in the window and 4 arriving, 4 is added and 1
// removed, giving 9.
void sumInverse(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sumChange(ctx, argv[0], false);
}

// Registered both as the final and as the current-value callback, so within a window it can run
// after each row and must leave the sum as it is.
void sumValue(sqlite3_context *ctx)
{
    // A size of 0 asks for the existing state without allocating one; the pointer is null when no
    // value was added. A count of 0 arises when the rows of a window have all been removed again.
    const auto *sum = static_cast<DecimalSum *>(sqlite3_aggregate_context(ctx, 0));
    qint64 whole = 0;
    if (!sum || sum->count() == 0)
        sqlite3_result_null(ctx);
    else if (sum->allIntegers() && sum->integerValue(&whole))
        sqlite3_result_int64(ctx, whole);
    else
        sqlite3_result_double(ctx, sum->value());
}

// NULLs were not counted, so the average of 1, NULL and 2 is 3 / 2 = 1.5.
void averageValue(sqlite3_context *ctx)
{
    const auto *sum = static_cast<DecimalSum *>(sqlite3_aggregate_context(ctx, 0));
    if (!sum || sum->count() == 0)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_double(ctx, DecimalArithmetic::quotient(sum->value(), double(sum->count())));
}

// GREATEST and LEAST: NULL when any value is; compared in the type of the first value, as
// numbers when it is one (a text that is none fails), else as texts.
template <bool greatest>
void extremeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc == 0) {
        resultError(ctx, QStringLiteral("ORA-00938: not enough arguments for function"));
        return;
    }
    // All arguments are checked for NULL before any is converted, so a NULL further on wins over a
    // text that would fail as a number.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    const SessionState &s = *sessionOf(ctx);
    // The first argument decides: GREATEST(2, '10') compares numbers and gives 10, while
    // GREATEST('2', 10) compares texts and gives '2'. Dates take this branch too and are compared
    // by their stored numbers.
    if (isNumeric(argv[0])) {
        double best = 0;
        for (int i = 0; i < argc; ++i) {
            double value = 0;
            if (!numericArgument(ctx, argv[i], s, &value))
                return;
            if (i == 0 || (greatest ? value > best : value < best))
                best = value;
        }
        sqlite3_result_double(ctx, best);
        return;
    }
    QString best;
    for (int i = 0; i < argc; ++i) {
        const QString value = oracleText(argv[i], s);
        // QString compares by character code, not by the rules of a language, so 'a' is greater
        // than 'B'.
        if (i == 0 || (greatest ? value > best : value < best))
            best = value;
    }
    resultText(ctx, best);
}

void sysdateFunction(sqlite3_context *ctx, int, sqlite3_value **)
{
    // A clock fixed by ALTER SYSTEM SET FIXED_DATE stands still, as Oracle's does.
    sqlite3 *db = sessionOf(ctx)->db;
    sqlite3_stmt *stmt = nullptr;
    // A missing table or row is not an error here: the function falls through to the system clock.
    if (sqlite3_prepare_v2(db, "SELECT VALUE FROM HOSTDB_SETTING WHERE NAME = 'FIXED_DATE'", -1,
                           &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW) {
        // The value is read before the statement is finalized, which would invalidate it. It is
        // returned as it is, so the setting must hold the date in its stored number form.
        const double fixed = sqlite3_column_double(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_result_double(ctx, fixed);
        return;
    }
    // Reached with a null pointer when the preparation failed, which sqlite3_finalize accepts.
    sqlite3_finalize(stmt);
    QDateTime now = QDateTime::currentDateTime();
    // Cuts the milliseconds off, since an Oracle DATE is exact to the second.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    sqlite3_result_double(ctx, DateValue::fromDateTime(now));
}

void userFunction(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, sessionOf(ctx)->user);
}

void getCompanyFunction(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QVariant &company = sessionOf(ctx)->company;
    if (company.isNull())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_double(ctx, company.toDouble());
}

// Runs a query of its own on the session's connection while the calling statement is still active.
// A matching row gives 1, no row 0. A NULL code gives 0, because = is not true for NULL.
void companyPermissionFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3 *db = sessionOf(ctx)->db;
    sqlite3_stmt *stmt = nullptr;
    const char *sql = "SELECT 1 FROM EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = ?1";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        resultError(ctx, ErrorText::fromConnection(db));
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_bind_value(stmt, 1, argv[0]);
    const int rc = sqlite3_step(stmt);
    // Finalized on all outcomes before the result is judged. The error of a failed step stays on
    // the connection, so its text can still be read afterwards.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        resultError(ctx, ErrorText::fromConnection(db));
        return;
    }
    sqlite3_result_double(ctx, rc == SQLITE_ROW ? 1 : 0);
}

void errorMessageFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, ErrorText::forUser(textOf(argv[0])));
}

// One registration. SQLite selects by name and number of arguments, so a name may appear once for
// each count; -1 accepts any number and leaves the check to the callback. The deterministic flag
// lets SQLite reuse a result for equal arguments within a statement, so it must be false where the
// answer can change meanwhile.
struct FunctionEntry {
    const char *name;
    int arguments;
    void (*call)(sqlite3_context *, int, sqlite3_value **);
    bool deterministic;
};

} // namespace

QString OracleFunctions::numberText(double value, QChar decimalSeparator)
{
    // Whole numbers are printed without an exponent or a decimal point. The limit keeps the cast
    // well within the range of qint64.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 prints as .3 and not as
    // .30000000000000004.
    QString text = QString::number(value, 'g', 15);
    // A text with an exponent keeps its form; just its point is replaced.
    if (text.contains(QLatin1Char('e')))
        return text.replace(QLatin1Char('.'), decimalSeparator);
    // The zero before the point is dropped as in Oracle: 0.5 becomes ".5" and -0.5 becomes "-.5",
    // where the zero stands after the sign.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text.replace(QLatin1Char('.'), decimalSeparator);
}

namespace {

// Date format elements, longest first so that HH24 wins over HH.
const char *const dateElements[] = {"YYYY", "HH24", "HH12", "YY", "MM", "DD", "HH", "MI", "SS"};

} // namespace

// Walks the format once, replacing the elements it knows and copying the rest: 4 March 2024,
// 07:05, under "DD/MM/YYYY HH24:MI" gives "04/03/2024 07:05". Elements are looked up in the
// upper-case copy, while literal characters come from the format itself and keep their case.
QString OracleFunctions::dateText(double value, const QString &format)
{
    const QDateTime dt = DateValue::toDateTime(value);
    const QDate d = dt.date();
    const QTime t = dt.time();
    const int year = std::abs(d.year()); // a year before Christ is printed without its sign
    QString out;
    const QString upper = format.toUpper();
    for (qsizetype i = 0; i < format.size();) {
        // Quoted text is copied without its quotes and not searched for elements. A quote that is
        // not closed runs to the end of the format.
        if (format.at(i) == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(QLatin1Char('"'), i + 1);
            out += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        bool matched = false;
        // The first element that fits wins, so the order of dateElements matters. In the 12-hour
        // forms, hours 0 and 12 both print as 12, and 13 as 01.
        for (const char *element : dateElements) {
            const QLatin1String e(element);
            if (!upper.mid(i).startsWith(e))
                continue;
            matched = true;
            i += e.size();
            auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
            if (e == QLatin1String("YYYY"))
                out += QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
            else if (e == QLatin1String("YY"))
                out += two(year % 100);
            else if (e == QLatin1String("MM"))
                out += two(d.month());
            else if (e == QLatin1String("DD"))
                out += two(d.day());
            else if (e == QLatin1String("HH24"))
                out += two(t.hour());
            else if (e == QLatin1String("HH") || e == QLatin1String("HH12"))
                out += two(t.hour() % 12 == 0 ? 12 : t.hour() % 12);
            else if (e == QLatin1String("MI"))
                out += two(t.minute());
            else
                out += two(t.second());
            break;
        }
        if (!matched)
            out += format.at(i++);
    }
    return out;
}

// Moves through format and text together: i stands in the format, p in the text. *value is written
// only on success, so a caller can try another format after a failure.
bool OracleFunctions::parseDate(const QString &text, const QString &format, double *value)
{
    const QString upper = format.toUpper();
    // Parts that the format does not name keep these values: "MM/YYYY" gives midnight on the first
    // of the month.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    qsizetype p = 0;
    // Takes at least one digit and at most maxDigits. So 4/3/2024 is accepted under DD/MM/YYYY,
    // and 20240304 is split properly under YYYYMMDD.
    auto number = [&](int maxDigits, int *out) {
        qsizetype start = p;
        while (p < text.size() && p - start < maxDigits && text.at(p).isDigit())
            ++p;
        if (p == start)
            return false;
        *out = text.mid(start, p - start).toInt();
        return true;
    };
    for (qsizetype i = 0; i < upper.size();) {
        bool matched = false;
        for (const char *element : dateElements) {
            const QLatin1String e(element);
            if (!upper.mid(i).startsWith(e))
                continue;
            matched = true;
            i += e.size();
            bool ok = true;
            if (e == QLatin1String("YYYY"))
                ok = number(4, &year);
            else if (e == QLatin1String("YY")) {
                ok = number(2, &year);
                // Two-digit years belong to this century: 24 is 2024 and 99 is 2099.
                year += 2000;
            } else if (e == QLatin1String("MM"))
                ok = number(2, &month);
            else if (e == QLatin1String("DD"))
                ok = number(2, &day);
            else if (e.startsWith(QLatin1String("HH")))
                ok = number(2, &hour);
            else if (e == QLatin1String("MI"))
                ok = number(2, &minute);
            else
                ok = number(2, &second);
            if (!ok)
                return false;
            break;
        }
        if (!matched) {
            // Any other character of the format must appear in the text just as it is, upper and
            // lower case being different.
            if (p >= text.size() || text.at(p) != format.at(i))
                return false;
            ++p;
            ++i;
        }
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // Text left over is a failure, which is why a time after the date needs a format of its own in
    // toDateFunction. Impossible dates such as 31/02/2024 and times such as 24:00 are refused
    // here, since the digits alone were checked above.
    if (p != text.size() || !date.isValid() || !time.isValid())
        return false;
    *value = DateValue::fromDateTime(QDateTime(date, time));
    return true;
}

// Registers the functions on one connection, replacing SQLite's own where name and argument count
// agree, such as SUM and UPPER. It stops at the first failure with the message in *error;
// functions registered up to then stay in place.
bool OracleFunctions::install(sqlite3 *db, SessionState *session, QString *error)
{
    static const FunctionEntry functions[] = {
        {"DECODE", -1, decodeFunction, true},
        {"ORA_DECODE_INDEX", -1, decodeIndexFunction, true},
        {"ORA_DECODE_RESULT", 2, decodeResultFunction, true},
        {"ORA_TEXT", 1, textFunction, true},
        {"NVL", 2, nvlFunction, true},
        {"GREATEST", -1, extremeFunction<true>, true},
        {"LEAST", -1, extremeFunction<false>, true},
        {"ORA_CONCAT", -1, concatFunction, true},
        {"TRUNC", 1, truncFunction, true},
        {"TRUNC", 2, truncFunction, true},
        {"TO_CHAR", 1, toCharFunction, true},
        {"TO_CHAR", 2, toCharFunction, true},
        {"TO_DATE", 1, toDateFunction, true},
        {"TO_DATE", 2, toDateFunction, true},
        {"ORA_TO_DATE", 1, toDateFunction, true},
        {"TO_NUMBER", 1, toNumberFunction, true},
        {"SUBSTR", 2, substrFunction, true},
        {"SUBSTR", 3, substrFunction, true},
        {"UPPER", 1, caseFunction<&QString::toUpper>, true},
        {"LOWER", 1, caseFunction<&QString::toLower>, true},
        {"TRIM", 1, trimFunction<Side::Both>, true},
        {"LTRIM", 1, trimFunction<Side::Left>, true},
        {"LTRIM", 2, trimFunction<Side::Left>, true},
        {"RTRIM", 1, trimFunction<Side::Right>, true},
        {"RTRIM", 2, trimFunction<Side::Right>, true},
        {"MOD", 2, modFunction, true},
        {"ORA_DIVIDE", 2, divideFunction, true},
        // Constant within a statement, as Oracle's SYSDATE is.
        {"ORA_SYSDATE", 0, sysdateFunction, true},
        {"ORA_USER", 0, userFunction, true},
        {"GET_EMPRESA", 0, getCompanyFunction, false},
        {"PERMISSAO_EMPRESA", 1, companyPermissionFunction, false},
        {"MENSAGEM_ERRO", 1, errorMessageFunction, true},
    };
    using Final = void (*)(sqlite3_context *);
    // SUM and AVG share the code that adds and removes values and differ only in how they read the
    // sum. The same callback is passed for the final and the current value, which makes them
    // usable as aggregates and over windows.
    for (const auto &[name, value] : {std::pair<const char *, Final>{"SUM", sumValue},
                                      std::pair<const char *, Final>{"AVG", averageValue}}) {
        if (sqlite3_create_window_function(db, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, session,
                                           sumStep, value, value, sumInverse, nullptr)
            != SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
    }
    for (const FunctionEntry &f : functions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(db, f.name, f.arguments, flags, session, f.call, nullptr,
                                       nullptr, nullptr)
            != SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
    }
    return true;
}

} // namespace hostdb
