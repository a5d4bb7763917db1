#pragma once

#include <QString>

// The statement the order search hands to its search dialog: the orders programmed in the
// screen's period for its company, line and family, the values written into the text.
class OrderSearch final
{
public:
    struct Filter {
        QString startDate; // the period edits' texts, read by the database as dates
        QString endDate;
        double company = 0; // 0: every company, as for the line and the family
        double line = 0;
        double family = 0;
    };

    static QString statement(const Filter &filter);
    // A text literal: the text in single quotes, each embedded quote doubled.
    static QString quoted(const QString &text);
};
