#pragma once

#include "NumberPattern.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPolygonF>
#include <QString>
#include <QVariant>

#include <functional>

class ReportTotals;

// One thing a band prints. Positions are millimetres from the band's top and from the left
// edge of the printable area.
class ReportElement final
{
public:
    enum class Kind {
        Text, Field, Total, Computed, Variable, Memo, Line, Box, Picture, Polyline
    };
    enum class Variable { PageNumber, PageCount, PageNumberOfCount, PrintDate };
    enum class FontStyle { Regular, Bold, Italic, BoldItalic };
    enum class ZeroTest { None, ShowNumerator };
    using Compute = std::function<QVariant(const ReportTotals &totals)>;

    static constexpr double lineWidthPoints = 0.75;

    static ReportElement text(const QString &text);
    static ReportElement field(const QString &field);
    static ReportElement total(const QString &total);
    // Worked out when its band prints, from the totals as they stand then.
    static ReportElement computed(Compute compute);
    // numerator / denominator; with ShowNumerator a zero denominator prints the numerator,
    // without a test it prints nothing.
    static ReportElement ratio(const QString &numeratorTotal, const QString &denominatorTotal,
                               ZeroTest zeroTest);
    // The caption holds %1 for the value; PageNumberOfCount takes %1 and %2.
    static ReportElement variable(Variable variable, const QString &caption = {});
    // Shows the field, or its own text when it has no field, wrapped to its width.
    static ReportElement memo(const QString &field = {});
    static ReportElement line(double top);
    static ReportElement box(const QColor &fill);
    // An image drawn to fill its rectangle; nothing while it has none.
    static ReportElement picture();
    // Straight segments through points in millimetres from the element's left and top.
    static ReportElement polyline(const QPolygonF &points, const QColor &colour,
                                  double widthPoints, Qt::PenStyle style = Qt::SolidLine);

    ReportElement &setGeometry(double left, double top, double width, double height);
    ReportElement &setFont(double points, FontStyle style = FontStyle::Regular);
    ReportElement &setAlignment(Qt::Alignment alignment);
    ReportElement &setAutoWidth(bool autoWidth = true);
    ReportElement &setFullWidth(bool fullWidth = true);
    ReportElement &setPattern(const QString &pattern);
    ReportElement &setName(const QString &name);
    ReportElement &setText(const QString &text);
    ReportElement &setOutline(bool outline = true);
    ReportElement &setImage(const QImage &image);

    Kind kind() const;
    QString name() const;
    QString text() const;
    QString field() const;
    Variable variable() const;
    const Compute &compute() const;
    const NumberPattern &pattern() const;
    double left() const;
    double top() const;
    double width() const;
    double height() const;
    const QFont &font() const;
    Qt::Alignment alignment() const;
    bool autoWidth() const;
    bool fullWidth() const;
    QColor fill() const;
    bool outline() const;
    QImage image() const;
    const QPolygonF &points() const;
    double penWidth() const;
    Qt::PenStyle penStyle() const;

private:
    explicit ReportElement(Kind kind);

    Kind m_kind;
    QString m_name;
    QString m_text;
    QString m_field;
    Variable m_variable = Variable::PageNumber;
    Compute m_compute;
    NumberPattern m_pattern;
    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_height = 0;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_autoWidth = false;
    bool m_fullWidth = false;
    QColor m_fill;
    bool m_outline = false;
    QImage m_image;
    QPolygonF m_points;
    double m_penWidth = lineWidthPoints;
    Qt::PenStyle m_penStyle = Qt::SolidLine;
};
