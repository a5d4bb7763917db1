#pragma once

#include "PageModel.h"
#include "ReportBand.h"
#include "ReportGroup.h"
#include "ReportTotals.h"

#include <QDate>
#include <QLocale>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DataPipeline;
class QPrinter;

// A banded report over a data pipeline: its paper, bands, groups and totals. Laying it out
// gives a page model; writing and printing paint that model.
class Report final
{
public:
    using BeforePrint = std::function<void(Report &report)>;
    // Rows walked while the pages are counted, of every section's rows.
    using Progress = std::function<void(int done, int total)>;

    explicit Report(const DataPipeline *pipeline = nullptr);
    ~Report();
    Q_DISABLE_COPY_MOVE(Report)

    const DataPipeline *pipeline() const;
    void setPipeline(const DataPipeline *pipeline);

    // Millimetres. A4 portrait; margins left, top, right 6.35 and bottom 19.05.
    QSizeF paperSize() const;
    void setPaperSize(const QSizeF &paperSize);
    QMarginsF margins() const;
    void setMargins(const QMarginsF &margins);
    double printableWidth() const;

    // With two passes the page count is known while the pages are laid out.
    int passes() const;
    void setPasses(int passes);

    // The application's default locale unless one is set.
    QLocale locale() const;
    void setLocale(const QLocale &locale);
    // Today unless one is set.
    QDate printDate() const;
    void setPrintDate(const QDate &date);
    QString dateFormat() const;
    void setDateFormat(const QString &format);

    ReportBand &pageHeader();
    ReportBand &detail();
    ReportBand &summary();
    ReportBand &pageFooter();

    // Groups nest in the order they are added, the first outermost.
    ReportGroup &addGroup(const QString &name, const QString &breakField);
    int groupCount() const;
    ReportGroup &group(int level);
    ReportGroup *group(const QString &name);

    // A sum of the field that starts again when the named group breaks; no group: the whole
    // report. The group must have been added already. `factor`: see ReportTotals::define().
    void addTotal(const QString &name, const QString &field, const QString &resetGroup = {},
                  const QString &factor = {});
    ReportTotals &totals();

    // The band of that name, or none.
    ReportBand *band(const QString &name);
    // The first element of that name in any band.
    ReportElement *element(const QString &name);
    // Every band: page header, each group's header and footer, detail, summary, page footer.
    QList<ReportBand *> bands();

    // Runs once each time the report is laid out, before its first page.
    void setBeforePrint(BeforePrint beforePrint);

    // Its title and what it is about, for the document information of its PDF files: the
    // texts of the elements so named, or else of the fields on the first row.
    void setDescription(const QString &title, const QStringList &subjectFields);
    // A report printed right after this one, in the same pages: its pages numbered on from
    // this one's. It must outlive this report's pages.
    void setNext(Report *next);
    // `progress` may turn the event loop, or throw to stop the layout.
    PageModel layout(const Progress &progress = {});
    bool writePdf(const QString &path);
    bool print(QPrinter *printer);

private:
    const DataPipeline *m_pipeline;
    QSizeF m_paperSize;
    QMarginsF m_margins;
    int m_passes = 1;
    Report *m_next = nullptr;
    QString m_title;
    QStringList m_subjectFields;
    std::optional<QLocale> m_locale;
    QDate m_printDate;
    QString m_dateFormat;
    ReportBand m_pageHeader;
    ReportBand m_detail;
    ReportBand m_summary;
    ReportBand m_pageFooter;
    std::vector<std::unique_ptr<ReportGroup>> m_groups;
    ReportTotals m_totals;
    BeforePrint m_beforePrint;
};
