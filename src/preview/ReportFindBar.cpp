/*
 * Searches a report's pages from a small bar without blocking the window. Typing restarts a pause
 * timer; when it runs out, or on Enter or a button, a changed text starts a new search from the
 * page in view. A second timer then reads pages in short slices until the search and the reading
 * ahead are done. The search object is shared with the viewer, and its change signal refreshes the
 * count. Closing the bar stops both timers and clears the search.
 */
#include "ReportFindBar.h"

#include "Application.h"
#include "ReportViewer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {
// A pause in typing this long starts the search; Enter starts it at once.
constexpr int typingPause = 250;
// Long enough to read a few pages, short enough that keys and painting go on between slices.
constexpr int sliceMilliseconds = 15;

QToolButton *barButton(QWidget *bar, const QString &name, const QString &hint,
                       QStyle::StandardPixmap icon)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(bar->style()->standardIcon(icon));
    button->setAutoRaise(true);
    // Clicking a button leaves the keyboard focus in the text field, so typing, Enter and Esc go
    // on working there.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
}

ReportFindBar::ReportFindBar(ReportViewer *viewer, QWidget *parent)
    : QWidget(parent)
    , m_viewer(viewer)
{
    setObjectName(QStringLiteral("FindBar"));
    auto *label = new QLabel(tr("&Localizar:"), this);
    E_Localizar = new QLineEdit(this);
    E_Localizar->setObjectName(QStringLiteral("E_Localizar"));
    E_Localizar->setPlaceholderText(tr("nome, código ou valor"));
    E_Localizar->setClearButtonEnabled(true);
    E_Localizar->setMinimumWidth(220);
    E_Localizar->installEventFilter(this);
    label->setBuddy(E_Localizar);
    B_Anterior = barButton(this, QStringLiteral("B_Anterior"),
                           tr("Ocorrência anterior (Shift+F3)"), QStyle::SP_ArrowUp);
    B_Proxima = barButton(this, QStringLiteral("B_Proxima"),
                          tr("Próxima ocorrência (F3)"), QStyle::SP_ArrowDown);
    L_Ocorrencias = new QLabel(this);
    L_Ocorrencias->setObjectName(QStringLiteral("L_Ocorrencias"));
    B_FecharBusca = barButton(this, QStringLiteral("B_FecharBusca"),
                              tr("Fechar a busca (Esc)"),
                              QStyle::SP_TitleBarCloseButton);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
    layout->addWidget(E_Localizar);
    layout->addWidget(B_Anterior);
    layout->addWidget(B_Proxima);
    layout->addWidget(L_Ocorrencias);
    layout->addStretch(1);
    layout->addWidget(B_FecharBusca);

    m_typing.setSingleShot(true);
    m_typing.setInterval(typingPause);
    // An interval of 0 fires on each turn of the event loop, so slices follow one another with
    // input and painting handled in between.
    m_slices.setInterval(0);
    Application &app = Application::instance();
    connect(&m_typing, &QTimer::timeout, this, app.guard(this, [this] { startIfChanged(); }));
    connect(&m_slices, &QTimer::timeout, this, app.guard(this, [this] { readSlice(); }));
    // Each edit by the user restarts the single-shot timer, so the pause counts from the last
    // keystroke; text set by code does not trigger it.
    connect(E_Localizar, &QLineEdit::textEdited, &m_typing, qOverload<>(&QTimer::start));
    connect(B_Anterior, &QToolButton::clicked, this, app.guard(this, [this] { findPrevious(); }));
    connect(B_Proxima, &QToolButton::clicked, this, app.guard(this, [this] { findNext(); }));
    connect(B_FecharBusca, &QToolButton::clicked, this, [this] { dismiss(); });
    connect(&m_search, &ReportSearch::changed, this, &ReportFindBar::showCount);
    // New pages make the hits and the texts read stale.
    connect(viewer, &ReportViewer::pageModelChanged, this, [this] {
        m_search.setModel(m_viewer->pageModel());
        // A hidden bar reads nothing; open() starts the slices when it is shown.
        if (isVisible())
            m_slices.start();
    });
    m_search.setModel(viewer->pageModel());
    // The viewer is handed a pointer to a member of this bar, not an object of its own.
    viewer->setSearch(&m_search);
    hide();
}

void ReportFindBar::open()
{
    show();
    // The pages' texts are read while the text is typed.
    m_slices.start();
    E_Localizar->setFocus(Qt::ShortcutFocusReason);
    E_Localizar->selectAll();
}

void ReportFindBar::dismiss()
{
    // Both timers stop before the search is cleared, or a pending tick could start it or read
    // pages again behind the hidden bar.
    m_typing.stop();
    m_slices.stop();
    m_search.clear();
    hide();
    Q_EMIT dismissed();
}

void ReportFindBar::findNext()
{
    // A text not yet searched starts its search and does not step as well, so Enter straight after
    // typing does not skip past the first hit.
    if (!startIfChanged())
        m_search.next();
}

void ReportFindBar::findPrevious()
{
    if (!startIfChanged())
        m_search.previous();
}

const ReportSearch &ReportFindBar::search() const
{
    return m_search;
}

bool ReportFindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != E_Localizar)
        return QWidget::eventFilter(watched, event);
    // Esc in the field closes the bar, not the window, whose menu holds Esc as a shortcut.
    if (event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver Esc as an ordinary key press to the field, which
        // comes back through this filter and closes the bar below.
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        dismiss();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Application::instance().dispatch(this, [this, key] {
            if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
        });
        return true;
    default:
        return false;
    }
}

bool ReportFindBar::startIfChanged()
{
    // Whoever calls, the pending pause is over: Enter during it starts the search now, and the
    // timer must not fire afterwards.
    m_typing.stop();
    const QString text = E_Localizar->text();
    if (text == m_search.text())
        return false;
    // Turns the page number into an index from 0: page 3 gives 2, and a current page of 0 gives 0
    // instead of -1.
    m_search.start(text, std::max(0, m_viewer->currentPage() - 1));
    // The first slice now: a hit near the start shows without waiting for a turn.
    readSlice();
    return true;
}

void ReportFindBar::readSlice()
{
    // Stopped first: a failing page ends the search instead of failing again and again.
    m_slices.stop();
    const bool searched = m_search.readSlice(sliceMilliseconds);
    // Reading ahead waits until the search is through, so hits come before preparation. The timer
    // restarts while either has work left; a turn that does both may take about two slices, 30 ms.
    if (!searched || !m_search.readAhead(sliceMilliseconds))
        m_slices.start();
}

void ReportFindBar::showCount()
{
    // While pages remain unread the total is provisional and gets an ellipsis: current index 2 of
    // 12 hits shows "3 de 12…", and "3 de 12" once finished. No hits yet counts as still searching
    // until the last page is read.
    const bool whole = m_search.isFinished();
    QString text;
    if (m_search.text().isEmpty())
        text.clear();
    else if (m_search.count() == 0 && whole)
        text = tr("Nenhuma ocorrência");
    else if (m_search.currentIndex() < 0)
        text = tr("Procurando…");
    else
        text = tr("%1 de %2%3")
                   .arg(m_search.currentIndex() + 1)
                   .arg(m_search.count())
                   .arg(whole ? QString() : QStringLiteral("…"));
    L_Ocorrencias->setText(text);
}
