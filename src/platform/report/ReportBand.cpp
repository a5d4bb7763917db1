/*
 * Holds a band's elements, height and visibility, and runs its hook when ReportEngine is about to
 * print it.
 */
#include "ReportBand.h"

ReportBand::ReportBand(Kind kind, double height)
    : m_kind(kind)
    , m_height(height)
{
}

ReportBand::Kind ReportBand::kind() const
{
    return m_kind;
}

QString ReportBand::name() const
{
    return m_name;
}

void ReportBand::setName(const QString &name)
{
    m_name = name;
}

double ReportBand::height() const
{
    return m_height;
}

void ReportBand::setHeight(double height)
{
    m_height = height;
}

bool ReportBand::isVisible() const
{
    return m_visible;
}

void ReportBand::setVisible(bool visible)
{
    m_visible = visible;
}

void ReportBand::setElements(const QList<ReportElement> &elements)
{
    m_elements = elements;
}

void ReportBand::add(const ReportElement &element)
{
    m_elements.append(element);
}

const QList<ReportElement> &ReportBand::elements() const
{
    return m_elements;
}

ReportElement *ReportBand::element(const QString &name)
{
    // Iterating by non-const reference detaches the list from any copy sharing it, so edits
    // through the pointer stay in this band. Adding or replacing elements can invalidate that
    // pointer.
    for (ReportElement &element : m_elements) {
        if (element.name() == name)
            return &element;
    }
    return nullptr;
}

void ReportBand::setBeforePrint(BeforePrint beforePrint)
{
    m_beforePrint = std::move(beforePrint);
}

void ReportBand::beforePrint(int row)
{
    // The hook gets the band itself, so whatever it changes lasts beyond this one printing.
    if (m_beforePrint)
        m_beforePrint(*this, row);
}
