// Every caption, button and column title of the library's windows shows its whole text, at
// the default font of a Linux desktop and at the 8-point Arial of the plants' desktops, in
// Portuguese, Spanish and English; and no Alt letter serves two controls of a window.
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
#include "Translations.h"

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

// A doubled ampersand stands for a real one, so it is parked as \x01 while the single ones are
// dropped: "A && &B" becomes "A & B".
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
        // Controls on tabs other than the current one are left out here, which is why wholeTexts()
        // calls this once for each tab of the tabbed screen.
        if (!widget->isVisibleTo(window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            const QString text = withoutMnemonic(label->text());
            // Wrapped and rich text have no single line whose width could be compared.
            if (text.isEmpty() || label->wordWrap() || Qt::mightBeRichText(text))
                continue;
            // contentsRect() takes off the frame but not the label's margin, so the margin is
            // added to the need on both sides. With a margin of 2, a text of 50.2 px needs 51 + 4
            // = 55.
            const int needs = whole(QFontMetricsF(label->font()), text) + 2 * label->margin();
            const QRect room = label->contentsRect();
            if (needs > room.width())
                report(label, text, needs, room.width());
            if (label->fontMetrics().height() > room.height())
                report(label, text + QStringLiteral(" (height)"), label->fontMetrics().height(), room.height());
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (button->text().isEmpty())
                continue;
            // The size hint covers what the style puts around the text, such as the indicator of a
            // check box, so it is compared with the whole button.
            const QSize hint = button->sizeHint();
            if (hint.width() > button->width())
                report(button, withoutMnemonic(button->text()), hint.width(), button->width());
            if (hint.height() > button->height())
                report(button, withoutMnemonic(button->text()) + QStringLiteral(" (height)"),
                       hint.height(), button->height());
        } else if (auto *titles = qobject_cast<BandedHeaderView *>(widget)) {
            for (int section = 0; section < titles->count(); ++section) {
                // A hidden section has size 0 and would be reported as cut.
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

// Alt letters used by more than one control of the window: "letter: text, text".
QStringList doubledAltLetters(QWidget *window)
{
    // Keyed by the letter in lower case, so that &S and &s meet in one entry.
    QMap<QChar, QStringList> users;
    // Visibility is not asked for: a letter used on two different tabs of a window counts as
    // doubled.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        QString text;
        // Qt gives a label an Alt letter only when it has a buddy to pass the focus to. Other
        // labels leave the text empty, and the index below is then -1.
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
            text = label->text();
        // The replacement is two characters long like the "&&" itself, so an index found in the
        // copy is valid in text. For "A && &B" it is 5, and the letter is the B at 6.
        const qsizetype at = QString(text).replace(QStringLiteral("&&"), QStringLiteral("__"))
                                 .indexOf(QLatin1Char('&'));
        // An ampersand at the very end has no letter after it and is passed over.
        if (at >= 0 && at + 1 < text.size())
            users[text.at(at + 1).toLower()] << withoutMnemonic(text);
    }
    QStringList doubled;
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        if (it.value().size() > 1)
            doubled << QString(it.key()) + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    }
    return doubled;
}

} // namespace

// wholeTexts_data() lays out the rows; wholeTexts() builds, shows and measures one window for
// each, and cleanup() runs after every row. The session is made once and outlives all the windows.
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
    QTest::addColumn<int>("language");
    // Read here, before wholeTexts() puts another font on the application.
    const QFont desktop = QApplication::font();
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    // Seven windows, two fonts and three languages make 42 rows. The names must match those
    // wholeTexts() compares with, as its last branch takes whatever is left for
    // F_RendimentoDesossa.
    for (const char *window : {"F_ConsultaEntradaProducaoDesossa", "F_Preview", "F_Erro",
                               "F_ProcessarContabilizacaoInconsistencia", "F_PesquisaGlobal5",
                               "F_PesquisaGlobal5Report", "F_RendimentoDesossa"}) {
        for (int language : {1, 2, 3}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, desktop font, language %2")
                                         .arg(QLatin1String(window)).arg(language)))
                << QString::fromLatin1(window) << desktop << language;
            QTest::newRow(qPrintable(QStringLiteral("%1, Arial 8, language %2")
                                         .arg(QLatin1String(window)).arg(language)))
                << QString::fromLatin1(window) << arial << language;
        }
    }
}

void CaptionsTest::wholeTexts()
{
    QFETCH(QString, window);
    QFETCH(QFont, font);
    QFETCH(int, language);
    const QFont before = QApplication::font();
    // Font and language are set before the window is built, so that it is laid out with both in
    // place.
    QApplication::setFont(font);
    Translations::install(language);
    // The guard removes the translation on every way out of the function, a failed check included.
    const auto portuguese = qScopeGuard([] { Translations::remove(); });
    // Rows and report are declared before form, since locals are destroyed in reverse order and
    // the preview is given a pointer to the report.
    MemoryPipeline rows({QStringLiteral("A")});
    Report report(&rows);
    std::unique_ptr<QWidget> form;
    QStringList cut, doubled;
    if (window == QLatin1String("F_ConsultaEntradaProducaoDesossa")) {
        auto *screen = new TF_ConsultaEntradaProducaoDesossa;
        form.reset(screen);
        screen->show();
        // Every tab in turn, each with its rows.
        for (int tab = 0; tab < screen->pgCtrl->count(); ++tab) {
            screen->pgCtrl->setCurrentIndex(tab);
            // Lets the layout settle on the newly chosen tab before its controls are measured.
            QApplication::processEvents();
            cut << cutTexts(screen);
        }
        // Once is enough here, as the controls of hidden tabs are searched too.
        doubled << doubledAltLetters(screen);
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
            // Four spaces for each line break turn the hover text into one long line, the width
            // the label is then measured for. The copy is needed because replace() changes the
            // string it is called on.
            yield->L_Dia->setText(QString(yield->hoverText(0)).replace(QLatin1Char('\n'), QStringLiteral("    ")));
            form.reset(yield);
        }
        form->show();
        QApplication::processEvents();
        cut << cutTexts(form.get());
        doubled << doubledAltLetters(form.get());
    }
    // Controls outside the tabs were measured once per tab and would be listed as often.
    cut.removeDuplicates();
    // The window goes while the report it may show still exists. The font goes back before the
    // checks, because a failed QVERIFY2 returns at once and would leave it in place for the next
    // row.
    form.reset();
    QApplication::setFont(before);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    QVERIFY2(doubled.isEmpty(), qPrintable(doubled.join(QLatin1Char('\n'))));
}

QTEST_MAIN(CaptionsTest)
#include "tst_captions.moc"
