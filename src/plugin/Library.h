#pragma once

#include <QDateTime>

#include <functional>

class QSqlDatabase;

// Start-up, the three entry points' work, and tear-down of the library.
class Library final
{
public:
    static void startUp();
    static bool isStarted();
    static void dbSync(const QSqlDatabase *handle);
    // `localNow` reads the computer's clock; tests give their own.
    static void openScreen(bool modal, const std::function<QDateTime()> &localNow);
    // A tab's report, or the yield's, written to a PDF file, or a tab's grid to a spreadsheet
    // file, without showing the screen; `request` as the print request reads it. The message
    // of what failed, or nothing.
    static QString printReport(const QString &request);
    static void exit();
};
