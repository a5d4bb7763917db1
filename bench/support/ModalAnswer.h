#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

// Answers the modal window on top once it is shown, active, done with its wait cursor and
// `ready`: from inside that window's own loop, where closing it is heard. A close sent while
// its pages are still counted, or to a window under another one, would be lost.
class ModalAnswer final : public QObject
{
public:
    using Ready = std::function<bool(QWidget *modal)>;
    using Answer = std::function<void(QWidget *modal)>;

    // Looked for every millisecond, so the answer comes within one of the window being ready.
    ModalAnswer(Ready ready, Answer answer);

private:
    void look();

    Ready m_ready;
    Answer m_answer;
    QTimer m_timer;
};
