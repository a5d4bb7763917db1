#pragma once

class Report;

// "Rendimento da Desossa" on A4 landscape: the chart once, then a row a day, a week or a
// month and the period's totals; the rows are those of the yield window. The chart's band,
// "ppGroupGrafico"'s header, is drawn before each print.
class ReportRendimentoTemplate final
{
public:
    static constexpr double chartHeight = 72;

    static void build(Report &report);
};
