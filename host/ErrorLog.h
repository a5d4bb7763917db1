#pragma once

#include <QString>

// Standard error of a run without a window. What Qt and the libraries say there goes to the
// host's log instead, Qt's messages with the time and the process, so that a run that succeeds
// writes nothing on standard error; the host's own messages still reach it.
class ErrorLog final
{
public:
    // $XDG_STATE_HOME/desossa/desossa-host.log, or ~/.local/state/desossa/desossa-host.log.
    static QString path();

    // Sends standard error to the log, for the rest of the run; false, and nothing changed,
    // where the log can't be opened.
    bool divert();
    // One line on the real standard error.
    void message(const QString &text) const;

private:
    int m_standardError = -1;
};
