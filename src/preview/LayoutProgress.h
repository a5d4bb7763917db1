#pragma once

#include "ProgressWindow.h"
#include "Report.h"

#include <QElapsedTimer>
#include <QString>

#include <optional>

class QWidget;

// The wait while a report's pages are counted: the wait cursor at once, the windows painting
// every few milliseconds but taking no input, and once the count runs long a progress window
// of the rows walked, whose "Cancela" or Esc stops the layout with Cancelled.
class LayoutProgress final
{
public:
    LayoutProgress(QWidget *parent, const QString &title);
    ~LayoutProgress();
    Q_DISABLE_COPY_MOVE(LayoutProgress)

    Report::Progress callback();

private:
    void step(int done, int total);

    QWidget *m_parent;
    QString m_title;
    QElapsedTimer m_started;
    QElapsedTimer m_sinceTurn;
    std::optional<ProgressWindow> m_window;
};
