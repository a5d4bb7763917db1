#pragma once

class Report;

// "Produção da Desossa": boxes, pieces, weights and values produced, a new page per family.
class ReportProducaoTemplate final
{
public:
    static void build(Report &report);
};
