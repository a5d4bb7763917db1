#pragma once

#include <QLocale>
#include <QString>

class NumberPattern;
class QVariant;

// Turns a field's value into the text a report prints: numbers through their pattern,
// dates in the report's date format, anything else as text.
class ValueFormatter final
{
public:
    explicit ValueFormatter(const QLocale &locale = QLocale(),
                            const QString &dateFormat = QStringLiteral("dd/MM/yyyy"));

    QLocale locale() const;
    QString format(const QVariant &value, const NumberPattern &pattern) const;
    QString formatDate(const QDate &date) const;

private:
    QLocale m_locale;
    QString m_dateFormat;
};
