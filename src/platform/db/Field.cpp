/*
 * Reads one column from the query's current row at each call and converts it; nothing is cached,
 * so moving the query changes what a field returns.
 */
#include "Field.h"

#include "DateFormat.h"
#include "NumberPattern.h"
#include "Query.h"

#include <QLocale>

Field::Field(Query *query, int index, const QString &name)
    : m_query(query)
    , m_index(index)
    , m_name(name)
{
}

QVariant Field::value() const
{
    return m_query->value(m_query->recNo(), m_index);
}

bool Field::isNull() const
{
    return value().isNull();
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return displayText();
    // The field's display format is left out here; only displayText() applies it to numbers.
    if (v.metaType() == QMetaType::fromType<double>())
        return NumberPattern().format(v.toDouble(), QLocale());
    return v.toString();
}

double Field::asFloat() const
{
    return value().toDouble();
}

int Field::asInteger() const
{
    // Rounds instead of truncating: 2.6 gives 3, while null or non-numeric text gives 0.
    return int(qRound64(value().toDouble()));
}

QDateTime Field::asDateTime() const
{
    return value().toDateTime();
}

QString Field::displayText() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return DateFormat::text(v.toDateTime());
    if (v.metaType() == QMetaType::fromType<double>())
        return NumberPattern(m_displayFormat).format(v.toDouble(), QLocale());
    return v.toString();
}
