// The numeric edit driven by real keystrokes and focus changes on a shown window.
#include "TNumEdit.h"
#include "ValueCases.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>

namespace {

// Replaces the beep with a count, so a case can check that a refusal beeped exactly once and that
// accepted input stayed silent. init() builds a new edit for each run, so the count starts at 0
// without a reset.
class CountingNumEdit final : public TNumEdit
{
public:
    using TNumEdit::TNumEdit;
    int beeps = 0;

protected:
    void Beep() override { ++beeps; }
};

// The leftmost and rightmost columns where the control painted text.
QPair<int, int> inkColumns(QWidget *widget)
{
    // grab() renders the widget with its frame; the loops leave out a border of 4 pixels on each
    // side so that the frame isn't taken for text.
    const QImage image = widget->grab().toImage();
    // The start values are inverted: with no dark pixel the result is {width, -1}, so a negative
    // second value means that nothing was painted.
    int left = image.width(), right = -1;
    for (int y = 4; y < image.height() - 4; ++y) {
        for (int x = 4; x < image.width() - 4; ++x) {
            // Ink is whatever is darker than mid-grey, which presumes dark text on a light
            // background.
            if (qGray(image.pixel(x, y)) < 128) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return {left, right};
}

} // namespace

// Drives a real edit next to a plain line edit in an active window, since entry, exit and the
// range check hang on focus moving between the two. init() and cleanup() run around each slot and
// each data row, so no text, handler or range carries over. A case starts with the focus on m_next
// and enters the edit itself, mostly through focusEdit().
class NumEditTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void keys_data();
    void keys();
    void keysWithFullStopAsDecimalSeparator();
    void keyHandlersRunBeforeTheFilter();
    void valueReadsTheText_data();
    void valueReadsTheText();
    void valueAndDecimalsRewriteTheText();
    void enteringNormalisesAndSelects();
    void pastes_data();
    void pastes();
    void menuPasteTakesWhatCtrlVTakes();
    void rangeCheck_data();
    void rangeCheck();
    void switchingWindowsIsNeitherExitNorEntry();
    void mouseSelectsAllOnlyWhenItGivesTheFocus();
    void paintsTheDisplayFormWhileUnfocused();
    void alignment_data();
    void alignment();

private:
    void focusEdit();

    // Owns the window and, through Qt's parent links, both edits; the raw pointers below are valid
    // only between init() and cleanup().
    std::unique_ptr<QWidget> m_window;
    CountingNumEdit *m_edit = nullptr;
    QLineEdit *m_next = nullptr;
};

void NumEditTest::init()
{
    // Puts Brazil back before each run, because some cases switch the default locale to another
    // and it outlives the window.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_window = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(m_window.get());
    m_edit = new CountingNumEdit(m_window.get());
    m_edit->setObjectName(QStringLiteral("NumEdit1"));
    m_edit->setFixedWidth(200);
    m_next = new QLineEdit(m_window.get());
    layout->addWidget(m_edit);
    layout->addWidget(m_next);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    // A widget has the keyboard focus only in the active window, so without this wait the focus
    // checks could fail at random.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_next->setFocus(); // each case enters the edit itself
    QVERIFY(m_next->hasFocus());
}

void NumEditTest::cleanup()
{
    m_window.reset();
}

// Enters the edit as the Tab key would. A failed check returns from this helper only; the calling
// slot is marked as failed but runs on.
void NumEditTest::focusEdit()
{
    m_edit->setFocus(Qt::TabFocusReason);
    QVERIFY(m_edit->hasFocus());
}

// Each row sets a text and a selection, sends one key and gives the text, caret and beep that must
// follow. A selLength of 0 means a bare caret at selStart.
void NumEditTest::keys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret"); // -1: not checked
    QTest::addColumn<bool>("beep");
    // A zero value takes no sign: the key is swallowed without a beep, unlike a refused key. With
    // everything selected, or with no text, the minus starts a new number instead.
    QTest::newRow("value 0, nothing selected: minus")
        << "0,00" << 2 << 2 << 0 << '-' << "0,00" << 2 << false;
    QTest::newRow("value 0, part selected: minus")
        << "0,00" << 2 << 0 << 2 << '-' << "0,00" << -1 << false;
    QTest::newRow("all selected: minus") << "12,50" << 2 << 0 << 5 << '-' << "-" << 1 << false;
    QTest::newRow("empty: minus") << "" << 2 << 0 << 0 << '-' << "-" << 1 << false;
    // The sign goes to the front wherever the caret stands, and the caret keeps its place among
    // the digits: 1 becomes 2 here, and 3 becomes 2 when the next row removes the sign.
    QTest::newRow("caret after the 1: minus")
        << "12,50" << 2 << 1 << 0 << '-' << "-12,50" << 2 << false;
    QTest::newRow("negative: minus") << "-12,50" << 2 << 3 << 0 << '-' << "12,50" << 2 << false;
    QTest::newRow("no places: comma") << "12" << 0 << 2 << 0 << ',' << "12" << -1 << true;
    QTest::newRow("no places: full stop") << "12" << 0 << 2 << 0 << '.' << "12" << -1 << true;
    // A digit at position 0 would stand before the sign, so it is refused.
    QTest::newRow("digit before the minus")
        << "-12,50" << 2 << 0 << 0 << '5' << "-12,50" << 0 << true;
    // Both decimal places are taken and the caret is behind them, so the digit has nowhere to go.
    // In the two rows below, a digit follows the caret and is overwritten, which keeps the length
    // at two places.
    QTest::newRow("full decimals, at the end: digit")
        << "3,45" << 2 << 4 << 0 << '9' << "3,45" << 4 << true;
    QTest::newRow("between 4 and 5: 9") << "3,45" << 2 << 3 << 0 << '9' << "3,49" << 4 << false;
    QTest::newRow("after the comma: 9") << "3,45" << 2 << 2 << 0 << '9' << "3,94" << 3 << false;
    QTest::newRow("at the end: Backspace") << "3,45" << 2 << 4 << 0 << '\b' << "3,4" << 3 << false;
    QTest::newRow("between 4 and 5: Backspace")
        << "3,45" << 2 << 3 << 0 << '\b' << "3,5" << 2 << false;
    // The comma splits 1234 into 1 and 234, and the decimals are cut to two places: 1,23, with the
    // caret behind the comma.
    QTest::newRow("1234, after the 1: comma")
        << "1234" << 2 << 1 << 0 << ',' << "1,23" << 2 << false;
    // A text has one separator at most: with a comma already there, the key moves the caret from 0
    // to 3, just behind it, and changes nothing.
    QTest::newRow("12,50 at 0: comma") << "12,50" << 2 << 0 << 0 << ',' << "12,50" << 3 << false;
    QTest::newRow("full stop types the comma")
        << "12" << 2 << 2 << 0 << '.' << "12," << 3 << false;
    QTest::newRow("letter") << "12" << 2 << 2 << 0 << 'x' << "12" << 2 << true;
    QTest::newRow("blank") << "12" << 2 << 1 << 0 << ' ' << "12" << 1 << true;
}

