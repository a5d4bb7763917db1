// The preview window: generated once per showing, painting while a long report's pages are
// counted, zoom, page keys, page number, Esc, and printing to a PDF file where no printer is
// installed.
#include "Application.h"
#include "FileSizeLimit.h"
#include "MemoryPipeline.h"
#include "PreviewAnswer.h"
#include "Report.h"
#include "ReportFindBar.h"
#include "ReportPrinting.h"
#include "ReportThumbnails.h"
#include "ReportViewer.h"
#include "TF_Preview.h"
#include "TNumEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QTimer>
#include <QtTest>

#include <optional>

// Drives the real preview window through its modal loop. QtTest calls init and cleanup around
// every test and every data row, so each starts with a fresh pipeline, report and window, and with
// four pages showing "linha 1" to "linha 4". Execute blocks until the window closes, so checks on
// the shown window run from inside the loop, mostly through whileShown; a test that needs more
// rows adds them before the window opens.
class PreviewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void generatedOncePerShowing();
    void longCountKeepsTheWindowsPainting_data();
    void longCountKeepsTheWindowsPainting();
    void normalSizeIsOneHundredPercent();
    void homeAndEnd_data();
    void homeAndEnd();
    void pageDownAtTheBottomTurnsThePage();
    void pageUpAtTheTopShowsThePreviousBottom();
    void pageNumberFollowsEveryChange();
    void escapeCloses();
    void typedPageNumberReplacesTheShownOne_data();
    void typedPageNumberReplacesTheShownOne();
    void farPageShowsFromItsTopNumberedAsTheStatusLine();
    void thumbnailsBesideWhitePages();
    void findKeys();
    void escapeInTheFindFieldClosesTheBarOnly();
    void escapeClosesTheZoomListFirst_data();
    void escapeClosesTheZoomListFirst();
    void printsWithoutPrinterToAPdf_data();
    void printsWithoutPrinterToAPdf();

private:
    // Shows the window and runs `check` inside its modal loop, then closes it.
    void whileShown(const std::function<void()> &check);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The test owns these three. The report reads from the pipeline and the window shows the
    // report, so they are created in this order and deleted in the reverse one.
    MemoryPipeline *m_pipeline = nullptr;
    Report *m_report = nullptr;
    TF_Preview *m_preview = nullptr;
    // Counts the report's before-print calls, and with them how often it was generated.
    int m_layouts = 0;
    QTemporaryDir m_home;
};

void PreviewTest::initTestCase()
{
    // The PDF written for want of a printer lands under this home.
    qputenv("HOME", m_home.path().toUtf8());
    // Set as well because a value inherited from the environment would outrank HOME and lead
    // settings to the real user's directory.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toUtf8());
}

void PreviewTest::init()
{
    m_pipeline = new MemoryPipeline({QStringLiteral("NOME")});
    // One row makes one page, so page n shows "linha n". The page numbers and search counts
    // expected in the tests rest on this.
    for (int row = 0; row < 4; ++row)
        m_pipeline->addRow({QStringLiteral("linha %1").arg(row + 1)});
    m_report = new Report(m_pipeline);
    m_report->detail().setHeight(250); // one row a page
    m_report->detail().add(ReportElement::field(QStringLiteral("NOME")).setGeometry(0, 0, 50, 5));
    m_layouts = 0;
    // Hooked in before the window exists, so that the first generation is counted too.
    m_report->setBeforePrint([this](Report &) { ++m_layouts; });
    m_preview = new TF_Preview;
}

// Also runs after a failed test. The window goes first, as it may still show the report, and the
// pipeline last, as the report was built on it.
void PreviewTest::cleanup()
{
    delete m_preview;
    delete m_report;
    delete m_pipeline;
}

// The answer has to be in place before Execute, which returns only once the window has closed. A
// failing check returns from `check` alone, so the window still gets closed and the test can't
// hang on it. `ran` tells a check that was carried out from one never reached.
void PreviewTest::whileShown(const std::function<void()> &check)
{
    bool ran = false;
    ModalDriver driver;
    answerPreview(driver, [&](TF_Preview *) {
        check();
        ran = true;
        m_preview->close();
    });
    m_preview->Execute(m_report);
    QVERIFY(driver.answered());
    QVERIFY(ran);
}

