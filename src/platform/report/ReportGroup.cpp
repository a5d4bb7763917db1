/*
 * Keeps one group's settings: a name and break field fixed at construction, two bands built in
 * place with their kinds, and two page flags that can be changed later.
 */
#include "ReportGroup.h"

ReportGroup::ReportGroup(const QString &name, const QString &breakField)
    : m_name(name)
    , m_breakField(breakField)
    , m_header(ReportBand::Kind::GroupHeader)
    , m_footer(ReportBand::Kind::GroupFooter)
{
}

QString ReportGroup::name() const
{
    return m_name;
}

QString ReportGroup::breakField() const
{
    return m_breakField;
}

// Hands out the group's own band, not a copy: edits through the reference stay in the group, and
// it must not outlive it.
ReportBand &ReportGroup::header()
{
    return m_header;
}

ReportBand &ReportGroup::footer()
{
    return m_footer;
}

bool ReportGroup::startsNewPage() const
{
    return m_startsNewPage;
}

void ReportGroup::setStartsNewPage(bool startsNewPage)
{
    m_startsNewPage = startsNewPage;
}

bool ReportGroup::reprintsHeader() const
{
    return m_reprintsHeader;
}

void ReportGroup::setReprintsHeader(bool reprintsHeader)
{
    m_reprintsHeader = reprintsHeader;
}