void NumEditTest::keys()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(char, key);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    QFETCH(bool, beep);
    // The order matters: setDecimals() rewrites the text and entering normalises it, so the row's
    // text and selection must be set after both or they would be lost.
    m_edit->setDecimals(decimals);
    focusEdit();
    m_edit->setText(text);
    m_edit->setSelection(selStart, selLength);
    if (key == '\b')
        QTest::keyClick(m_edit, Qt::Key_Backspace);
    else
        QTest::keyClick(m_edit, key);
    QCOMPARE(m_edit->text(), expected);
    if (caret >= 0)
        QCOMPARE(m_edit->cursorPosition(), caret);
    QCOMPARE(m_edit->beeps, beep ? 1 : 0);
}

void NumEditTest::keysWithFullStopAsDecimalSeparator()
{
    // The edit already exists when the default locale changes, yet the next setValue() writes a
    // full stop: the locale isn't fixed at construction.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_edit->setValue(1234);
    focusEdit();
    QCOMPARE(m_edit->text(), QStringLiteral("1234.00"));
    m_edit->setText(QStringLiteral("1234"));
    m_edit->setCursorPosition(1);
    QTest::keyClick(m_edit, ','); // either key types the locale's separator
    QCOMPARE(m_edit->text(), QStringLiteral("1.23"));
    QCOMPARE(m_edit->cursorPosition(), 2);
    // The caret is already behind the separator, so the key leaves it at 2.
    QTest::keyClick(m_edit, '.');
    QCOMPARE(m_edit->cursorPosition(), 2);
    // At 3 the caret stands between the 2 and the 3 of 1.23, so the 9 overwrites the 3.
    m_edit->setCursorPosition(3);
    QTest::keyClick(m_edit, '9');
    QCOMPARE(m_edit->text(), QStringLiteral("1.29"));
    QCOMPARE(m_edit->Value(), 1.29L);
    QCOMPARE(m_edit->beeps, 0);
    // The grouped form is shown while the edit is unfocused, so the focus must leave first.
    m_next->setFocus();
    m_edit->setValue(-1234.5);
    QCOMPARE(m_edit->shownText(), QStringLiteral("-1,234.50"));
}