// Sends the key to the page number box, which has the focus when the window opens: the page keys
// have to work from there.
void PreviewTest::key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_preview->NumEdit1, Qt::Key(key), modifiers);
}

// Moving the focus or changing the zoom must not generate the report again, so the count stays at
// 1 for the whole showing. Showing the same window a second time does generate it and brings the
// count to 2.
void PreviewTest::generatedOncePerShowing()
{
    whileShown([this] {
        QCOMPARE(m_layouts, 1);
        QCOMPARE(m_preview->ppViewer1->pageCount(), 4);
        QCOMPARE(QApplication::focusWidget(), m_preview->NumEdit1);
        m_preview->cbZoom->setFocus();
        QTest::keyClick(m_preview, Qt::Key_G, Qt::ControlModifier); // Ir para página ...
        QCOMPARE(QApplication::focusWidget(), m_preview->NumEdit1);
        m_preview->cbZoom->setCurrentIndex(1);
        // Choosing a zoom hands the focus back to the page number, so the page keys work on
        // without a click.
        QCOMPARE(QApplication::focusWidget(), m_preview->NumEdit1);
        QCOMPARE(m_layouts, 1);
    });
    whileShown([this] { QCOMPARE(m_layouts, 2); });
}

void PreviewTest::longCountKeepsTheWindowsPainting_data()
{
    QTest::addColumn<bool>("cancel");

    QTest::newRow("counted to the end") << false;
    QTest::newRow("Cancela") << true;
}

// Checks that events are still handled while pages are counted. A 10 ms timer can only fire during
// Execute if the count lets the event loop run, so its ticks measure that, and they also watch the
// wait cursor and the progress window.
void PreviewTest::longCountKeepsTheWindowsPainting()
{
    QFETCH(bool, cancel);
    // Rows slow to prepare: counting them takes well over the time before a window shows.
    for (int row = 4; row < 400; ++row)
        m_pipeline->addRow({QStringLiteral("linha %1").arg(row + 1)});
    // Replaces the one-row page of init, so that many rows share a page.
    m_report->detail().setHeight(5);
    m_report->detail().setBeforePrint([](ReportBand &, int) { QThread::usleep(2000); });
    int turns = 0;
    bool waitCursor = false;
    bool progressShown = false;
    QTimer ticker;
    ticker.setInterval(10);
    connect(&ticker, &QTimer::timeout, this, [&] {
        ++turns;
        // Pages are there once the count is done. Closing the window then lets Execute return; in
        // the cancelled case this point isn't reached, and the cancelling has to end it.
        if (m_preview->ppViewer1->pageCount() > 0) {
            m_preview->close();
            return;
        }
        // Once seen, the flag stays set: the cursor and the progress show only for part of the
        // time, and the checks come after Execute.
        waitCursor = waitCursor || QApplication::overrideCursor();
        auto *progress = m_preview->findChild<QProgressDialog *>(QStringLiteral("ProgressWindow"));
        if (progress && progress->isVisible()) {
            progressShown = true;
            if (cancel)
                progress->cancel();
        }
    });
    ModalDriver watchdog;
    ticker.start();
    m_preview->Execute(m_report);
    QVERIFY(watchdog.answered());
    // Counted in one go, the ticker would turn once or twice, after the count.
    QVERIFY2(turns >= 5, qPrintable(QString::number(turns)));
    QVERIFY(waitCursor);
    QVERIFY(progressShown);
    // Holds both ways: the ticker closed the window after a full count, or the cancelled count
    // left none open.
    QCOMPARE(m_preview->isVisible(), false);
    // Pages exist exactly when the count was not cancelled; a partial count must not be left
    // behind as if it were the report.
    QCOMPARE(m_preview->ppViewer1->pageCount() > 0, !cancel);
    // An override cursor applies to the whole application, so one left over from a cancelled count
    // would stay on every window.
    QVERIFY(!QApplication::overrideCursor());
}

