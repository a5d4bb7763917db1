#pragma once

#include "Application.h"
#include "DataGrid.h"
#include "Database.h"
#include "ModalDriver.h"
#include "SearchDialog.h"
#include "TabWalk.h"
#include "TestPlant.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QStringList>
#include <QtTest>

// What the dialogs stand on in a suite: the demo plant behind the alias Data_Base, the users'
// regional settings, and an exception handler that keeps what reaches it instead of showing it;
// and the grid read and clicked as a user does.
class DialogSession final
{
public:
    DialogSession()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        database.setAliasName(QStringLiteral("Data_Base"));
        database.setHandle(&plant.connection());
        Application::instance().setExceptionHandler([this](QObject *, const std::exception &e) {
            errors.append(QString::fromUtf8(e.what()));
        });
    }
    ~DialogSession() { Application::instance().setExceptionHandler(nullptr); }

    // The family codes of the grid's rows, in their order.
    static QList<int> codes(const DataGrid *grid)
    {
        QList<int> found;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            found.append(grid->value(row, QStringLiteral("CODIGO_FAMILIA")).toInt());
        return found;
    }

    // Typed into the search text, then Enter there.
    static void search(QLineEdit *searchText, const QString &text)
    {
        searchText->setFocus();
        searchText->setText(text);
        QTest::keyClick(searchText, Qt::Key_Return);
    }

    static void clickTitle(DataGrid *grid, int column)
    {
        QHeaderView *titles = grid->horizontalHeader();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + 5,
                                 titles->height() / 2));
    }

    // The Tab walk from the first search field of a dialog that `open` shows, and the name of
    // the case mode chosen at the time (the last opening's).
    static QStringList tabWalkOf(SearchDialog *dialog, const std::function<void()> &open,
                                 bool backwards, QString &caseMode)
    {
        ModalDriver driver;
        QStringList walk;
        driver.answer([&] {
            for (const QRadioButton *mode : dialog->findChildren<QRadioButton *>()) {
                if (mode->isChecked())
                    caseMode = mode->objectName();
            }
            // The last case's drop-down list may still count as the active window here.
            QApplication::setActiveWindow(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            dialog->ComboBox1->setFocus();
            walk = tabWalk(backwards);
            dialog->reject();
        });
        open();
        if (!driver.answered())
            walk.append(QStringLiteral("<not answered>"));
        return walk;
    }

    TestPlant plant;
    Database database;
    QStringList errors;
};