// Both handlers take the key by reference and may change it before the filter sees it. Of 1, x and
// 9, the 1 passes, the x becomes a 7 and the 9 is dropped at key down, which leaves 17 and no
// beep.
void NumEditTest::keyHandlersRunBeforeTheFilter()
{
    int f3 = 0;
    m_edit->OnKeyDown = [&](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 || key == Qt::Key_9) {
            f3 += key == Qt::Key_F3;
            // Zero swallows the key: the 9 never reaches the text.
            key = 0;
        }
    };
    m_edit->OnKeyPress = [](QObject *, QChar &key) {
        // The filter refuses an x with a beep; no beep here proves that it judged the replaced
        // key.
        if (key == u'x')
            key = u'7';
    };
    focusEdit();
    m_edit->setText(QString());
    QTest::keyClick(m_edit, Qt::Key_F3);
    QTest::keyClicks(m_edit, QStringLiteral("1x9"));
    QCOMPARE(f3, 1);
    QCOMPARE(m_edit->text(), QStringLiteral("17"));
    QCOMPARE(m_edit->beeps, 0);
}

void NumEditTest::valueReadsTheText_data()
{
    // Adds the columns text and expected along with shared rows, which tst_numedittext.cpp also
    // runs through the parser alone.
    addValueCases();
}

void NumEditTest::valueReadsTheText()
{
    QFETCH(QString, text);
    QFETCH(long double, expected);
    focusEdit();
    // Set after entering, since entry would rewrite the text before Value() could read it.
    m_edit->setText(text);
    QCOMPARE(m_edit->Value(), expected);
}

void NumEditTest::valueAndDecimalsRewriteTheText()
{
    // An untouched edit already holds a zero with two places.
    QCOMPARE(m_edit->text(), QStringLiteral("0,00"));
    m_edit->setValue(1234.5);
    QCOMPARE(m_edit->text(), QStringLiteral("1234,50"));
    // text() stays ungrouped for editing; the thousands separator appears only in the shown form.
    QCOMPARE(m_edit->shownText(), QStringLiteral("1.234,50"));
    m_edit->setShowSeparator(false);
    QCOMPARE(m_edit->shownText(), QStringLiteral("1234,50"));
    m_edit->setValue(3.456);
    QCOMPARE(m_edit->text(), QStringLiteral("3,46"));
    m_edit->setDecimals(1);
    QCOMPARE(m_edit->text(), QStringLiteral("3,5"));
    focusEdit();
    m_edit->setValue(7);
    // Setting a value while the edit has the focus selects the new text, as entry does.
    QCOMPARE(m_edit->selectedText(), QStringLiteral("7,0"));
}

