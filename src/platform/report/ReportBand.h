/*
 * Describes one horizontal strip of a report: what it prints, how tall it is and whether it shows.
 */
#pragma once

#include "ReportElement.h"

#include <QList>

#include <functional>

class ReportBand final
{
public:
    enum class Kind { PageHeader, GroupHeader, GroupFooter, Detail, Summary, PageFooter };
    // Runs each time the band is about to print; it may hide the band or change its elements.
    using BeforePrint = std::function<void(ReportBand &band, int row)>;

    explicit ReportBand(Kind kind, double height = 0);

    Kind kind() const;
    QString name() const;
    void setName(const QString &name);
    double height() const;
    void setHeight(double height);
    bool isVisible() const;
    void setVisible(bool visible);

    void add(const ReportElement &element);
    void setElements(const QList<ReportElement> &elements);
    const QList<ReportElement> &elements() const;
    ReportElement *element(const QString &name);

    void setBeforePrint(BeforePrint beforePrint);
    // The row is -1 when the report has no rows.
    void beforePrint(int row);

private:
    Kind m_kind;
    QString m_name;
    // Millimetres, and a minimum: a memo whose lines reach lower makes the printed band taller.
    double m_height;
    bool m_visible = true;
    QList<ReportElement> m_elements;
    BeforePrint m_beforePrint;
};
