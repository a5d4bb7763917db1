#pragma once

#include <QString>
#include <QStringList>

// The comment lines at which query screens and search dialogs edit a statement: the filter
// goes after the WHERE marker, the ordering after the ORDER BY marker.
class ClauseMarkers final
{
public:
    static QString where() { return QStringLiteral("/* Clausula WHERE */"); }
    static QString orderBy() { return QStringLiteral("/* Clausula ORDER BY */"); }

    // The last line that contains `marker`; -1 when none does.
    static qsizetype lastLine(const QStringList &lines, const QString &marker);
    // "ORDER BY" and the field name in double quotes, an inner double quote doubled.
    static QString orderByLine(const QString &fieldName);
    // The statement ordered by `fieldName` alone: what followed the last ORDER BY marker is
    // cut, or, without that marker, a WHERE marker is appended first.
    static QStringList orderedBy(QStringList lines, const QString &fieldName);
};
