#include "DateFormat.h"

#include <QDateTime>

namespace {

QString &format()
{
    static QString value = QStringLiteral("dd/MM/yyyy");
    return value;
}

} // namespace

QString DateFormat::shortDate()
{
    return format();
}

void DateFormat::setShortDate(const QString &value)
{
    format() = value;
}

QString DateFormat::text(const QDateTime &value)
{
    return value.time() == QTime(0, 0) ? value.toString(format())
                                       : value.toString(format() + QStringLiteral(" HH:mm:ss"));
}
