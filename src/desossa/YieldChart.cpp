/*
 * Turns a list of spans and the period's total into a chart twice over: build makes Qt Charts
 * series and axes for the screen, draw computes the same picture in millimetres as report
 * elements. Both take their scales from topsOf and their names, colours and labels from the
 * helpers here, so a change to one of those reaches screen and paper together, while a change of
 * layout has to be made in each. spanText words a single span's figures. Nothing is kept between
 * calls but constants and a text measure.
 */
#include "YieldChart.h"

#include "DateFormat.h"
#include "NumberPattern.h"
#include "TextMeasure.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QLineSeries>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

using Figures = DeboningYield::Figures;

const NumberPattern weight(QStringLiteral("#,0.000;-#,0.000"));
const NumberPattern count(QStringLiteral("#,0;-#,0"));
const NumberPattern percent(QStringLiteral("#,0.00;-#,0.00"));

const QColor entryColour(90, 125, 170);
const QColor productionColour(110, 170, 90);
const QColor dailyColour(220, 120, 20);
const QColor periodColour(190, 30, 30);
const QColor markColour(200, 0, 0);
const QColor gridColour(200, 200, 200);

// The names are looked up at each call: a constant at this level would be initialised before main
// could install a translator.
QString entryName()
{
    return QCoreApplication::translate("YieldChart", "Entrada (kg)");
}

QString productionName()
{
    return QCoreApplication::translate("YieldChart", "Produção (kg)");
}

QString markName()
{
    return QCoreApplication::translate("YieldChart", "Dia fora de 40% a 100% ou sem entrada");
}

const QString kilogramsTitle = QStringLiteral("kg");

QString percentTitle()
{
    return QCoreApplication::translate("YieldChart", "Rendimento (%)");
}

// The steps between an axis's bottom and its top, so an axis carries one label more than this.
constexpr int ticks = 4;

QString dailyName(DeboningYield::Grouping grouping)
{
    switch (grouping) {
    case DeboningYield::Grouping::Week:
        return QCoreApplication::translate("YieldChart", "Rendimento da semana (%)");
    case DeboningYield::Grouping::Month:
        return QCoreApplication::translate("YieldChart", "Rendimento do mês (%)");
    case DeboningYield::Grouping::Day:
        break;
    }
    // Day is answered after the switch, which also leaves no path without a result.
    return QCoreApplication::translate("YieldChart", "Rendimento do dia (%)");
}

// The figure goes into the series' name, so the legend shows the period's yield without any
// hovering, and says so when there was no entry to divide by.
QString periodName(const Figures &total, const QLocale &locale)
{
    if (const std::optional<double> value = total.yield())
        return QCoreApplication::translate("YieldChart", "Rendimento do período: %1%").arg(percent.format(*value, locale));
    return QCoreApplication::translate("YieldChart", "Rendimento do período: sem entrada");
}

// The axes' tops: on a round step of `ticks` at or above `highest`, and never below a hundred
// so that an empty period still reads 0, 25, 50, 75, 100.
double niceTop(double highest)
{
    // For 1300 the raw step is 325 and the magnitude 100; 500 is the first round step to reach it,
    // so the top is 2000.
    const double raw = std::max(highest, 100.0) / ticks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    // Stands when even five times the magnitude is too small: 2800 gives a raw step of 700, hence
    // a step of 1000 and a top of 4000.
    double step = magnitude * 10;
    // Must stay in ascending order, as the first factor that reaches the raw step wins. The 2.5 is
    // what turns the minimum of a hundred into steps of 25.
    for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (raw <= factor * magnitude) {
            step = factor * magnitude;
            break;
        }
    }
    return step * ticks;
}

struct Tops {
    double kilograms = 0;
    double percentage = 0;
};

// One kilogram scale serves both bars, so entry and production can be compared by height. A span
// without a yield counts as 0 here and leaves the percentage axis alone; a highest yield of 120%
// becomes 126 and gives an axis up to 200.
Tops topsOf(const QList<DeboningYield::Span> &spans)
{
    double heaviest = 0;
    double highest = 0;
    for (const DeboningYield::Span &span : spans) {
        heaviest = std::max({heaviest, span.figures.entryWeight, span.figures.productionWeight});
        highest = std::max(highest, span.figures.yield().value_or(0));
    }
    // A little room above the tallest bar; a yield up to 100% keeps its axis at 100.
    return {niceTop(heaviest * 1.05), niceTop(highest > 100 ? highest * 1.05 : 100)};
}

