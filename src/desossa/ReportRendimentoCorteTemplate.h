#pragma once

class Report;

// "Rendimento por Corte", the yield report's second section on A4 landscape: per family the
// products made with their weight, yield and share of production in the period and in the
// one before it, the change of their yield, and the family's and the period's totals.
class ReportRendimentoCorteTemplate final
{
public:
    static void build(Report &report);
};
