#pragma once

#include <QElapsedTimer>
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

    // `done` of `total`; throws Cancelled once the user has stopped the work.
    void step(int done, int total);
    Progress callback();
    // Runs `work` on a thread of its own while this window shows how far it got; the work
    // must touch no widget. Its progress throws Cancelled there once the user has stopped it,
    // and whatever the work throws is thrown here.
    void runAside(const std::function<void(const Progress &progress)> &work);
    QProgressDialog &dialog() { return m_dialog; }

private:
    void show(int done, int total);

    QProgressDialog m_dialog;
    QString m_unit;
    QElapsedTimer m_sinceShown;
};