QValueAxis *valueAxis(const QString &title, double top)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(title);
    // No decimals are lost: niceTop never returns less than 100, so its steps are whole numbers
    // from 25 up.
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setRange(0, top);
    axis->setTickCount(ticks + 1);
    return axis;
}

} // namespace

QChart *YieldChart::build(const QList<Span> &spans, const Figures &total, Grouping grouping,
                          const QLocale &locale)
{
    auto *chart = new QChart;
    chart->setLocalizeNumbers(true);
    chart->setLocale(locale);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));

    auto *entry = new QBarSet(entryName());
    entry->setColor(entryColour);
    auto *production = new QBarSet(productionName());
    production->setColor(productionColour);
    auto *daily = new QLineSeries;
    daily->setName(dailyName(grouping));
    daily->setPointsVisible(true);
    daily->setPen(QPen(dailyColour, 2));
    auto *marks = new QScatterSeries;
    marks->setName(markName());
    marks->setColor(markColour);
    marks->setBorderColor(markColour);
    marks->setMarkerSize(11);
    QStringList labels;
    // A bar category is centred on its index, so a span's position in the list is also the x of
    // its yield point and of its mark.
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const Figures &figures = spans.at(i).figures;
        entry->append(figures.entryWeight);
        production->append(figures.productionWeight);
        labels << spanLabel(spans.at(i), grouping, locale);
        // A span without entry has no yield: the line passes it by, a mark on its axis
        // tells of its production.
        const std::optional<double> value = figures.yield();
        if (value)
            daily->append(double(i), *value);
        // With production but no entry the mark sits at 0, the foot of the percentage axis.
        if (spans.at(i).implausibleDays > 0)
            marks->append(double(i), value.value_or(0));
    }
    auto *bars = new QBarSeries;
    bars->append(entry);
    bars->append(production);
    // The order of adding is relied on from outside: the bars come first and the spans' yield
    // second, so a new series belongs after these.
    chart->addSeries(bars);
    chart->addSeries(daily);
    chart->addSeries(marks);

    auto *period = new QLineSeries;
    period->setName(periodName(total, locale));
    // Categories reach half a unit to either side of their index: for 7 spans the line runs from
    // -0.5 to 6.5, the plot's full width. Without entry the series stays empty but is still added,
    // for the sake of its name in the legend.
    if (const std::optional<double> value = total.yield()) {
        period->append(-0.5, *value);
        period->append(double(spans.size()) - 0.5, *value);
    }
    period->setPen(QPen(periodColour, 1.5, Qt::DashLine));
    chart->addSeries(period);

    auto *axisX = new QBarCategoryAxis;
    axisX->append(labels);
    // Standing labels fit many bars where lying ones would be cut to "…".
    if (spans.size() > 16)
        axisX->setLabelsAngle(-90);
    const Tops tops = topsOf(spans);
    QValueAxis *kilograms = valueAxis(kilogramsTitle, tops.kilograms);
    QValueAxis *percentage = valueAxis(percentTitle(), tops.percentage);
    // The kilograms' grid is enough: a second one would cross it.
    percentage->setGridLineVisible(false);
    // An axis has to belong to the chart before a series can be attached to it, and the series
    // were added above for the same reason.
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(kilograms, Qt::AlignLeft);
    chart->addAxis(percentage, Qt::AlignRight);
    bars->attachAxis(axisX);
    bars->attachAxis(kilograms);
    // These three are percentages: attached to the kilograms' axis instead, they would lie almost
    // flat along the bottom beside heavy bars.
    for (QXYSeries *line : std::initializer_list<QXYSeries *>{daily, marks, period}) {
        line->attachAxis(axisX);
        line->attachAxis(percentage);
    }
    return chart;
}

