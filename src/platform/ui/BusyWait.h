#pragma once

#include "StatementWait.h"

#include <QString>

// How the window waits for a statement running on the database thread: past a quick moment it
// goes on painting, shows the wait cursor and, after 0.3 s, what it is doing and for how long; it
// takes no input that could start other work, and Esc cancels. A window closed meanwhile
// cancels the statement and closes once the action has ended.
class BusyWait final : public StatementWait
{
public:
    static BusyWait &instance();

    // The line shown while a statement runs, and how long after it starts.
    static QString text(qint64 elapsedMilliseconds);
    static constexpr int showAfterMilliseconds = 300;
    // How long a statement may take before the window turns and shows the wait cursor.
    static constexpr int quickMilliseconds = 50;
    // How long after a search an Esc is taken as meant for it rather than for the window.
    static constexpr int lateEscapeMilliseconds = 500;

    bool active() const override;
    void wait(PendingStatement &statement) override;

private:
    BusyWait() = default;
};
