/*
 * Runs the library's life from start-up to tear-down through a handful of global instances that
 * the Application object owns. Start-up makes the dialogs and the data module, and must come
 * before the other calls, which use them unchecked. A database sync takes over the host's
 * connection, reads its session parameters and switches the language. A screen can then be opened,
 * or a report or export run without showing one. Exit releases everything in dependency order and
 * allows a fresh start-up.
 */
#include "Library.h"

#include "Application.h"
#include "DateFormat.h"
#include "DeboningScreenRequest.h"
#include "Error.h"
#include "Helpers.h"
#include "LeParametrosSessao.h"
#include "Localizer.h"
#include "PrintRequest.h"
#include "QtTranslations.h"
#include "TDataModule_Library.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"
#include "TF_Erro.h"
#include "TF_PesquisaGlobal.h"
#include "TF_PesquisaGlobal2.h"
#include "TF_PesquisaGlobal5.h"
#include "TF_PesquisaGlobal5Report.h"
#include "Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>

namespace {

bool started = false;

// The variable is cleared before the object goes, so nothing reaches a half-freed instance.
template <class Instance>
void release(Instance *&variable)
{
    Instance *object = variable;
    variable = nullptr;
    Application::instance().release(object);
}

// The search and error dialogs made at load, which show their texts in the language active
// when they were made.
void createDialogs()
{
    Application &app = Application::instance();
    F_PesquisaGlobal = new TF_PesquisaGlobal;
    app.adopt(F_PesquisaGlobal);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    app.adopt(F_PesquisaGlobal2);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    app.adopt(F_PesquisaGlobal5);
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
    app.adopt(F_PesquisaGlobal5Report);
    F_Erro = new TF_Erro;
    app.adopt(F_Erro);
}

void releaseDialogs()
{
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_PesquisaGlobal5Report);
    release(F_Erro);
}

} // namespace

void Library::startUp()
{
    if (started)
        return;
    // Set before the work: a critical message below runs an event loop, and a call arriving
    // meanwhile must not make the instances twice.
    started = true;
    Application &app = Application::instance();
    createDialogs();
    try {
        DataModule_Library = new TDataModule_Library;
    } catch (const Error &error) {
        // The module stands even when its translations could not be read.
        QMessageBox::critical(nullptr, QString(), error.message());
        Localizer::instance().clear();
    }
    app.adopt(DataModule_Library);
    DateFormat::setShortDate(DateFormat::fromLocale(QLocale()));
    // Qt's dialogs speak the language of the locale the host chose before loading us.
    QtTranslations::install();
}

bool Library::isStarted()
{
    return started;
}

void Library::dbSync(const QSqlDatabase *handle)
{
    // Looks F_Erro up at the time of the error, so the handler stays valid when a language change
    // replaces the dialog.
    Application::instance().setExceptionHandler(
        [](QObject *sender, const std::exception &e) { F_Erro->Translate(sender, e); });
    Database *db = DataModule_Library->Database1;
    db->close();
    db->setHandle(handle);
    const QString text = LeParametrosSessao();
    db->setHandle(nullptr);
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // "A=1\r\nB=2\r\n" splits into "A=1", "B=2" and an empty string; empty text splits into one
    // empty string, so there is always a last item to remove.
    lines.removeLast(); // the text ends with a line break, or is empty
    db->setParams(lines);
    db->setHandle(handle);
    bool ok = false;
    const int language = db->param(QStringLiteral("LANGUAGE")).toInt(&ok);
    LanguageDispatcher &dispatcher = DataModule_Library->siLangDispatcher_Main;
    const int before = dispatcher.activeLanguage();
    // A LANGUAGE that is missing or not a number falls back to 1.
    dispatcher.setActiveLanguage(ok ? language : 1);
    // The dialogs took their texts when they were made, so a new language needs new ones; with the
    // language unchanged the existing ones are kept.
    if (dispatcher.activeLanguage() != before) {
        releaseDialogs();
        createDialogs();
    }
}

void Library::openScreen(bool modal, const std::function<QDateTime()> &localNow)
{
    Application &app = Application::instance();
    auto *screen = new TF_ConsultaEntradaProducaoDesossa;
    app.adopt(screen);
    F_ConsultaEntradaProducaoDesossa = screen;
    // A screen that is not waited for skips the clock check and stays with the Application until
    // it is released, at the latest in exit().
    if (!modal) {
        screen->show();
        return;
    }
    // Releases the modal screen on each way out: after it closes, after the clock warning, or when
    // reading the server's time throws.
    struct Release {
        TF_ConsultaEntradaProducaoDesossa *screen;
        ~Release() { Application::instance().release(screen); }
    } release{screen};
    const QDateTime server = DataHoraServidor();
    const QDateTime local = localNow();
    const qint64 threeHours = 3 * 3600 * 1000;
    // Three hours either way are tolerated, limits included: with the server at 12:00, a local
    // clock from 09:00 to 15:00 passes, while 08:59 brings the warning and the screen does not
    // open.
    if (server.addMSecs(-threeHours) > local || server.addMSecs(threeHours) < local) {
        QMessageBox box(QMessageBox::Warning, QString(),
                        QCoreApplication::translate("Library", "Data/hora do servidor é muito diferente do computador local."),
                        QMessageBox::Ok);
        box.setObjectName(QStringLiteral("ClockWarning"));
        box.exec();
        return;
    }
    screen->exec();
}

QString Library::printReport(const QString &request)
{
    // Declared outside the try block, so unattended mode still holds while the screen is destroyed
    // and ends on success and failure alike.
    struct Unattended {
        Unattended() { Application::instance().setUnattended(true); }
        ~Unattended() { Application::instance().setUnattended(false); }
    } unattended;
    try {
        const PrintRequest parsed = PrintRequest::parse(request);
        TF_ConsultaEntradaProducaoDesossa screen;
        if (parsed.isExport())
            DeboningScreenRequest::exportGrid(screen, parsed);
        else
            DeboningScreenRequest::print(screen, parsed);
        // An error may have been recorded during the run instead of thrown; an empty result means
        // success to the caller.
        return Application::instance().takeUnattendedError();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}

void Library::exit()
{
    Application &app = Application::instance();
    // Screens left open without waiting go first: they lean on the instances below.
    const QList<QObject *> instances{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                     F_PesquisaGlobal5Report, F_Erro, DataModule_Library};
    for (QObject *object : app.owned()) {
        if (!instances.contains(object))
            app.release(object);
    }
    releaseDialogs();
    release(DataModule_Library);
    // The handler calls through F_Erro, which is null once the dialogs are released, so it must
    // not outlive them.
    app.setExceptionHandler(nullptr);
    Localizer::instance().clear();
    Translations::remove();
    QtTranslations::remove();
    // Lets the next entry point run start-up again.
    started = false;
}
