#pragma once

class Report;

// "Reprocesso da Desossa" and "Reimpressão da Desossa": one layout, lots by date and site
// under the column captions of the page header.
class ReportReprocessoTemplate final
{
public:
    static void buildReprocesso(Report &report);
    static void buildReimpressao(Report &report);

private:
    struct Names
    {
        const char *title;
        const char *userLabel;
        const char *lineLabel;
        const char *familyLabel;
        const char *dateGroup;
        const char *dateHeader;
        const char *dateFooter;
        const char *siteGroup;
        const char *siteHeader;
    };

    static void build(Report &report, const Names &names);
};
