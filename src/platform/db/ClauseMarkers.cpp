/*
 * Orders a statement held as lines by locating the last ORDER BY marker and rebuilding everything
 * from there, so repeated orderings replace one another.
 */
#include "ClauseMarkers.h"

qsizetype ClauseMarkers::lastLine(const QStringList &lines, const QString &marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).contains(marker))
            return i;
    }
    return -1;
}

QString ClauseMarkers::orderByLine(const QString &fieldName)
{
    return QStringLiteral("ORDER BY \"%1\"")
        .arg(QString(fieldName).replace(QLatin1Char('"'), QLatin1String("\"\"")));
}

QStringList ClauseMarkers::orderedBy(QStringList lines, const QString &fieldName)
{
    const qsizetype marker = lastLine(lines, orderBy());
    // The marker is cut with the lines below it and appended again, so both paths end alike.
    if (marker >= 0)
        lines.erase(lines.begin() + marker, lines.end());
    else
        lines.append(where());
    lines.append(orderBy());
    lines.append(orderByLine(fieldName));
    return lines;
}
