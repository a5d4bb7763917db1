#pragma once

#include "ReportBand.h"

#include <QString>

// Rows sharing a value of the break field; the header opens the run, the footer closes it.
class ReportGroup final
{
public:
    ReportGroup(const QString &name, const QString &breakField);

    QString name() const;
    QString breakField() const;
    ReportBand &header();
    ReportBand &footer();

    bool startsNewPage() const;
    void setStartsNewPage(bool startsNewPage);
    // On by default: a group that runs onto a new page shows its header again there.
    bool reprintsHeader() const;
    void setReprintsHeader(bool reprintsHeader);

private:
    QString m_name;
    QString m_breakField;
    ReportBand m_header;
    ReportBand m_footer;
    bool m_startsNewPage = false;
    bool m_reprintsHeader = true;
};
