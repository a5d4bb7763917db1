/*
 * Builds and describes the single things a band prints. A static factory fixes the kind and fills
 * the members that kind uses; the chained setters then add position and look. Some members serve
 * several kinds, so what they mean depends on kind(). Nothing is measured or formatted here:
 * ReportEngine reads the values when the band prints.
 */
#include "ReportElement.h"

#include "ReportTotals.h"

ReportElement::ReportElement(Kind kind)
    : m_kind(kind)
    , m_font(QStringLiteral("Arial"))
{
    // Elements start at 8 points; setFont() changes size and style but leaves the family alone.
    m_font.setPointSizeF(8);
}

ReportElement ReportElement::text(const QString &text)
{
    ReportElement element(Kind::Text);
    element.m_text = text;
    return element;
}

ReportElement ReportElement::field(const QString &field)
{
    ReportElement element(Kind::Field);
    element.m_field = field;
    return element;
}

ReportElement ReportElement::total(const QString &total)
{
    ReportElement element(Kind::Total);
    // A total's name shares the member with field names, so field() returns it for this kind.
    element.m_field = total;
    return element;
}

ReportElement ReportElement::computed(Compute compute)
{
    ReportElement element(Kind::Computed);
    element.m_compute = std::move(compute);
    return element;
}

ReportElement ReportElement::ratio(const QString &numeratorTotal,
                                   const QString &denominatorTotal, ZeroTest zeroTest)
{
    // The names are captured by value because the function runs long after this call, each time
    // the band prints.
    return computed([=](const ReportTotals &totals) -> QVariant {
        const double numerator = totals.value(numeratorTotal);
        const double denominator = totals.value(denominatorTotal);
        // With ShowNumerator, 7 over 0 yields 7. Without it the division goes ahead and yields
        // infinity, or NaN for 0 over 0, which is passed on as the value.
        if (denominator == 0 && zeroTest == ZeroTest::ShowNumerator)
            return numerator;
        return numerator / denominator;
    });
}

ReportElement ReportElement::variable(Variable variable, const QString &caption)
{
    ReportElement element(Kind::Variable);
    element.m_variable = variable;
    // The default captions turn page 3 of 12 into "3 / 12", or just "3" for a plain page number.
    if (!caption.isEmpty())
        element.m_text = caption;
    else if (variable == Variable::PageNumberOfCount)
        element.m_text = QStringLiteral("%1 / %2");
    else
        element.m_text = QStringLiteral("%1");
    return element;
}

ReportElement ReportElement::memo(const QString &field)
{
    ReportElement element(Kind::Memo);
    // With an empty field name the memo shows what setText() gave it.
    element.m_field = field;
    return element;
}

ReportElement ReportElement::line(double top)
{
    ReportElement element(Kind::Line);
    element.m_top = top;
    // Full width makes the rule start at the left margin and span the printable width, whatever
    // left and width say.
    element.m_fullWidth = true;
    return element;
}

ReportElement ReportElement::box(const QColor &fill)
{
    ReportElement element(Kind::Box);
    element.m_fill = fill;
    return element;
}

ReportElement ReportElement::picture()
{
    return ReportElement(Kind::Picture);
}

ReportElement ReportElement::polyline(const QPolygonF &points, const QColor &colour,
                                      double widthPoints, Qt::PenStyle style)
{
    ReportElement element(Kind::Polyline);
    element.m_points = points;
    // The fill member doubles as the pen colour for this kind.
    element.m_fill = colour;
    element.m_penWidth = widthPoints;
    element.m_penStyle = style;
    return element;
}

// The setters return the element itself so that calls can be chained. On a fresh factory result
// the reference is to a temporary, so copy it, for instance with ReportBand::add(), within the
// same expression. A height of 0 gives a text its font's line height when placed.
ReportElement &ReportElement::setGeometry(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    return *this;
}

ReportElement &ReportElement::setFont(double points, FontStyle style)
{
    m_font.setPointSizeF(points);
    // Both flags are written each time, so going from BoldItalic to Italic also clears bold.
    m_font.setBold(style == FontStyle::Bold || style == FontStyle::BoldItalic);
    m_font.setItalic(style == FontStyle::Italic || style == FontStyle::BoldItalic);
    return *this;
}

ReportElement &ReportElement::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    return *this;
}

ReportElement &ReportElement::setAutoWidth(bool autoWidth)
{
    // The placed rectangle then takes the width of the text, and a field's text is not cut to the
    // element's width.
    m_autoWidth = autoWidth;
    return *this;
}

ReportElement &ReportElement::setFullWidth(bool fullWidth)
{
    m_fullWidth = fullWidth;
    return *this;
}

ReportElement &ReportElement::setPattern(const QString &pattern)
{
    m_pattern = NumberPattern(pattern);
    return *this;
}

ReportElement &ReportElement::setName(const QString &name)
{
    m_name = name;
    return *this;
}

ReportElement &ReportElement::setText(const QString &text)
{
    m_text = text;
    return *this;
}

ReportElement &ReportElement::setOutline(bool outline)
{
    m_outline = outline;
    return *this;
}

ReportElement::Kind ReportElement::kind() const
{
    return m_kind;
}

QString ReportElement::name() const
{
    return m_name;
}

QString ReportElement::text() const
{
    // Depending on the kind this is a fixed text, a memo's text when it has no field, or a
    // variable's caption with its place markers.
    return m_text;
}

QString ReportElement::field() const
{
    return m_field;
}

ReportElement::Variable ReportElement::variable() const
{
    return m_variable;
}

const ReportElement::Compute &ReportElement::compute() const
{
    return m_compute;
}

const NumberPattern &ReportElement::pattern() const
{
    return m_pattern;
}

double ReportElement::left() const
{
    return m_left;
}

double ReportElement::top() const
{
    return m_top;
}

double ReportElement::width() const
{
    return m_width;
}

double ReportElement::height() const
{
    return m_height;
}

const QFont &ReportElement::font() const
{
    return m_font;
}

Qt::Alignment ReportElement::alignment() const
{
    return m_alignment;
}

bool ReportElement::autoWidth() const
{
    return m_autoWidth;
}

bool ReportElement::fullWidth() const
{
    return m_fullWidth;
}

QColor ReportElement::fill() const
{
    return m_fill;
}

bool ReportElement::outline() const
{
    return m_outline;
}

ReportElement &ReportElement::setImage(const QImage &image)
{
    m_image = image;
    return *this;
}

QImage ReportElement::image() const
{
    return m_image;
}

const QPolygonF &ReportElement::points() const
{
    return m_points;
}

double ReportElement::penWidth() const
{
    return m_penWidth;
}

Qt::PenStyle ReportElement::penStyle() const
{
    return m_penStyle;
}
