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

    // `done` of `total`; throws Cancelled once the user has stopped the work.
    void step(int done, int total);
    std::function<void(int done, int total)> callback();
    QProgressDialog &dialog() { return m_dialog; }

private:
    QProgressDialog m_dialog;
    QString m_unit;
    QElapsedTimer m_sinceShown;
};
