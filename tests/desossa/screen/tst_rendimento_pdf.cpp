// The yield report as --yield writes it, over the yield fixture (fixtures/rendimento.sql)
// whose figures were worked out by hand: a day with entry and production, a day with
// production and no entry, a day with entry and no production.
#include "Application.h"
#include "DeboningScreenRequest.h"
#include "Error.h"
#include "FileSizeLimit.h"
#include "PdfText.h"
#include "PrintRequest.h"
#include "StatementDatabase.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

PrintRequest yieldRequest(const QString &pdf, const QString &from, const QString &to,
                          int company)
{
    return PrintRequest::parse(QStringLiteral("yield=1\npdf=%1\nfrom=%2\nto=%3\ncompany=%4")
                                   .arg(pdf, from, to, QString::number(company)));
}

} // namespace

class RendimentoPdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void pdfHoldsTheDaysAndTheTotal_data();
    void pdfHoldsTheDaysAndTheTotal();
    void cutsWithoutEntryBeforeLeaveItsTotalsBlank();
    void diskFullMidwayKeepsTheOlderFile();

private:
    std::unique_ptr<StatementDatabase> m_db;
    QStringList m_errors;
};

void RendimentoPdfTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_db = std::make_unique<StatementDatabase>(
        QStringList{QStringLiteral(":/fixtures/catalogo.sql"),
                    QStringLiteral(":/fixtures/rendimento.sql")});
    Application::instance().setExceptionHandler([this](QObject *, const std::exception &e) {
        m_errors.append(QString::fromUtf8(e.what()));
    });
}

void RendimentoPdfTest::cleanupTestCase()
{
    Application::instance().setExceptionHandler(nullptr);
    m_db.reset();
}

void RendimentoPdfTest::init()
{
    m_errors.clear();
}

void RendimentoPdfTest::cleanup()
{
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(QLatin1Char('\n'))));
}

void RendimentoPdfTest::pdfHoldsTheDaysAndTheTotal_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Date, entry kg and count, production kg and boxes, reprocess kg and lots, yield %,
    // difference kg; a day without entry has a blank yield.
    QTest::addColumn<QStringList>("lines");

    // 10/03: 100 + 120 kg in, lots of 60 and 90.5 kg out: 150.5 / 220 = 68.41 %.
    // 11/03: a 40 kg lot and a 15 kg weighing, no entry; a 10 kg reprocess lot.
    // 12/03: 80 kg in, nothing out: 0 %. The period: 205.5 / 300 = 68.50 %.
    QTest::newRow("company 7, three days")
        << 7 << "10/03/2025" << "12/03/2025"
        << QStringList{"10/03/2025 220,000 2 150,500 2 0,000 0 68,41 -69,500",
                       "11/03/2025 0,000 0 55,000 2 10,000 1 55,000",
                       "12/03/2025 80,000 1 0,000 0 0,000 0 0,00 -80,000",
                       "Total 300,000 3 205,500 4 10,000 1 68,50 -94,500"};
    // Company 8 adds 90 kg in and 70 out on 10/03: 220.5 / 310 = 71.13 %; the period
    // 275.5 / 390 = 70.64 %.
    QTest::newRow("every company, three days")
        << 0 << "10/03/2025" << "12/03/2025"
        << QStringList{"10/03/2025 310,000 3 220,500 3 0,000 0 71,13 -89,500",
                       "11/03/2025 0,000 0 55,000 2 10,000 1 55,000",
                       "12/03/2025 80,000 1 0,000 0 0,000 0 0,00 -80,000",
                       "Total 390,000 4 275,500 5 10,000 1 70,64 -114,500"};
    // Order 407, dated 31/03, weighed 100 kg on 01/04 and 50 kg on 02/04; order 408, dated
    // 03/04, weighed 30 kg on 02/04: the rows are the weighings' days. 70 / 100 = 70 %,
    // 60 / 80 = 75 %, the period 130 / 180 = 72.22 %.
    QTest::newRow("company 7, orders dated outside their weighings")
        << 7 << "01/04/2025" << "02/04/2025"
        << QStringList{"01/04/2025 100,000 1 70,000 1 0,000 0 70,00 -30,000",
                       "02/04/2025 80,000 2 60,000 1 0,000 0 75,00 -20,000",
                       "Total 180,000 3 130,000 2 0,000 0 72,22 -50,000"};
    // Production and no entry in the whole period: the total's yield is blank too.
    QTest::newRow("company 7, the day without entry")
        << 7 << "11/03/2025" << "11/03/2025"
        << QStringList{"11/03/2025 0,000 0 55,000 2 10,000 1 55,000",
                       "Total 0,000 0 55,000 2 10,000 1 55,000"};
}