void NumEditTest::enteringNormalisesAndSelects()
{
    QString textOnEnter;
    // Runs on both entries, and the second overwrites what the first stored. Reading the text
    // inside the handler shows that it was normalised before OnEnter ran, not after.
    m_edit->OnEnter = [&](QObject *) { textOnEnter = m_edit->text(); };
    focusEdit();
    m_edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1.234,5"));
    QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
    // An accepted paste stays as it was written; the rewriting to 1234,50 waits for the next
    // entry.
    QCOMPARE(m_edit->text(), QStringLiteral("1.234,5"));
    QTest::keyClick(m_edit, Qt::Key_Tab);
    QVERIFY(m_next->hasFocus());
    QTest::keyClick(m_next, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(m_edit->hasFocus());
    QCOMPARE(m_edit->text(), QStringLiteral("1234,50"));
    QCOMPARE(m_edit->selectedText(), QStringLiteral("1234,50"));
    QCOMPARE(textOnEnter, QStringLiteral("1234,50"));
}

// Each paste goes into an edit that holds 7 with two places. A caret of -1 keeps the selection
// made on entry, so the paste replaces the whole text; otherwise it goes in at that position.
void NumEditTest::pastes_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("caret"); // -1: all of the text selected, as on entry
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("entered"); // the text on entering again; empty: refused
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const QLocale unitedStates(QLocale::English, QLocale::UnitedStates);
    const QString digits5000(5000, u'9');
    QTest::newRow("pt_BR: grouped") << brazil << -1 << "1.234,56" << "1234,56";
    QTest::newRow("pt_BR: plain") << brazil << -1 << "1234,56" << "1234,56";
    QTest::newRow("pt_BR: negative, grouped") << brazil << -1 << "-1.234.567,5" << "-1234567,50";
    QTest::newRow("pt_BR: blanks around") << brazil << -1 << " 12,5\n" << "12,50";
    QTest::newRow("pt_BR: 0,005 rounds up") << brazil << -1 << "0,005" << "0,01";
    // 0,015 has no exact binary form, so the half must be judged by its decimal digits to give
    // 0,02.
    QTest::newRow("pt_BR: 0,015 rounds up") << brazil << -1 << "0,015" << "0,02";
    QTest::newRow("pt_BR: -0,005 rounds away from zero") << brazil << -1 << "-0,005" << "-0,01";
    QTest::newRow("pt_BR: a digit at the caret") << brazil << 1 << "5" << "75,00";
    // Position 3 lies between the two zeros of 7,00, so the 5 lands in the second decimal place.
    QTest::newRow("pt_BR: inside full decimals") << brazil << 3 << "5" << "7,05";
    QTest::newRow("pt_BR: refused inside full decimals") << brazil << 3 << "x" << "";
    QTest::newRow("pt_BR: English form") << brazil << -1 << "1,234.56" << "";
    QTest::newRow("pt_BR: exponent") << brazil << -1 << "1.5e-3" << "";
    QTest::newRow("pt_BR: inner minus") << brazil << -1 << "12-3" << "";
    // In this locale the full stop only groups thousands, so 12.34 is a group of two digits and
    // not a decimal number.
    QTest::newRow("pt_BR: groups misplaced") << brazil << -1 << "12.34" << "";
    QTest::newRow("pt_BR: first group of four") << brazil << -1 << "1234.567,5" << "";
    QTest::newRow("pt_BR: a group of two") << brazil << -1 << "1.23.456" << "";
    QTest::newRow("pt_BR: a group of four") << brazil << -1 << "1.2345,5" << "";
    QTest::newRow("pt_BR: a leading zero group") << brazil << -1 << "0.123,5" << "";
    QTest::newRow("pt_BR: 5,000 digits") << brazil << -1 << digits5000 << "";
    QTest::newRow("pt_BR: more digits than it keeps") << brazil << -1 << QString(25, u'9') << "";
    // The minus key would toggle the sign from this caret position; a pasted minus is taken
    // literally, and 7-,00 is no number.
    QTest::newRow("pt_BR: a minus into the digits") << brazil << 1 << "-" << "";
    // An empty clipboard counts as a refusal too: it beeps and must not wipe the selected text.
    QTest::newRow("pt_BR: nothing") << brazil << -1 << "" << "";
    QTest::newRow("en_US: grouped") << unitedStates << -1 << "1,234.56" << "1234.56";
    QTest::newRow("en_US: plain") << unitedStates << -1 << "1234.56" << "1234.56";
    QTest::newRow("en_US: 0.005 rounds up") << unitedStates << -1 << "0.005" << "0.01";
    QTest::newRow("en_US: Brazilian form") << unitedStates << -1 << "1.234,56" << "";
    QTest::newRow("en_US: first group of four") << unitedStates << -1 << "1234,567.5" << "";
    QTest::newRow("en_US: groups of two") << unitedStates << -1 << "1,23,456" << "";
    QTest::newRow("en_US: exponent") << unitedStates << -1 << "1.5e-3" << "";
    QTest::newRow("en_US: inner minus") << unitedStates << -1 << "12-3" << "";
    QTest::newRow("en_US: 5,000 digits") << unitedStates << -1 << digits5000 << "";
}

