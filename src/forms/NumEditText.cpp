/*
 * Turns numbers into locale text and back, and decides what typing and pasting may do to that
 * text. `fixed` and `display` share `formatted` and differ only in the group separator; `parse` is
 * lenient and skips what it doesn't know, so `paste` checks the form itself before relying on it.
 * Typing and pasting work on an Edit passed by the caller, and the object's own members don't
 * change after construction.
 */
#include "NumEditText.h"

#include "DecimalNumber.h"

#include <QRegularExpression>

#include <charconv>
#include <string>

namespace {

constexpr int significantDigits = 20;

// Splits the scaled digits by position: "1234567" with 2 decimals gives 12345 and 67, shown as
// 12.345,67 when the separators are a dot and a comma. There must be at least `decimals` digits,
// as the unsigned subtraction would wrap. The minus sign is dropped when all digits are zero, so a
// small negative rounded away doesn't read as -0,00.
QString formatted(const DecimalNumber &number, int decimals, QChar decimal, QChar group)
{
    const std::string digits = number.scaledDigits(decimals);
    const std::size_t integerDigits = digits.size() - std::size_t(decimals);
    const QString integer = QString::fromLatin1(digits.substr(0, integerDigits));
    QString out;
    for (qsizetype i = 0; i < integer.size(); ++i) {
        if (!group.isNull() && i > 0 && (integer.size() - i) % 3 == 0)
            out += group;
        out += integer.at(i);
    }
    if (decimals > 0)
        out += decimal + QString::fromLatin1(digits.substr(integerDigits));
    if (number.isNegative() && digits.find_first_not_of('0') != std::string::npos)
        out.prepend(QLatin1Char('-'));
    return out;
}

bool isAllowed(QChar key, QChar decimal)
{
    return (key >= u'0' && key <= u'9') || key == u'-' || key == decimal || key == u'\b'
        || key == QChar(3) || key == QChar(22) || key == QChar(24);
}

} // namespace

NumEditText::NumEditText(const QLocale &locale, const QString &componentName)
    : m_decimal(locale.decimalPoint().at(0))
    , m_group(locale.groupSeparator().isEmpty() ? QChar() : locale.groupSeparator().at(0))
    , m_componentName(componentName)
{
}

QString NumEditText::fixed(long double value, int decimals) const
{
    return formatted(DecimalNumber::fromLongDouble(value, significantDigits), decimals, m_decimal, QChar());
}

QString NumEditText::display(long double value, int decimals) const
{
    return formatted(DecimalNumber::fromLongDouble(value, significantDigits), decimals, m_decimal, m_group);
}

// The leading "0" makes text without digits read as 0. With a decimal comma, "1.234,56" becomes
// "01234.56" and "1,2,3" becomes "01.23". from_chars expects a dot whatever the locale, and a
// number out of range leaves `value` at 0.
long double NumEditText::parse(const QString &text) const
{
    if (!m_componentName.isEmpty() && text == m_componentName)
        return 0;
    std::string accumulator = "0";
    bool separator = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            accumulator += char(c.unicode());
        } else if (c == m_decimal && !separator) {
            accumulator += '.';
            separator = true;
        }
    }
    long double value = 0;
    std::from_chars(accumulator.data(), accumulator.data() + accumulator.size(), value);
    return accumulator != "0" && text.startsWith(QLatin1Char('-')) ? -value : value;
}

bool NumEditText::paste(Edit &edit, const QString &pasted, int decimals) const
{
    const QString inserted = pasted.trimmed();
    QString text = edit.text;
    text.replace(edit.selStart, edit.selLength, inserted);
    // Digits, grouped by threes or not, and decimals, as the locale writes them.
    const QString grouped = m_group.isNull()
        ? QString()
        : QStringLiteral("|[1-9][0-9]{0,2}(?:%1[0-9]{3})+")
              .arg(QRegularExpression::escape(m_group));
    const QRegularExpression number(QStringLiteral("^-?(?:[0-9]+%1)?(?:%2[0-9]*)?$")
                                        .arg(grouped, QRegularExpression::escape(m_decimal)));
    // The pattern also lets through a lone minus or separator, hence the separate test for a
    // digit.
    if (inserted.isEmpty() || !number.match(text).hasMatch()
        || !text.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return false;
    // Compares the written digits with what survives the trip through long double. Extra decimals
    // pass, since both sides are rounded alike, and the edit then keeps the text as pasted, not
    // the rounded form.
    const QString asWritten = formatted(DecimalNumber::fromText(text, m_decimal), decimals, m_decimal, {});
    if (fixed(parse(text), decimals) != asWritten)
        return false;
    edit = {text, int(edit.selStart + inserted.size()), 0};
    return true;
}

bool NumEditText::filterKey(QChar &key, Edit &edit, int decimals) const
{
    const auto reject = [&key] {
        key = QChar();
        return true;
    };
    const int length = int(edit.text.size());
    // Also true for an empty edit, where a minus or separator is therefore typed as an ordinary
    // character.
    const bool allSelected = edit.selLength == length;

    if (!key.isNull()) {
        if (key == u',' || key == u'.')
            key = m_decimal;
        if (!isAllowed(key, m_decimal))
            return reject();
        // Nothing may be typed in front of the minus sign.
        if (parse(edit.text) < 0 && edit.selStart == 0 && edit.selLength == 0 && key != u'-')
            return reject();
        if (key == m_decimal && decimals == 0)
            return reject();
    }

    // Minus toggles the sign wherever the caret is: "12" with the caret at 2 becomes "-12" with
    // the caret at 3, and a second minus undoes it. A zero value stays as it is, and the key is
    // swallowed in each case.
    if (key == u'-' && !allSelected) {
        const long double value = parse(edit.text);
        if (value > 0)
            edit.text.prepend(QLatin1Char('-'));
        else if (value < 0)
            edit.text.remove(0, 1);
        edit.selStart += int(edit.text.size()) - length;
        edit.selLength = 0;
        key = QChar();
    }

    // A separator already there is jumped over, not typed again. Otherwise the tail is cut to fit:
    // "12345" with the caret at 2 and 2 decimals becomes "1234", and the typed comma then makes
    // "12,34".
    if (key == m_decimal && !allSelected) {
        const qsizetype existing = edit.text.indexOf(m_decimal);
        if (existing >= 0) {
            edit.selStart = int(existing) + 1;
            edit.selLength = 0;
            key = QChar();
        } else if (edit.selStart + decimals < length) {
            // What lies beyond the places the separator allows goes.
            edit.text.truncate(edit.selStart + decimals);
            edit.selLength = 0;
        }
    }

    if (!key.isNull() && key != u'\b') {
        const int p = int(edit.text.indexOf(m_decimal)) + 1; // 1-based; 0 without a separator
        const bool fullDecimals = p > 0 && edit.selStart >= p
            && int(edit.text.size()) - p >= decimals && edit.selLength == 0;
        // With 2 decimals, typing 9 at caret 3 of "12,34" first chops the text to "12,3", which
        // the key turns into "12,93".
        if (fullDecimals) {
            // Typing inside full decimals pushes the last digit out; at the end there is no room.
            if (edit.selStart >= int(edit.text.size()))
                return reject();
            edit.text.chop(1);
        }
    }
    return false;
}
