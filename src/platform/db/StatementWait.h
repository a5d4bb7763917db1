#pragma once

class PendingStatement;

// How a thread spends the time its statement runs on the database thread.
class StatementWait
{
public:
    virtual ~StatementWait() = default;
    // False where statements should run on the caller's own thread (nobody is watching).
    virtual bool active() const = 0;
    // Returns once `statement` has finished or was cancelled.
    virtual void wait(PendingStatement &statement) = 0;
};