QList<ReportElement> YieldChart::draw(const QList<Span> &spans, const Figures &total,
                                      Grouping grouping, const QSizeF &millimetres,
                                      const QLocale &locale)
{
    static const TextMeasure measure;
    constexpr double points = 6.5;
    constexpr double textHeight = 3;
    constexpr double axisWidth = 16;
    constexpr double legendHeight = 5;
    QList<ReportElement> elements;
    const auto text = [&](const QString &value, double left, double top, double width,
                          Qt::Alignment alignment) {
        elements.append(ReportElement::text(value)
                            .setGeometry(left, top, width, textHeight)
                            .setFont(points)
                            .setAlignment(alignment));
    };
    const auto line = [&](QPointF from, QPointF to, const QColor &colour, double width,
                          Qt::PenStyle style = Qt::SolidLine) {
        elements.append(ReportElement::polyline(QPolygonF{from, to}, colour, width, style));
    };
    // Leaves an axis' width at each side, a line for the titles above, and the labels and legend
    // below. In 180 by 80 mm the plot is 148 by 67 mm starting at (16, 4), its bottom at 71; the
    // labels start at 71.5 and the legend at 76.
    const QRectF plot(axisWidth, textHeight + 1, millimetres.width() - 2 * axisWidth,
                      millimetres.height() - 2 * textHeight - legendHeight - 2);
    const Tops tops = topsOf(spans);
    // Heights grow downwards on the page, so a value is taken off the bottom edge. The tops are at
    // least 100, which keeps both divisions from a zero.
    const auto kilogramsY = [&](double value) {
        return plot.bottom() - value / tops.kilograms * plot.height();
    };
    const auto percentY = [&](double value) {
        return plot.bottom() - value / tops.percentage * plot.height();
    };

    text(kilogramsTitle, 0, 0, axisWidth - 1, Qt::AlignRight);
    text(percentTitle(), plot.right() + 1, 0, axisWidth + 10, Qt::AlignLeft);
    // Both axes have the same number of steps, so a kilogram label and a percentage label share
    // each line and one grid serves the two. The line at zero is black as the plot's base.
    for (int tick = 0; tick <= ticks; ++tick) {
        const double y = kilogramsY(tops.kilograms * tick / ticks);
        line({plot.left(), y}, {plot.right(), y}, tick == 0 ? Qt::black : gridColour, 0.3);
        text(count.format(tops.kilograms * tick / ticks, locale), 0, y - textHeight / 2,
             axisWidth - 1.5, Qt::AlignRight);
        text(count.format(tops.percentage * tick / ticks, locale), plot.right() + 1.5,
             percentY(tops.percentage * tick / ticks) - textHeight / 2, axisWidth - 1.5,
             Qt::AlignLeft);
    }
    line(plot.topLeft(), plot.bottomLeft(), Qt::black, 0.3);
    line(plot.topRight(), plot.bottomRight(), Qt::black, 0.3);

    // The width a span gets; an empty period has no spans to divide by and takes the whole plot.
    const double slot = spans.isEmpty() ? plot.width() : plot.width() / double(spans.size());
    // Taken from an element of the same size as the printed texts, so that the measured widths are
    // those of the font in which they print.
    QFont labelFont = ReportElement::text({}).setFont(points).font();
    double widest = 0;
    for (const Span &span : spans)
        widest = std::max(widest, measure.width(labelFont, spanLabel(span, grouping, locale)));
    // Every label where they fit side by side, else every second, third...
    const int every = std::max(1, int(std::ceil((widest + 1.5) / slot)));
    QPolygonF daily;
    // Closes the stretch of yield line gathered so far. A single point makes no line and is shown
    // by its box alone.
    const auto endDaily = [&] {
        if (daily.size() > 1)
            elements.append(ReportElement::polyline(daily, dailyColour, 1.2));
        daily.clear();
    };
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const Figures &figures = spans.at(i).figures;
        const double left = plot.left() + slot * double(i);
        // A slot of 10 mm holds a gap of 1.5, two bars of 3.5 each and another gap of 1.5. The two
        // shares of bar and gap must add up to the slot, or the bars drift off the label and the
        // yield point at its centre.
        const double bar = slot * 0.35;
        const double barsLeft = left + slot * 0.15;
        for (const auto &[value, colour, offset] :
             {std::tuple{figures.entryWeight, entryColour, 0.0},
              std::tuple{figures.productionWeight, productionColour, bar}}) {
            const double top = kilogramsY(value);
            // A bar of no visible height, as for a weight of 0, gets no box.
            if (plot.bottom() - top > 0.05) {
                elements.append(ReportElement::box(colour).setGeometry(
                    barsLeft + offset, top, bar, plot.bottom() - top));
            }
        }
        if (i % every == 0) {
            // The text's area is centred under the slot and twice the widest label, so that it may
            // be wider than the slot without being cut.
            text(spanLabel(spans.at(i), grouping, locale), left + slot / 2 - widest,
                 plot.bottom() + 0.5, 2 * widest, Qt::AlignHCenter);
        }
        const std::optional<double> value = figures.yield();
        const bool marked = spans.at(i).implausibleDays > 0;
        // On paper a span without a yield interrupts the line, where the line on the screen joins
        // the points on either side. If it holds an implausible day it still goes on, to get its
        // mark at zero.
        if (!value) {
            endDaily();
            if (!marked)
                continue;
        }
        const QPointF point(left + slot / 2, percentY(value.value_or(0)));
        if (value)
            daily.append(point);
        const double mark = marked ? 1.8 : 0.9;
        elements.append(ReportElement::box(marked ? markColour : dailyColour)
                            .setGeometry(point.x() - mark / 2, point.y() - mark / 2, mark,
                                         mark));
    }
    // The last stretch has no gap after it to close it, so without this call the line would be
    // missing from a period with entry in every span.
    endDaily();
    if (const std::optional<double> value = total.yield())
        line({plot.left(), percentY(*value)}, {plot.right(), percentY(*value)}, periodColour,
             0.9, Qt::DashLine);

    // The legend, in a row under the labels.
    double x = plot.left();
    const double legendTop = millimetres.height() - legendHeight + 1;
    // Each call starts where the one before ended, so the order of the calls is the order on the
    // page: the box, its name 3.5 mm further on, then 5 mm of space.
    const auto legend = [&](const QString &name, const QColor &colour) {
        elements.append(ReportElement::box(colour).setGeometry(x, legendTop + 0.5, 2.5, 2));
        const double width = measure.width(labelFont, name) + 1;
        text(name, x + 3.5, legendTop, width, Qt::AlignLeft);
        x += 3.5 + width + 5;
    };
    legend(entryName(), entryColour);
    legend(productionName(), productionColour);
    legend(dailyName(grouping), dailyColour);
    legend(markName(), markColour);
    legend(periodName(total, locale), periodColour);
    return elements;
}

