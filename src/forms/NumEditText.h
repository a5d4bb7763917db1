#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

// What the numeric edit does to its text, without the widget: the fixed and display forms of a
// number, reading a number back from any text, and the filter of typed characters.
class NumEditText final
{
public:
    // The edit's text with its selection; `selStart` is the caret when nothing is selected.
    struct Edit {
        QString text;
        int selStart = 0;
        int selLength = 0;
    };

    // `componentName`: a text equal to it reads as 0, as it does in a form designer.
    explicit NumEditText(const QLocale &locale = QLocale(), const QString &componentName = {});

    QChar decimalSeparator() const { return m_decimal; }

    // No grouping, exactly `decimals` places, rounded half away from zero at 20 significant
    // digits.
    QString fixed(long double value, int decimals) const;
    // The fixed form with the thousands separator between groups of three integer digits.
    QString display(long double value, int decimals) const;
    // Digits and the first decimal separator count; a leading minus sign negates.
    long double parse(const QString &text) const;

    // Puts `pasted`, without blanks around it, over the selection of `edit`, the caret after it.
    // False, and `edit` left alone, when the result is not a number in the locale's form (with
    // or without its thousands separators) or is one the edit can't hold: one whose fixed form
    // would not show it as written, rounded to `decimals` places.
    bool paste(Edit &edit, const QString &pasted, int decimals) const;

    // Filters the character `key` typed into `edit`: `key` comes back changed, or null when the
    // edit must not see it, and `edit` with the changes made on the way. True when the key was
    // refused and the beep is due.
    bool filterKey(QChar &key, Edit &edit, int decimals) const;

private:
    QChar m_decimal;
    QChar m_group;
    QString m_componentName;
};