void PreviewTest::normalSizeIsOneHundredPercent()
{
    whileShown([this] {
        m_preview->cbZoom->setCurrentIndex(m_preview->cbZoom->findText(QStringLiteral("Tamanho Normal")));
        const QRect normal = m_preview->ppViewer1->pageRect();
        // Goes through another zoom in between. Otherwise "100%" could match merely because
        // nothing had changed since "Tamanho Normal".
        m_preview->cbZoom->setCurrentIndex(m_preview->cbZoom->findText(QStringLiteral("Página Inteira")));
        m_preview->cbZoom->setCurrentIndex(m_preview->cbZoom->findText(QStringLiteral("100%")));
        // Sizes only, as the position of the page may depend on scrolling.
        QCOMPARE(m_preview->ppViewer1->pageRect().size(), normal.size());
        QCOMPARE(m_preview->ppViewer1->zoomPercentage(), 100);
    });
}

// Every case starts on page 2, scrolled a little. Home and End stay on that page, Ctrl turns to
// the first or last one, and adding Shift to Ctrl+End takes the page change away again.
void PreviewTest::homeAndEnd_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("position"); // within the page, after scrolling a little way down
    // Another page shows from its top, wherever the last one was scrolled to.
    QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << 1 << "top";
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << 4 << "top";
    QTest::newRow("Home") << int(Qt::Key_Home) << int(Qt::NoModifier) << 2 << "top";
    QTest::newRow("End") << int(Qt::Key_End) << int(Qt::NoModifier) << 2 << "bottom";
    QTest::newRow("Ctrl+Shift+End scrolls only") << int(Qt::Key_End)
                                                  << int(Qt::ControlModifier | Qt::ShiftModifier) << 2
                                                  << "bottom";
}

void PreviewTest::homeAndEnd()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, page);
    QFETCH(QString, position);
    whileShown([&] {
        // At 150% the page is taller than the window. If it fitted whole, top and bottom would
        // both hold and the positions would prove nothing.
        m_preview->cbZoom->setCurrentIndex(m_preview->cbZoom->findText(QStringLiteral("150%")));
        m_preview->SpeedButton5->click();
        // Away from the top, so that "top" afterwards is the work of the key and not of the page
        // change just before.
        m_preview->ppViewer1->scrollLines(3);
        // The fetched variable `key` hides the member function of that name, hence `this->`.
        this->key(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_preview->ppViewer1->currentPage(), page);
        if (position != QLatin1String("any")) {
            // Both ends are checked, so a page that reports being at top and bottom at once fails.
            QCOMPARE(m_preview->ppViewer1->isAtPageTop(), position == QLatin1String("top"));
            QCOMPARE(m_preview->ppViewer1->isAtPageBottom(), position == QLatin1String("bottom"));
        }
    });
}

// End goes to the bottom without leaving page 1. Page Down there turns to the top of page 2, and
// the next one scrolls within page 2, so no part of a page is skipped.
void PreviewTest::pageDownAtTheBottomTurnsThePage()
{
    whileShown([this] {
        m_preview->cbZoom->setCurrentIndex(m_preview->cbZoom->findText(QStringLiteral("150%")));
        key(Qt::Key_End);
        QCOMPARE(m_preview->ppViewer1->currentPage(), 1);
        key(Qt::Key_PageDown);
        QCOMPARE(m_preview->ppViewer1->currentPage(), 2);
        QVERIFY(m_preview->ppViewer1->isAtPageTop());
        key(Qt::Key_PageDown);
        QCOMPARE(m_preview->ppViewer1->currentPage(), 2);
        QVERIFY(!m_preview->ppViewer1->isAtPageTop());
    });
}

// The mirror of Page Down: from the top of page 4, Page Up has to land at the bottom of page 3,
// where reading backwards goes on, and not at its top.
void PreviewTest::pageUpAtTheTopShowsThePreviousBottom()
{
    whileShown([this] {
        m_preview->cbZoom->setCurrentIndex(m_preview->cbZoom->findText(QStringLiteral("150%")));
        m_preview->SpeedButton6->click();
        QVERIFY(m_preview->ppViewer1->isAtPageTop());
        key(Qt::Key_PageUp);
        QCOMPARE(m_preview->ppViewer1->currentPage(), 3);
        QVERIFY(m_preview->ppViewer1->isAtPageBottom());
    });
}