void RendimentoPdfTest::pdfHoldsTheDaysAndTheTotal()
{
    QFETCH(int, company);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const PrintRequest request =
        yieldRequest(dir.filePath(QStringLiteral("rendimento.pdf")), from, to, company);
    TF_ConsultaEntradaProducaoDesossa screen;
    DeboningScreenRequest::print(screen, request);
    QVERIFY(!screen.isVisible());

    const QString text = pdfText(request.pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    QVERIFY(text.contains(QStringLiteral("Rendimento da Desossa")));
    QStringList written = text.split(QLatin1Char('\n'));
    for (QString &line : written)
        line = line.trimmed();
    qsizetype at = 0;
    for (const QString &line : lines) {
        at = written.indexOf(line, at);
        QVERIFY2(at >= 0, qPrintable(line + QStringLiteral("\n--- in ---\n") + text));
    }
    for (const char *word : {"inf", "nan", "∞"})
        QVERIFY2(!text.contains(QString::fromUtf8(word), Qt::CaseInsensitive), qPrintable(text));
}

void RendimentoPdfTest::cutsWithoutEntryBeforeLeaveItsTotalsBlank()
{
    // 15/03-16/03, company 7: entry 250 kg; Acém 150 kg, Retalho 50 kg, both of family 10.
    // Yields 60 % and 20 %, the family's 80 %; shares 75 % and 25 %, 100 %. Nothing was
    // weighed on 13/03-14/03: the previous period's shares and the change are blank, and so
    // are their totals, beside a previous weight of 0.
    QTemporaryDir dir;
    const PrintRequest request = yieldRequest(dir.filePath(QStringLiteral("rendimento.pdf")),
                                              QStringLiteral("15/03/2025"),
                                              QStringLiteral("16/03/2025"), 7);
    TF_ConsultaEntradaProducaoDesossa screen;
    DeboningScreenRequest::print(screen, request);
    const QString text = pdfText(request.pdf);
    QStringList written = text.split(QLatin1Char('\n'));
    for (QString &line : written)
        line = line.trimmed();
    qsizetype at = 0;
    for (const QString &line : {QStringLiteral("Período anterior: 13/03/2025 à 14/03/2025"),
                                QStringLiteral("Total da Família 200,000 80,00 100,00 0,000"),
                                QStringLiteral("Total 200,000 80,00 100,00 0,000")}) {
        at = written.indexOf(line, at);
        QVERIFY2(at >= 0, qPrintable(line + QStringLiteral("\n--- in ---\n") + text));
    }
}

void RendimentoPdfTest::diskFullMidwayKeepsTheOlderFile()
{
    QTemporaryDir dir;
    const PrintRequest request = yieldRequest(dir.filePath(QStringLiteral("rendimento.pdf")),
                                              QStringLiteral("10/03/2025"),
                                              QStringLiteral("12/03/2025"), 7);
    const QByteArray older("%PDF an older yield report");
    {
        QFile file(request.pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(older);
    }
    QString message;
    try {
        TF_ConsultaEntradaProducaoDesossa screen;
        // Room for the PDF's first objects, not for its chart and pages.
        const FileSizeLimit limit(4096);
        DeboningScreenRequest::print(screen, request);
    } catch (const Error &error) {
        message = error.message();
    }
    QVERIFY2(message.contains(QStringLiteral("Não foi possível gravar o arquivo")),
             qPrintable(message));
    QFile file(request.pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), older);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("rendimento.pdf")});
}

QTEST_MAIN(RendimentoPdfTest)
#include "tst_rendimento_pdf.moc"
