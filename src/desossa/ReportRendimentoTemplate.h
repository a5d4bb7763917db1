#pragma once

class Report;

// "Rendimento da Desossa" on A4 landscape: the chart once, then a row a day and the period's
// totals; the rows are those of the yield window.
class ReportRendimentoTemplate final
{
public:
    static void build(Report &report);
};
