/*
 * Keeps what a report is made of and passes it to ReportEngine to be turned into pages. The
 * setters and addGroup() come first, since layout() reads the settings as they stand. layout()
 * runs the hooks of this report and those chained behind it, has them laid out together, and then
 * adds the document description. Writing a PDF and printing both go through layout().
 */
#include "Report.h"

#include "DataPipeline.h"
#include "DateFormat.h"
#include "ReportEngine.h"
#include "ReportPainter.h"

Report::Report(const DataPipeline *pipeline)
    : m_pipeline(pipeline)
    , m_paperSize(210, 297)
    , m_margins(6.35, 6.35, 6.35, 19.05)
    , m_dateFormat(DateFormat::shortDate())
    , m_pageHeader(ReportBand::Kind::PageHeader)
    , m_detail(ReportBand::Kind::Detail)
    , m_summary(ReportBand::Kind::Summary)
    , m_pageFooter(ReportBand::Kind::PageFooter)
{
}

Report::~Report() = default;

const DataPipeline *Report::pipeline() const
{
    return m_pipeline;
}

void Report::setPipeline(const DataPipeline *pipeline)
{
    m_pipeline = pipeline;
}

QSizeF Report::paperSize() const
{
    return m_paperSize;
}

void Report::setPaperSize(const QSizeF &paperSize)
{
    m_paperSize = paperSize;
}

QMarginsF Report::margins() const
{
    return m_margins;
}

void Report::setMargins(const QMarginsF &margins)
{
    m_margins = margins;
}

double Report::printableWidth() const
{
    // On the default paper this is 210 - 6.35 - 6.35 = 197.3 mm.
    return m_paperSize.width() - m_margins.left() - m_margins.right();
}

int Report::passes() const
{
    return m_passes;
}

void Report::setPasses(int passes)
{
    // Out-of-range values are clamped: 0 becomes 1 and 5 becomes 2.
    m_passes = qBound(1, passes, 2);
}

QLocale Report::locale() const
{
    return m_locale.value_or(QLocale());
}

void Report::setLocale(const QLocale &locale)
{
    m_locale = locale;
}

QDate Report::printDate() const
{
    // Today is read at each call, and setting an invalid date goes back to it.
    return m_printDate.isValid() ? m_printDate : QDate::currentDate();
}

void Report::setPrintDate(const QDate &date)
{
    m_printDate = date;
}

QString Report::dateFormat() const
{
    return m_dateFormat;
}

void Report::setDateFormat(const QString &format)
{
    m_dateFormat = format;
}

ReportBand &Report::pageHeader()
{
    return m_pageHeader;
}

ReportBand &Report::detail()
{
    return m_detail;
}

ReportBand &Report::summary()
{
    return m_summary;
}

ReportBand &Report::pageFooter()
{
    return m_pageFooter;
}

ReportGroup &Report::addGroup(const QString &name, const QString &breakField)
{
    // Groups are held by pointer, so the reference returned stays good when the vector grows with
    // later groups.
    m_groups.push_back(std::make_unique<ReportGroup>(name, breakField));
    return *m_groups.back();
}

int Report::groupCount() const
{
    return int(m_groups.size());
}

ReportGroup &Report::group(int level)
{
    return *m_groups.at(level);
}

ReportGroup *Report::group(const QString &name)
{
    for (const auto &group : m_groups) {
        if (group->name() == name)
            return group.get();
    }
    return nullptr;
}

void Report::addTotal(const QString &name, const QString &field, const QString &resetGroup,
                      const QString &factor)
{
    // The group's index becomes the level the total resets at, which is why the group has to exist
    // by now.
    int level = ReportTotals::wholeReport;
    for (int index = 0; index < groupCount() && !resetGroup.isEmpty(); ++index) {
        if (m_groups.at(index)->name() == resetGroup)
            level = index;
    }
    Q_ASSERT_X(resetGroup.isEmpty() || level != ReportTotals::wholeReport, "Report::addTotal",
               "the group a total resets with must be added first");
    m_totals.define(name, field, level, factor);
}

ReportTotals &Report::totals()
{
    return m_totals;
}

ReportBand *Report::band(const QString &name)
{
    for (ReportBand *band : bands()) {
        if (band->name() == name)
            return band;
    }
    return nullptr;
}

ReportElement *Report::element(const QString &name)
{
    // Bands are searched in the order of bands(), so a page header's element hides one of the same
    // name further down.
    for (ReportBand *band : bands()) {
        if (ReportElement *element = band->element(name))
            return element;
    }
    return nullptr;
}

void Report::setBeforePrint(BeforePrint beforePrint)
{
    m_beforePrint = std::move(beforePrint);
}

void Report::setDescription(const QString &title, const QStringList &subjectFields)
{
    m_title = title;
    m_subjectFields = subjectFields;
}

void Report::setNext(Report *next)
{
    m_next = next;
}

PageModel Report::layout(const Progress &progress)
{
    QList<Report *> sections;
    // The chain must end in null. The link is read after the hook has run, so a hook may still
    // attach the following report.
    for (Report *section = this; section; section = section->m_next) {
        if (section->m_beforePrint)
            section->m_beforePrint(*section);
        sections.append(section);
    }
    PageModel model = ReportEngine::layout(sections, progress);
    QStringList subject;
    // Only this first report supplies the subject. A text element of that name wins even when it
    // is empty; otherwise the first row's value is used. Texts "No.  12", "" and "May" give "No.
    // 12; May".
    for (const QString &field : std::as_const(m_subjectFields)) {
        const ReportElement *named = element(field);
        const QString text = named && named->kind() == ReportElement::Kind::Text
                                 ? named->text()
                             : m_pipeline && m_pipeline->rowCount() > 0
                                 ? m_pipeline->value(0, field).toString()
                                 : QString();
        // As a line of text: a field's number formats may leave doubled blanks.
        if (!text.trimmed().isEmpty())
            subject << text.simplified();
    }
    model.setDescription(m_title, subject.join(QStringLiteral("; ")));
    return model;
}

bool Report::writePdf(const QString &path)
{
    // The report is laid out afresh here, so the hooks run again on each call.
    return ReportPainter::writePdf(layout(), path);
}

bool Report::print(QPrinter *printer)
{
    return ReportPainter::print(layout(), printer);
}

QList<ReportBand *> Report::bands()
{
    // The pointers lead to the report's own bands, so changes made through them reach the report.
    // A list taken earlier lacks groups added since.
    QList<ReportBand *> bands{&m_pageHeader};
    for (const auto &group : m_groups)
        bands << &group->header() << &group->footer();
    bands << &m_detail << &m_summary << &m_pageFooter;
    return bands;
}
