// Every caption, button and column title of the library's windows shows its whole text, at
// the default font of a Linux desktop and at the 8-point Arial of the plants' desktops.
#include "BandedHeaderView.h"
#include "MemoryPipeline.h"
#include "PageControl.h"
#include "PlantSession.h"
#include "Report.h"
#include "ReportViewer.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"
#include "TF_Erro.h"
#include "TF_PesquisaGlobal5.h"
#include "TF_PesquisaGlobal5Report.h"
#include "TF_Preview.h"
#include "TF_ProcessarContabilizacaoInconsistencia.h"
#include "TF_RendimentoDesossa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

#include <cmath>

namespace {

QString withoutMnemonic(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Pixels a text takes, its fractions counted as the painter counts them when it elides.
int whole(const QFontMetricsF &metrics, const QString &text)
{
    return int(std::ceil(metrics.horizontalAdvance(text)));
}

QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// What the window shows cut: "control: text (needs N px, has M)".
QStringList cutTexts(QWidget *window)
{
    QStringList cut;
    const auto report = [&cut](const QWidget *widget, const QString &text, int needs, int has) {
        cut << QStringLiteral("%1: \"%2\" (needs %3 px, has %4)").arg(nameOf(widget), text).arg(needs).arg(has);
    };
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            const QString text = withoutMnemonic(label->text());
            if (text.isEmpty() || label->wordWrap() || Qt::mightBeRichText(text))
                continue;
            const int needs = whole(QFontMetricsF(label->font()), text) + 2 * label->margin();
            const QRect room = label->contentsRect();
            if (needs > room.width())
                report(label, text, needs, room.width());
            if (label->fontMetrics().height() > room.height())
                report(label, text + QStringLiteral(" (height)"), label->fontMetrics().height(), room.height());
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (button->text().isEmpty())
                continue;
            const QSize hint = button->sizeHint();
            if (hint.width() > button->width())
                report(button, withoutMnemonic(button->text()), hint.width(), button->width());
            if (hint.height() > button->height())
                report(button, withoutMnemonic(button->text()) + QStringLiteral(" (height)"),
                       hint.height(), button->height());
        } else if (auto *titles = qobject_cast<BandedHeaderView *>(widget)) {
            for (int section = 0; section < titles->count(); ++section) {
                if (titles->isSectionHidden(section))
                    continue;
                const QString text = titles->model()->headerData(section, Qt::Horizontal).toString();
                // The title is drawn 4 px in from each side of its section.
                const int needs = whole(QFontMetricsF(titles->font()), text) + 8;
                if (needs > titles->sectionSize(section))
                    report(titles, text, needs, titles->sectionSize(section));
            }
        }
    }
    return cut;
}

} // namespace

class CaptionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void wholeTexts_data();
    void wholeTexts();

private:
    std::unique_ptr<PlantSession> m_session;
};

void CaptionsTest::initTestCase()
{
    m_session = std::make_unique<PlantSession>();
}

// What reached the exception handler would have shown as an error dialog.
void CaptionsTest::cleanup()
{
    QVERIFY2(m_session->errors.isEmpty(), qPrintable(m_session->errors.join(QLatin1Char('\n'))));
    m_session->errors.clear();
}

void CaptionsTest::wholeTexts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QFont>("font");
    const QFont desktop = QApplication::font();
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    for (const char *window : {"F_ConsultaEntradaProducaoDesossa", "F_Preview", "F_Erro",
                               "F_ProcessarContabilizacaoInconsistencia", "F_PesquisaGlobal5",
                               "F_PesquisaGlobal5Report", "F_RendimentoDesossa"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, desktop font").arg(QLatin1String(window))))
            << QString::fromLatin1(window) << desktop;
        QTest::newRow(qPrintable(QStringLiteral("%1, Arial 8").arg(QLatin1String(window))))
            << QString::fromLatin1(window) << arial;
    }
}

void CaptionsTest::wholeTexts()
{
    QFETCH(QString, window);
    QFETCH(QFont, font);
    const QFont before = QApplication::font();
    QApplication::setFont(font);
    MemoryPipeline rows({QStringLiteral("A")});
    Report report(&rows);
    std::unique_ptr<QWidget> form;
    QStringList cut;
    if (window == QLatin1String("F_ConsultaEntradaProducaoDesossa")) {
        auto *screen = new TF_ConsultaEntradaProducaoDesossa;
        form.reset(screen);
        screen->show();
        // Every tab in turn, each with its rows.
        for (int tab = 0; tab < screen->pgCtrl->count(); ++tab) {
            screen->pgCtrl->setCurrentIndex(tab);
            QApplication::processEvents();
            cut << cutTexts(screen);
        }
    } else {
        if (window == QLatin1String("F_Preview")) {
            auto *preview = new TF_Preview;
            preview->ppViewer1->setReport(&report);
            form.reset(preview);
        } else if (window == QLatin1String("F_Erro")) {
            form.reset(new TF_Erro);
        } else if (window == QLatin1String("F_ProcessarContabilizacaoInconsistencia")) {
            form.reset(new TF_ProcessarContabilizacaoInconsistencia);
        } else if (window == QLatin1String("F_PesquisaGlobal5")) {
            form.reset(new TF_PesquisaGlobal5);
        } else if (window == QLatin1String("F_PesquisaGlobal5Report")) {
            form.reset(new TF_PesquisaGlobal5Report);
        } else {
            // Today's rows of the session's company, one of them hovered.
            TF_RendimentoDesossa::Subject subject;
            subject.filters.company = 1;
            subject.filters.start = subject.filters.end = QDate::currentDate();
            subject.company = QStringLiteral("01 - Frigorífico Vale do Sol Ltda");
            subject.line = QStringLiteral("<Todas>");
            subject.site = QStringLiteral("<0> < Todos >");
            auto *yield = new TF_RendimentoDesossa(subject);
            yield->Fill();
            yield->L_Dia->setText(QString(yield->hoverText(0)).replace(QLatin1Char('\n'), QStringLiteral("    ")));
            form.reset(yield);
        }
        form->show();
        QApplication::processEvents();
        cut << cutTexts(form.get());
    }
    cut.removeDuplicates();
    form.reset();
    QApplication::setFont(before);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(CaptionsTest)
#include "tst_captions.moc"