// Changes the page by button, key, direct call and typing, and expects the box to follow each
// time: 4, 3, 1, 4, 2, 3.
void PreviewTest::pageNumberFollowsEveryChange()
{
    whileShown([this] {
        auto pageNumber = [this] { return int(m_preview->NumEdit1->Value()); };
        m_preview->SpeedButton6->click();
        QCOMPARE(pageNumber(), 4);
        m_preview->SpeedButton4->click();
        QCOMPARE(pageNumber(), 3);
        m_preview->SpeedButton3->click();
        QCOMPARE(pageNumber(), 1);
        key(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(pageNumber(), 4);
        // Goes past the window's own buttons and keys: the box has to follow the viewer itself.
        m_preview->ppViewer1->gotoPage(2);
        QCOMPARE(pageNumber(), 2);
        m_preview->NumEdit1->selectAll();
        QTest::keyClicks(m_preview->NumEdit1, QStringLiteral("3"));
        key(Qt::Key_Return);
        QCOMPARE(m_preview->ppViewer1->currentPage(), 3);
        QCOMPARE(m_preview->L_Status->text(), QStringLiteral("Página 3 de 4"));
    });
}

// The answer doesn't close the window, so Escape has to. Visibility is read straight after the
// key, inside the loop, because after Execute the window would be gone in any case.
void PreviewTest::escapeCloses()
{
    bool closed = false;
    ModalDriver driver;
    answerPreview(driver, [&](TF_Preview *) {
        QTest::keyClick(m_preview->NumEdit1, Qt::Key_Escape);
        closed = !m_preview->isVisible();
    });
    m_preview->Execute(m_report);
    QVERIFY(driver.answered());
    QVERIFY(closed);
}

// However the box got the focus, typing must replace the number shown: "2" typed over page 1 gives
// 2, not 12. Numbers outside the report go to the nearest page, 9 to 4 and 0 to 1.
void PreviewTest::typedPageNumberReplacesTheShownOne_data()
{
    QTest::addColumn<QString>("way");    // how the page number gets the focus, or what went before
    QTest::addColumn<QString>("typed");  // then Enter
    QTest::addColumn<int>("page");       // shown afterwards, and in the box
    QTest::newRow("on opening") << "opening" << "2" << 2;
    QTest::newRow("Ctrl+G") << "Ctrl+G" << "3" << 3;
    QTest::newRow("a click") << "click" << "2" << 2;
    QTest::newRow("after a page button") << "button" << "3" << 3;
    // Enter on the page already shown changes nothing in the viewer, yet has to leave the number
    // selected for the next typing.
    QTest::newRow("after Enter on the same page") << "same page" << "2" << 2;
    QTest::newRow("past the last page") << "opening" << "9" << 4;
    QTest::newRow("page 0") << "opening" << "0" << 1;
}

void PreviewTest::typedPageNumberReplacesTheShownOne()
{
    QFETCH(QString, way);
    QFETCH(QString, typed);
    QFETCH(int, page);
    whileShown([&] {
        TNumEdit *box = m_preview->NumEdit1;
        if (way == QLatin1String("Ctrl+G")) {
            m_preview->cbZoom->setFocus();
            QTest::keyClick(m_preview, Qt::Key_G, Qt::ControlModifier);
        } else if (way == QLatin1String("click")) {
            m_preview->cbZoom->setFocus();
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
        } else if (way == QLatin1String("button")) {
            m_preview->SpeedButton6->click();
        } else if (way == QLatin1String("same page")) {
            QTest::keyClicks(box, QStringLiteral("1"));
            key(Qt::Key_Return);
        }
        // "opening" needs no step above: the box must have the focus from the start.
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClicks(box, typed);
        // Compared before Enter, while the box still holds exactly what was typed; a digit of the
        // old number left over would show here.
        QCOMPARE(box->text(), typed);
        key(Qt::Key_Return);
        QCOMPARE(m_preview->ppViewer1->currentPage(), page);
        // The box shows the page reached, not the number typed: after "9" it reads 4.
        QCOMPARE(int(box->Value()), page);
        // The next number typed replaces this one too.
        QCOMPARE(box->selectedText(), box->text());
        QCOMPARE(m_preview->L_Status->text(), QStringLiteral("Página %1 de 4").arg(page));
    });
}

// Jumps far ahead in a long report. Four-digit numbers are needed because only they would reveal a
// thousands separator in the box that the status line doesn't write.
void PreviewTest::farPageShowsFromItsTopNumberedAsTheStatusLine()
{
    for (int row = 4; row < 1200; ++row)
        m_pipeline->addRow({QStringLiteral("linha %1").arg(row + 1)});
    whileShown([this] {
        ReportViewer *viewer = m_preview->ppViewer1;
        TNumEdit *box = m_preview->NumEdit1;
        m_preview->cbZoom->setCurrentIndex(m_preview->cbZoom->findText(QStringLiteral("150%")));
        // Leaves the top of page 1 first, so that being at the top of page 1100 comes from the
        // jump. The check after it also makes sure the page is taller than the window.
        viewer->scrollToPageBottom();
        QVERIFY(!viewer->isAtPageTop());
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("1100"));
        key(Qt::Key_Return);
        QCOMPARE(viewer->currentPage(), 1100);
        QVERIFY(viewer->isAtPageTop());
        viewer->scrollToPageBottom();
        key(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(viewer->currentPage(), 1200);
        QVERIFY(viewer->isAtPageTop());
        QCOMPARE(m_preview->L_Status->text(), QStringLiteral("Página 1200 de 1200"));
        // Away from the box, the number reads as the status line writes it.
        m_preview->cbZoom->setFocus();
        QCOMPARE(box->text(), QStringLiteral("1200"));
    });
}

void PreviewTest::thumbnailsBesideWhitePages()
{
    whileShown([this] {
        ReportThumbnails *strip = m_preview->Miniaturas;
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->count(), 4);
        QCOMPARE(strip->currentRow(), 0);
        QVERIFY(strip->geometry().right() < m_preview->ppViewer1->geometry().left());
        // The click goes to the viewport, where an item view takes its mouse events and whose
        // coordinates visualItemRect uses. Rows count from 0, so item 2 stands for page 3.
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::NoModifier,
                          strip->visualItemRect(strip->item(2)).center());
        QCOMPARE(m_preview->ppViewer1->currentPage(), 3);
        QCOMPARE(int(m_preview->NumEdit1->Value()), 3);
        m_preview->SpeedButton3->click();
        // The selection in the strip has to follow a page change made elsewhere, here by a button.
        QCOMPARE(strip->currentRow(), 0);
        // The focus stays where the keys work.
        QCOMPARE(QApplication::focusWidget(), m_preview->NumEdit1);
        QCOMPARE(m_preview->ppViewer1->pageColor(), QColor(Qt::white));
    });
}

