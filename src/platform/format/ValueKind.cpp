/*
 * Judges a value by its stored type id alone, without trying a conversion, so a string of digits
 * is neither number nor date.
 */
#include "ValueKind.h"

#include <QVariant>

bool ValueKind::isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool ValueKind::isDate(const QVariant &value)
{
    return value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate;
}
