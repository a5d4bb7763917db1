#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

class QSqlDriver;

// A statement handed to the database thread, as the thread that waits for it sees it.
class PendingStatement final : public QObject
{
    Q_OBJECT
public:
    // What both threads share; it outlives a statement that was given up on.
    struct State {
        std::atomic<bool> finished = false;
        std::atomic<bool> abandoned = false;
        std::atomic<QSqlDriver *> driver = nullptr; // set while the statement runs
        std::exception_ptr error;
        std::mutex mutex;
        std::condition_variable done; // told once `finished` is set
    };

    PendingStatement(std::shared_ptr<State> state, bool cancellable);

    bool isFinished() const { return m_state->finished; }
    bool isCancelled() const { return m_state->abandoned; }
    bool isCancellable() const { return m_cancellable; }
    // Blocks up to `milliseconds` for the statement to finish; true when it has.
    bool waitFor(int milliseconds);
    // Stops waiting: the engine is told to stop the statement where it can, and whatever it
    // still returns is dropped.
    void cancel();
    // Gives the statement up and tells the engine to stop it where it can; nobody is told.
    static void stop(State &state);
    // Called on the waiting thread whenever the database thread is done with a statement.
    void notifyFinished();

Q_SIGNALS:
    void finished();

private:
    std::shared_ptr<State> m_state;
    bool m_cancellable;
};
