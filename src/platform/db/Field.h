#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

class Query;

// One column of a query's result, read at the query's current row.
class Field final
{
public:
    Field(Query *query, int index, const QString &name);

    QString fieldName() const { return m_name; }
    int index() const { return m_index; }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }

    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    double asFloat() const;
    int asInteger() const;
    QDateTime asDateTime() const;
    // The value as a grid or report shows it, through the display format.
    QString displayText() const;

private:
    Query *m_query;
    int m_index;
    QString m_name;
    QString m_displayFormat;
};
