#pragma once

class Report;

// "Entrada da Desossa": the carcass weighings by date, site and family, with their tares.
class ReportEntradaTemplate final
{
public:
    static void build(Report &report);
};
