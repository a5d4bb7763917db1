#include "YieldChart.h"

#include "DateFormat.h"
#include "NumberPattern.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QRegularExpression>
#include <QValueAxis>

#include <algorithm>

namespace {

const NumberPattern weight(QStringLiteral("#,0.000;-#,0.000"));
const NumberPattern count(QStringLiteral("#,0;-#,0"));
const NumberPattern percent(QStringLiteral("#,0.00;-#,0.00"));

QValueAxis *valueAxis(const QString &title, double top)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setRange(0, top);
    axis->applyNiceNumbers();
    return axis;
}

} // namespace

QChart *YieldChart::build(const DeboningYield &yield, const QLocale &locale)
{
    auto *chart = new QChart;
    chart->setLocalizeNumbers(true);
    chart->setLocale(locale);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));

    auto *entry = new QBarSet(QStringLiteral("Entrada (kg)"));
    entry->setColor(QColor(90, 125, 170));
    auto *production = new QBarSet(QStringLiteral("Produção (kg)"));
    production->setColor(QColor(110, 170, 90));
    auto *daily = new QLineSeries;
    daily->setName(QStringLiteral("Rendimento do dia (%)"));
    daily->setPointsVisible(true);
    daily->setPen(QPen(QColor(220, 120, 20), 2));
    QStringList days;
    double heaviest = 0;
    double highest = 0;
    const QList<DeboningYield::Day> &rows = yield.days();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const DeboningYield::Figures &figures = rows.at(i).figures;
        entry->append(figures.entryWeight);
        production->append(figures.productionWeight);
        heaviest = std::max({heaviest, figures.entryWeight, figures.productionWeight});
        days << dayLabel(rows.at(i).date);
        // A day without entry has no yield: the line passes it by.
        if (const std::optional<double> value = figures.yield()) {
            daily->append(double(i), *value);
            highest = std::max(highest, *value);
        }
    }
    auto *bars = new QBarSeries;
    bars->append(entry);
    bars->append(production);
    chart->addSeries(bars);
    chart->addSeries(daily);

    auto *period = new QLineSeries;
    if (const std::optional<double> value = yield.total().yield()) {
        period->setName(QStringLiteral("Rendimento do período: %1%")
                            .arg(percent.format(*value, locale)));
        period->append(-0.5, *value);
        period->append(double(rows.size()) - 0.5, *value);
    } else {
        period->setName(QStringLiteral("Rendimento do período: sem entrada"));
    }
    period->setPen(QPen(QColor(190, 30, 30), 1.5, Qt::DashLine));
    chart->addSeries(period);

    auto *axisX = new QBarCategoryAxis;
    axisX->append(days);
    QValueAxis *kilograms = valueAxis(QStringLiteral("kg"), std::max(heaviest * 1.1, 1.0));
    QValueAxis *percentage = valueAxis(QStringLiteral("Rendimento (%)"),
                                       highest > 100 ? highest * 1.1 : 100);
    // The kilograms' grid is enough: a second one would cross it.
    percentage->setGridLineVisible(false);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(kilograms, Qt::AlignLeft);
    chart->addAxis(percentage, Qt::AlignRight);
    bars->attachAxis(axisX);
    bars->attachAxis(kilograms);
    for (QLineSeries *line : {daily, period}) {
        line->attachAxis(axisX);
        line->attachAxis(percentage);
    }
    return chart;
}

QImage YieldChart::render(const DeboningYield &yield, const QSizeF &millimetres)
{
    // Laid out as on a screen at 96 dots an inch, drawn three times as fine.
    constexpr double dotsPerMm = 96 / 25.4;
    constexpr int fineness = 3;
    const QSizeF logical = millimetres * dotsPerMm;
    QGraphicsScene scene;
    QChart *chart = build(yield);
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), logical));
    QImage image((logical * fineness).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(image.rect()), QRectF(QPointF(0, 0), logical));
    return image;
}

QString YieldChart::dayLabel(const QDate &date)
{
    static const QRegularExpression yearLast(QStringLiteral("[^dM]*y+[^dM]*$"));
    static const QRegularExpression yearFirst(QStringLiteral("^y+[^dM]*"));
    QString format = DateFormat::shortDate();
    format.remove(yearLast).remove(yearFirst);
    return date.toString(format);
}

QString YieldChart::dayText(const DeboningYield::Day &day, const QLocale &locale)
{
    const DeboningYield::Figures &f = day.figures;
    const std::optional<double> yield = f.yield();
    return QStringList{
        day.date.toString(DateFormat::shortDate()),
        QStringLiteral("Entrada: %1 kg (%2)")
            .arg(weight.format(f.entryWeight, locale), count.format(f.entryCount, locale)),
        QStringLiteral("Produção: %1 kg (%2 caixas)")
            .arg(weight.format(f.productionWeight, locale), count.format(f.productionCount, locale)),
        QStringLiteral("Reprocesso: %1 kg (%2)")
            .arg(weight.format(f.reprocessWeight, locale), count.format(f.reprocessCount, locale)),
        QStringLiteral("Rendimento: %1")
            .arg(yield ? percent.format(*yield, locale) + QLatin1Char('%')
                       : QStringLiteral("sem entrada")),
        QStringLiteral("Diferença: %1 kg").arg(weight.format(f.difference(), locale))}
        .join(QLatin1Char('\n'));
}
