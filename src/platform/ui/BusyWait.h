#pragma once

#include "StatementWait.h"

#include <QString>

// How the window waits for a statement running on the database thread: it goes on painting,
// shows the wait cursor at once and, after a moment, what it is doing and for how long; it
// takes no input that could start other work, and Esc cancels. A window closed meanwhile
// cancels the statement and closes once the action has ended.
class BusyWait final : public StatementWait
{
public:
    static BusyWait &instance();

    // The line shown while a statement runs, and how long after it starts.
    static QString text(qint64 elapsedMilliseconds);
    static constexpr int showAfterMilliseconds = 300;

    bool active() const override;
    void wait(PendingStatement &statement) override;

private:
    BusyWait() = default;
};