void PreviewTest::findKeys()
{
    whileShown([this] {
        ReportFindBar *bar = m_preview->FindBar;
        QVERIFY(!bar->isVisible());
        QTest::keyClick(m_preview->NumEdit1, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), bar->E_Localizar);
        // Takes the page and the counter text as one condition, so that waiting for it can't
        // succeed while just one of them is up to date.
        const auto shown = [this, bar](int page, const QString &count) {
            return m_preview->ppViewer1->currentPage() == page
                   && bar->L_Ocorrencias->text() == count;
        };
        // Upper case on purpose: the report has "linha 3", so the search has to ignore case.
        QTest::keyClicks(bar->E_Localizar, QStringLiteral("LINHA 3"));
        QTest::keyClick(bar->E_Localizar, Qt::Key_Return);
        // Polls, because the result may come some time after the key.
        QTRY_VERIFY(shown(3, QStringLiteral("1 de 1")));

        // A new text replaces the old when the field is opened again.
        QTest::keyClick(bar->E_Localizar, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(bar->E_Localizar->selectedText(), QStringLiteral("LINHA 3"));
        // Every page has one "linha". The search starts from page 3, so the current match is the
        // third of four and not the first.
        QTest::keyClicks(bar->E_Localizar, QStringLiteral("linha"));
        // Typing alone starts the search, from the page shown.
        QTRY_VERIFY(shown(3, QStringLiteral("3 de 4")));
        QTest::keyClick(m_preview, Qt::Key_F3);
        QVERIFY(shown(4, QStringLiteral("4 de 4")));
        // Past the last match the search goes on at the first, and Shift+F3 takes it from there
        // back to the last.
        QTest::keyClick(m_preview, Qt::Key_F3);
        QVERIFY(shown(1, QStringLiteral("1 de 4")));
        QTest::keyClick(m_preview, Qt::Key_F3, Qt::ShiftModifier);
        QVERIFY(shown(4, QStringLiteral("4 de 4")));
        // Enter in the field and the two buttons must step through the same matches as F3.
        QTest::keyClick(bar->E_Localizar, Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(shown(3, QStringLiteral("3 de 4")));
        bar->B_Proxima->click();
        QVERIFY(shown(4, QStringLiteral("4 de 4")));
        bar->B_Anterior->click();
        QVERIFY(shown(3, QStringLiteral("3 de 4")));

        bar->E_Localizar->selectAll();
        QTest::keyClicks(bar->E_Localizar, QStringLiteral("picanha"));
        QTest::keyClick(bar->E_Localizar, Qt::Key_Return);
        // A text not found leaves the page where it was, and F3 afterwards must not move it
        // either.
        QVERIFY(shown(3, QStringLiteral("Nenhuma ocorrência")));
        QTest::keyClick(m_preview, Qt::Key_F3);
        QCOMPARE(m_preview->ppViewer1->currentPage(), 3);
    });
}

// The first Escape belongs to the find bar and takes away the bar, its matches and its focus; only
// the second, now in the page number box, closes the window.
void PreviewTest::escapeInTheFindFieldClosesTheBarOnly()
{
    whileShown([this] {
        ReportFindBar *bar = m_preview->FindBar;
        // F3 with the bar closed opens it.
        QTest::keyClick(m_preview->NumEdit1, Qt::Key_F3);
        QVERIFY(bar->isVisible());
        QTest::keyClicks(bar->E_Localizar, QStringLiteral("linha 2"));
        QTest::keyClick(bar->E_Localizar, Qt::Key_Return);
        QCOMPARE(bar->search().count(), 1);
        QTest::keyClick(bar->E_Localizar, Qt::Key_Escape);
        QVERIFY(m_preview->isVisible());
        QVERIFY(!bar->isVisible());
        QCOMPARE(bar->search().count(), 0); // the marks are gone from the pages
        QCOMPARE(QApplication::focusWidget(), m_preview->NumEdit1);
        QTest::keyClick(m_preview->NumEdit1, Qt::Key_Escape);
        QVERIFY(!m_preview->isVisible());
    });
}

void PreviewTest::escapeClosesTheZoomListFirst_data()
{
    QTest::addColumn<bool>("toFocusWindow");
    // A key comes through the window system to the list's own window where the list grabs the
    // keyboard (X11), or to the window that keeps the focus where a list is never activated.
    QTest::newRow("to the list's window") << false;
    QTest::newRow("to the focus window") << true;
}

void PreviewTest::escapeClosesTheZoomListFirst()
{
    QFETCH(bool, toFocusWindow);
    whileShown([this, toFocusWindow] {
        // Opens the list by a real click, so that it is an active popup as it would be for a user.
        QTest::mouseClick(m_preview->cbZoom, Qt::LeftButton);
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        // The key is sent to a window and not to a widget, so it passes through Qt's own
        // dispatching, where it is decided whether the list or the preview gets it. Sent to the
        // combo box directly, it would skip that step.
        QWindow *window = toFocusWindow ? QGuiApplication::focusWindow() : popup->windowHandle();
        QVERIFY(window);
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(m_preview->isVisible());
    });
}

void PreviewTest::printsWithoutPrinterToAPdf_data()
{
    QTest::addColumn<QString>("failure"); // empty: the file is written
    QTest::newRow("written") << "";
    // The file is taken away after the dialog accepted it, as a lost share would.
    QTest::newRow("not written: the file taken away") << "taken away";
    // The disk fills while the pages are being written: the older report stays whole.
    QTest::newRow("not written: the disk full midway") << "disk full";
    // Stopped as its progress shows: the older report stays, and the status says so.
    QTest::newRow("not written: stopped") << "stopped";
}

// Prints from inside the preview, with the print dialog answered by a second driver. Afterwards it
// compares the error reported, the status line and the file on disk. All failures but "taken away"
// start from an older report, which has to survive byte for byte.
void PreviewTest::printsWithoutPrinterToAPdf()
{
    QFETCH(QString, failure);
    // The whole test depends on the PDF path, which is used only where no printer exists.
    if (ReportPrinting::hasPrinter())
        QSKIP("a printer is installed: the report would go to it");
    const QString path = ReportPrinting::pdfPath();
    // An earlier case may have left a directory of this name, as "taken away" does, or a file.
    // QFile::remove doesn't delete directories, so both calls are needed.
    QDir(path).removeRecursively();
    QFile::remove(path);
    QVERIFY(!QFile::exists(path));
    const QByteArray older("%PDF an older report");
    if (failure == QLatin1String("disk full") || failure == QLatin1String("stopped")) {
        // The file object ends with this block, which closes it and puts the older content on disk
        // before printing starts.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(older);
    }
    QString reported;
    // Collects the error text instead of having it shown. The handler refers to a local variable,
    // so it is removed below before any check can return from the test.
    Application::instance().setExceptionHandler(
        [&](QObject *, const std::exception &error) { reported = QString::fromUtf8(error.what()); });
    QString offered;
    whileShown([&] {
        ModalDriver printDialog;
        // Set before the click below, which doesn't return while the dialog is open.
        printDialog.answer([&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            offered = dialog->printer()->outputFileName();
            dialog->accept();
            // Still inside the answer, so it happens after accept() but before printing goes on. A
            // directory of the same name then makes it impossible to create the file.
            if (failure == QLatin1String("taken away")) {
                QFile::remove(path);
                QDir().mkpath(path);
            }
            if (failure == QLatin1String("stopped")) {
                // "Cancela" as soon as the progress shows.
                auto *watch = new QTimer(m_preview);
                // The progress window doesn't exist yet, so the timer looks for it on every turn
                // of the event loop until it is visible. It is stopped before the click, so the
                // button is pressed once.
                connect(watch, &QTimer::timeout, this, [this, watch] {
                    auto *progress = m_preview->findChild<QProgressDialog *>(QStringLiteral("ProgressWindow"));
                    if (!progress || !progress->isVisible())
                        return;
                    watch->stop();
                    auto *cancel = progress->findChild<QPushButton *>();
                    QVERIFY(cancel);
                    cancel->click();
                });
                watch->start(0);
            }
        });
        // Room for the PDF's first objects, not for its pages.
        std::optional<FileSizeLimit> limit;
        if (failure == QLatin1String("disk full"))
            limit.emplace(2048);
        m_preview->B_Imprime->click();
        QVERIFY(printDialog.answered());
    });
    Application::instance().setExceptionHandler(nullptr);
    // The dialog must already offer the PDF path, so that accepting it unchanged is enough.
    QCOMPARE(offered, path);
    // Stopping is the user's choice, not an error: nothing may be reported, and only the status
    // line tells of it.
    if (failure == QLatin1String("stopped")) {
        QCOMPARE(reported, QString());
        QCOMPARE(m_preview->L_Status->text(), QStringLiteral("Impressão cancelada"));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.readAll(), older);
        return;
    }
    if (failure.isEmpty()) {
        QCOMPARE(reported, QString());
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(4) == "%PDF");
        // More than the 2048 bytes allowed in the "disk full" case, which shows that the limit
        // there does strike before the report is complete.
        QVERIFY(pdf.size() > 2048);
        return;
    }
    // Both remaining failures give the same message, with the path in the platform's notation.
    QCOMPARE(reported, QStringLiteral("Não foi possível gravar o relatório no arquivo %1.")
                           .arg(QDir::toNativeSeparators(path)));
    if (failure == QLatin1String("disk full")) {
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.readAll(), older);
        // Nothing half-written left beside it.
        QCOMPARE(QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(path).fileName()});
    }
}

QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