// Strips the year with its separator from either end of the format: "dd/MM/yyyy" becomes "dd/MM"
// and "yyyy-MM-dd" becomes "MM-dd". The parts left keep their order.
QString YieldChart::dayLabel(const QDate &date)
{
    static const QRegularExpression yearLast(QStringLiteral("[^dM]*y+[^dM]*$"));
    static const QRegularExpression yearFirst(QStringLiteral("^y+[^dM]*"));
    QString format = DateFormat::shortDate();
    format.remove(yearLast).remove(yearFirst);
    return date.toString(format);
}

// A month reads as its short name and two digits of the year, "mar/25", the full stop some
// languages put after the abbreviation being dropped. An invalid date goes to dayLabel, which
// gives an empty text for it.
QString YieldChart::spanLabel(const Span &span, Grouping grouping, const QLocale &locale)
{
    if (grouping != Grouping::Month || !span.first.isValid())
        return dayLabel(span.first);
    return locale.standaloneMonthName(span.first.month(), QLocale::ShortFormat)
               .remove(QLatin1Char('.'))
        + QLatin1Char('/') + span.first.toString(QStringLiteral("yy"));
}

QString YieldChart::spanText(const Span &span, const QLocale &locale)
{
    const Figures &f = span.figures;
    const std::optional<double> yield = f.yield();
    const QString format = DateFormat::shortDate();
    QStringList lines{
        span.first == span.last
            ? span.first.toString(format)
            : QCoreApplication::translate("YieldChart", "%1 a %2").arg(span.first.toString(format),
                                            span.last.toString(format)),
        QCoreApplication::translate("YieldChart", "Entrada: %1 kg (%2)")
            .arg(weight.format(f.entryWeight, locale), count.format(f.entryCount, locale)),
        QCoreApplication::translate("YieldChart", "Produção: %1 kg (%2 caixas)")
            .arg(weight.format(f.productionWeight, locale), count.format(f.productionCount, locale)),
        QCoreApplication::translate("YieldChart", "Reprocesso: %1 kg (%2)")
            .arg(weight.format(f.reprocessWeight, locale), count.format(f.reprocessCount, locale)),
        QCoreApplication::translate("YieldChart", "Rendimento: %1")
            .arg(yield ? percent.format(*yield, locale) + QLatin1Char('%')
                       : QCoreApplication::translate("YieldChart", "sem entrada")),
        QCoreApplication::translate("YieldChart", "Diferença: %1 kg").arg(weight.format(f.difference(), locale))};
    // A span of one date is told what is wrong with it; a longer one only gets the number of its
    // days concerned. The dates decide this rather than the grouping, so a week cut down to one
    // day by the period reads as a day.
    if (span.implausibleDays > 0 && span.first == span.last && !yield)
        lines << QCoreApplication::translate("YieldChart", "Produção sem entrada: verifique as pesagens");
    else if (span.implausibleDays > 0 && span.first == span.last)
        lines << QCoreApplication::translate("YieldChart", "Rendimento fora de 40% a 100%: verifique as pesagens");
    else if (span.implausibleDays > 0)
        lines << QCoreApplication::translate("YieldChart", "Dias fora de 40% a 100% ou sem entrada: %1")
                     .arg(span.implausibleDays);
    return lines.join(QLatin1Char('\n'));
}
