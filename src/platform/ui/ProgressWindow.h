#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QProgressDialog>

#include <functional>

// The window shown while a report or a spreadsheet is written: what is done of how much, the
// other windows painting meanwhile but taking no input, and "Cancela" or Esc to stop.
class ProgressWindow final
{
public:
    // `unit` names what is counted: "Página", "Linha".
    ProgressWindow(QWidget *parent, const QString &title, const QString &unit);

    using Progress = std::function<void(int done, int total)>;

    // Work done in stages, shown as one bar that runs once: each stage fills its share of the
    // bar with its own steps. Its text says what it does; "%1" and "%2", where it has them,
    // take the step's done and total.
    struct Stage
    {
        QString text;
        int share = 1;
    };
    void setStages(const QList<Stage> &stages);
    // The steps from now on are the stage's; callable from the work aside.
    void enterStage(int stage);

    // `done` of `total`; throws Cancelled once the user has stopped the work.
    void step(int done, int total);
    Progress callback();
    // Runs `work` on a thread of its own while this window shows how far it got; the work
    // must touch no widget. Its progress throws Cancelled there once the user has stopped it,
    // and whatever the work throws is thrown here.
    void runAside(const std::function<void(const Progress &progress)> &work);
    QProgressDialog &dialog() { return m_dialog; }

private:
    void record(int done, int total);
    void show();

    QProgressDialog m_dialog;
    QString m_unit;
    QList<Stage> m_stages;
    QElapsedTimer m_sinceShown;
    // Where the work is, written by the work aside while the window reads it.
    QMutex m_lock;
    int m_stage = 0;
    int m_done = 0;
    int m_total = 0;
};