void NumEditTest::pastes()
{
    QFETCH(QLocale, locale);
    QFETCH(int, caret);
    QFETCH(QString, pasted);
    QFETCH(QString, entered);
    // Must come before setValue(), which writes the 7 with the separator of the locale in force.
    QLocale::setDefault(locale);
    m_edit->setValue(7);
    focusEdit();
    const QString before = m_edit->text();
    if (caret >= 0)
        m_edit->setCursorPosition(caret);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
    // A refusal leaves text and value untouched and beeps once, however long the paste was.
    if (entered.isEmpty()) {
        QCOMPARE(m_edit->text(), before);
        QCOMPARE(m_edit->beeps, 1);
        QCOMPARE(m_edit->Value(), 7.0L);
        return;
    }
    QCOMPARE(m_edit->beeps, 0);
    // Leaving and coming back triggers the normalising that entered describes.
    QTest::keyClick(m_edit, Qt::Key_Tab);
    QTest::keyClick(m_next, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(m_edit->hasFocus());
    QCOMPARE(m_edit->text(), entered);
}

void NumEditTest::menuPasteTakesWhatCtrlVTakes()
{
    m_edit->setValue(7);
    focusEdit();
    const auto pasteFromMenu = [this](const QString &text) {
        QApplication::clipboard()->setText(text);
        bool answered = false;
        // Queued before the event is sent, so it runs as soon as events are processed, either in a
        // loop that the menu runs itself or in the wait below.
        QTimer::singleShot(0, [&answered] {
            // Set before the checks, so that a failure among them doesn't leave the wait running
            // into its timeout.
            answered = true;
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            // The standard menu's paste is the one that Ctrl+V names.
            const QString shortcut =
                QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            for (QAction *action : menu->actions()) {
                // Menu texts end with their shortcut, so the match doesn't depend on the
                // translated label.
                if (action->text().endsWith(shortcut))
                    action->trigger();
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                m_edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(m_edit, &event);
        QTRY_VERIFY(answered);
    };
    pasteFromMenu(QStringLiteral("1,234.56"));
    QCOMPARE(m_edit->text(), QStringLiteral("7,00"));
    QCOMPARE(m_edit->beeps, 1);
    // Selecting everything makes the second paste replace 7,00 rather than go into it.
    m_edit->selectAll();
    pasteFromMenu(QStringLiteral("1.234,56"));
    QCOMPARE(m_edit->text(), QStringLiteral("1.234,56"));
    // Still the one beep of the refused paste; the accepted one added none.
    QCOMPARE(m_edit->beeps, 1);
}

// Both bounds belong to the range, so 1 and 10 pass.
void NumEditTest::rangeCheck_data()
{
    QTest::addColumn<long double>("minimum");
    QTest::addColumn<long double>("maximum");
    QTest::addColumn<long double>("value");
    QTest::addColumn<bool>("handler");
    QTest::addColumn<bool>("passes");
    QTest::newRow("1..10: 11") << 1.0L << 10.0L << 11.0L << true << false;
    QTest::newRow("1..10: 0") << 1.0L << 10.0L << 0.0L << true << false;
    QTest::newRow("1..10: 0, no handler beeps") << 1.0L << 10.0L << 0.0L << false << false;
    QTest::newRow("1..10: 1") << 1.0L << 10.0L << 1.0L << true << true;
    QTest::newRow("1..10: 10") << 1.0L << 10.0L << 10.0L << true << true;
    // With the minimum above the maximum nothing fits: 5 and 1 exceed 0, and 0 is below 1.
    QTest::newRow("1..0: 5") << 1.0L << 0.0L << 5.0L << true << false;
    QTest::newRow("1..0: 1") << 1.0L << 0.0L << 1.0L << true << false;
    QTest::newRow("1..0: 0") << 1.0L << 0.0L << 0.0L << true << false;
    // Both bounds at 0 switch the check off instead of allowing 0 alone.
    QTest::newRow("no range: -5") << 0.0L << 0.0L << -5.0L << true << true;
}

void NumEditTest::rangeCheck()
{
    QFETCH(long double, minimum);
    QFETCH(long double, maximum);
    QFETCH(long double, value);
    QFETCH(bool, handler);
    QFETCH(bool, passes);
    int outOfRange = 0, exits = 0, enters = 0;
    m_edit->OnEnter = [&](QObject *) { ++enters; };
    // A handler takes the place of the beep, so a refused exit must give one or the other, never
    // both.
    if (handler)
        m_edit->OnOutOfRange = [&](QObject *sender) {
            QCOMPARE(sender, m_edit);
            ++outOfRange;
        };
    m_edit->OnExit = [&](QObject *) { ++exits; };
    m_edit->setMinValue(minimum);
    m_edit->setMaxValue(maximum);
    focusEdit();
    // Accepted even when out of range: the check waits for the exit, and the single call counted
    // below would be two if it ran here as well.
    m_edit->setValue(value);
    // Drops the selection that setValue() made, so that a full selection at the end can come only
    // from the refused exit.
    m_edit->setCursorPosition(0);
    QTest::keyClick(m_edit, Qt::Key_Tab);
    QCOMPARE(m_next->hasFocus(), passes);
    QCOMPARE(enters, 1); // keeping the focus is no new entry
    QCOMPARE(exits, passes ? 1 : 0);
    QCOMPARE(outOfRange, !passes && handler ? 1 : 0);
    QCOMPARE(m_edit->beeps, !passes && !handler ? 1 : 0);
    if (!passes) {
        QVERIFY(m_edit->hasFocus());
        QCOMPARE(QApplication::focusWidget(), m_edit);
        QCOMPARE(m_edit->selectedText(), m_edit->text());
    }
}

// Losing the focus to another window must not count as leaving. The 11,5 would expose both
// mistakes: it is above the maximum of 10, and an entry would turn it into 11,50.
void NumEditTest::switchingWindowsIsNeitherExitNorEntry()
{
    int outOfRange = 0, exits = 0, enters = 0;
    m_edit->OnOutOfRange = [&](QObject *) { ++outOfRange; };
    m_edit->OnExit = [&](QObject *) { ++exits; };
    m_edit->OnEnter = [&](QObject *) { ++enters; };
    m_edit->setMinValue(1);
    m_edit->setMaxValue(10);
    focusEdit();
    m_edit->setText(QStringLiteral("11,5"));
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(m_edit->hasFocus());
    QCOMPARE(m_edit->text(), QStringLiteral("11,5")); // not normalised: no new entry
    QCOMPARE(enters, 1);
    QCOMPARE(exits, 0);
    QCOMPARE(outOfRange, 0);
}

void NumEditTest::mouseSelectsAllOnlyWhenItGivesTheFocus()
{
    m_edit->setValue(1234.5);
    m_next->setFocus();
    QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(10, m_edit->height() / 2));
    QVERIFY(m_edit->hasFocus());
    // The click that brings the focus selects everything instead of placing the caret under the
    // mouse.
    QCOMPARE(m_edit->selectedText(), QStringLiteral("1234,50"));
    const QPoint end(m_edit->width() - 5, m_edit->height() / 2);
    // The edit has the focus by now, so this click places the caret and drops the selection.
    QTest::mouseClick(m_edit, Qt::LeftButton, {}, end);
    QVERIFY(!m_edit->hasSelectedText());
}

// Measures the painted pixels, because text() stays ungrouped and can't show what is drawn.
// Without the separator the same value is narrower, so its left edge moves right while the right
// edge stays.
void NumEditTest::paintsTheDisplayFormWhileUnfocused()
{
    m_edit->setValue(1234.5);
    m_next->setFocus();
    const auto grouped = inkColumns(m_edit);
    m_edit->setShowSeparator(false);
    const auto plain = inkColumns(m_edit);
    QVERIFY(grouped.second >= 0 && plain.second >= 0);
    // The same right edge; the thousands separator makes the grouped text wider.
    QVERIFY(qAbs(grouped.second - plain.second) <= 1);
    QVERIFY(grouped.first < plain.first);
}

void NumEditTest::alignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::newRow("left") << int(TNumEdit::TAlignment::Left);
    QTest::newRow("right") << int(TNumEdit::TAlignment::Right);
    QTest::newRow("centre") << int(TNumEdit::TAlignment::Center);
}

// Checks the alignment twice: by the ink of the unfocused edit, which paints its own display form,
// and by the property of the base class once the edit is entered.
void NumEditTest::alignment()
{
    QFETCH(int, alignment);
    m_edit->setValue(5);
    m_edit->setAlignment(TNumEdit::TAlignment(alignment));
    m_next->setFocus();
    const auto [left, right] = inkColumns(m_edit);
    QVERIFY(right > left);
    const int width = m_edit->width();
    switch (TNumEdit::TAlignment(alignment)) {
    case TNumEdit::TAlignment::Left:
        QVERIFY2(left < 12, qPrintable(QString::number(left)));
        break;
    case TNumEdit::TAlignment::Right:
        QVERIFY2(right > width - 12, qPrintable(QString::number(right)));
        break;
    case TNumEdit::TAlignment::Center:
        // Compares the middle of the ink with the middle of the edit: at a width of 200, ink from
        // 80 to 118 has its middle at 99, within 3 of 100.
        QVERIFY2(qAbs((left + right) / 2 - width / 2) <= 3, qPrintable(QString::number(left)));
        break;
    }
    focusEdit();
    // The mask removes the vertical flags, which would otherwise spoil the comparison.
    QCOMPARE(m_edit->QLineEdit::alignment() & Qt::AlignHorizontal_Mask,
             TNumEdit::TAlignment(alignment) == TNumEdit::TAlignment::Left  ? Qt::AlignLeft
             : TNumEdit::TAlignment(alignment) == TNumEdit::TAlignment::Right ? Qt::AlignRight
                                                                               : Qt::AlignHCenter);
}

QTEST_MAIN(NumEditTest)
#include "tst_numedit.moc"
