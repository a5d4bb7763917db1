// The demo host: opens the plant's database, hands its connection to the library and opens
// "Consulta de Produção da Desossa" through the library's exports.
#include "DemoDatabase.h"
#include "ErrorLog.h"
#include "HandOver.h"
#include "HostDatabase.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLocale>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <cstdint>
#include <cstdio>
#include <exception>

#include <pwd.h>
#include <unistd.h>

namespace {

using DBSyncFunction = void (*)(int32_t, void *, int32_t);
using OpenScreenFunction = void (*)(int32_t, uint8_t);
using LibExitFunction = void (*)();
using MessageFunction = void (*)(const char *, void *);
using PrintFunction = int32_t (*)(const char *, MessageFunction, void *);

// Set by main from the raw arguments, before the parser exists. fail reads it to stay off the
// screen; main uses it to choose the platform, to accept the filter options and to print rather
// than open the window.
bool printing = false;
ErrorLog errorLog;

// Gives back the exit status, so main can end with return fail(...), or keep the 1 in status where
// LibExit must still run. A message box needs a QApplication and someone to close it: no call may
// come before app is built, and a printing job or the offscreen platform gets the log entry alone.
int fail(const QString &message)
{
    errorLog.message(message);
    if (!printing && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, QStringLiteral("Desossa"), message);
    return 1;
}

// Beside the host, then where the installation put it, then where the build made it.
QString defaultLibrary()
{
    // The folder is known only once a QApplication exists, so main calls this after building app,
    // for the default of --library.
    const QDir folder(QCoreApplication::applicationDirPath());
    for (const QString &candidate : {folder.filePath(QStringLiteral("libdesossa.so")),
                                     folder.filePath(QStringLiteral(DESOSSA_INSTALLED_LIBRARY))}) {
        // The first existing candidate wins. The last resort below is returned without this check,
        // so a path that leads nowhere shows up when main loads the library.
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return QStringLiteral(DESOSSA_LIBRARY);
}

// The filter options a report printed from the command line takes, as the library names them.
const QStringList printFilters{QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("format"),
                               QStringLiteral("line"), QStringLiteral("family"), QStringLiteral("site")};

// The library's request: a tab's report or the yield's to --pdf, or with --export the tab's grid
// to --xlsx or --csv. Values go percent-encoded, so that none, whatever it holds, reads as
// another line of the request.
QByteArray printRequest(const QCommandLineParser &parser)
{
    // --export outranks --print for the tab, though main refuses the two together; with --yield
    // alone no tab line is written.
    const bool exporting = parser.isSet(QStringLiteral("export"));
    QList<QByteArray> lines;
    const auto add = [&lines](const QString &name, const QString &value) {
        lines << name.toUtf8() + '=' + QUrl::toPercentEncoding(value);
    };
    if (exporting || parser.isSet(QStringLiteral("print")))
        add(QStringLiteral("tab"),
            parser.value(exporting ? QStringLiteral("export") : QStringLiteral("print")));
    if (parser.isSet(QStringLiteral("yield")))
        add(QStringLiteral("yield"), QStringLiteral("1"));
    for (const QString &file : {QStringLiteral("pdf"), QStringLiteral("xlsx"), QStringLiteral("csv")}) {
        // Unless exporting, the pdf line goes out even when --pdf was not given, then as pdf= with
        // nothing after it. The xlsx and csv lines appear only for options that were set, and both
        // may.
        if (parser.isSet(file) || (file == QLatin1String("pdf") && !exporting))
            add(file, parser.value(file));
    }
    // company has a default of 1, but a default does not count as set: the request names the
    // company only when the command line does.
    for (const QString &name : printFilters + QStringList{QStringLiteral("company")}) {
        if (parser.isSet(name))
            add(name, parser.value(name));
    }
    if (parser.isSet(QStringLiteral("detail")))
        add(QStringLiteral("detail"), QStringLiteral("1"));
    return lines.join('\n');
}

} // namespace

// Runs in a fixed order: the arguments are scanned by hand, because the platform is chosen when
// QApplication is built; then come the parser and its checks, the locale, the driver, the
// connection, the company, the library and the hand-over. Up to that point each failure returns at
// once. From DBSync on, a failure is kept in status instead, so that LibExit runs before the exit.
int main(int argc, char *argv[])
{
    bool windowless = false;
    for (int i = 1; i < argc; ++i) {
        for (const char *job : {"--print", "--export", "--yield"}) {
            const size_t length = qstrlen(job);
            // Both spellings count, --print entrada and --print=entrada, while a longer option
            // that merely begins the same, such as --printer, does not. The prefix has matched in
            // full by then, so argv[i][length] is at worst the closing null.
            printing = printing || qstrcmp(argv[i], job) == 0
                || (qstrncmp(argv[i], job, length) == 0 && argv[i][length] == '=');
        }
        for (const char *option : {"--version", "-v", "--help", "-h", "--help-all", "--drivers"})
            windowless = windowless || qstrcmp(argv[i], option) == 0;
    }
    // A nightly report, the version or the help needs no display.
    if ((printing || windowless) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A nightly report that succeeds says nothing; what Qt and the libraries say goes to the log.
    if (printing) {
        errorLog.divert();
        // Run by cron or a service there is no session's runtime folder; Qt would take this
        // one all the same, after a warning.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            // The effective user decides, giving for instance /tmp/runtime-demo; with no entry for
            // that user the variable stays unset.
            const passwd *user = getpwuid(geteuid());
            if (user)
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QDir::tempPath())
                                              + "/runtime-" + user->pw_name);
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("desossa-host"));
    QApplication::setApplicationVersion(QStringLiteral(DESOSSA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Demo host of the deboning production query. Without --driver it opens the embedded "
        "demo database, making it on first run."));
    parser.addHelpOption();
    parser.addVersionOption();
    // user, company, language and library have defaults, so value() answers for them even when the
    // option is absent; isSet() tells the two cases apart.
    parser.addOptions({
        {QStringLiteral("driver"), QStringLiteral("Qt SQL driver, e.g. QOCI"), QStringLiteral("name")},
        {QStringLiteral("database"), QStringLiteral("database name (the embedded database's file)"),
         QStringLiteral("name")},
        {QStringLiteral("user"), QStringLiteral("database user"), QStringLiteral("name"), QStringLiteral("DEMO")},
        {QStringLiteral("password"), QStringLiteral("database password"), QStringLiteral("password")},
        {QStringLiteral("host"), QStringLiteral("database host"), QStringLiteral("name")},
        {QStringLiteral("port"), QStringLiteral("database port"), QStringLiteral("number")},
        {QStringLiteral("connect-options"), QStringLiteral("driver connect options"), QStringLiteral("text")},
        {QStringLiteral("company"), QStringLiteral("default company"), QStringLiteral("code"), QStringLiteral("1")},
        {QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English"),
         QStringLiteral("number"), QStringLiteral("1")},
        {QStringLiteral("library"), QStringLiteral("path of libdesossa.so"), QStringLiteral("path"),
         defaultLibrary()},
        {QStringLiteral("drivers"), QStringLiteral("list the Qt SQL drivers this machine can load, and exit")},
        {QStringLiteral("locale"),
         QStringLiteral("number and date formats, e.g. pt_BR or en_US (default: the system's, or pt_BR "
                        "where the system has none)"),
         QStringLiteral("name")},
        {QStringLiteral("print"),
         QStringLiteral("print a tab's report to --pdf and exit, showing no window: entrada, producao, "
                        "reprocesso or reimpressao"),
         QStringLiteral("tab")},
        {QStringLiteral("yield"),
         QStringLiteral("print the deboning yield, a chart and a row a day, to --pdf and exit, showing "
                        "no window; takes the filters of --print but the family")},
        {QStringLiteral("pdf"), QStringLiteral("the PDF file --print or --yield writes"), QStringLiteral("file")},
        {QStringLiteral("from"), QStringLiteral("first day of the period, dd/mm/yyyy (default today)"),
         QStringLiteral("date")},
        {QStringLiteral("to"), QStringLiteral("last day of the period, dd/mm/yyyy (default today)"),
         QStringLiteral("date")},
        {QStringLiteral("format"), QStringLiteral("A (Analítico, one group a day) or S (Sintético, the default)"),
         QStringLiteral("A|S")},
        {QStringLiteral("line"), QStringLiteral("production line, 0 for all (the default)"), QStringLiteral("code")},
        {QStringLiteral("family"), QStringLiteral("product family, 0 for all (the default)"), QStringLiteral("code")},
        {QStringLiteral("site"), QStringLiteral("production site, 0 for all (the default)"), QStringLiteral("code")},
        {QStringLiteral("detail"), QStringLiteral("entrada in format A: weighing by weighing (Detalhar Peso à Peso)")},
        {QStringLiteral("export"),
         QStringLiteral("write a tab's grid to --xlsx or --csv and exit, showing no window; tabs and "
                        "filters as --print"),
         QStringLiteral("tab")},
        {QStringLiteral("xlsx"), QStringLiteral("the XLSX workbook --export writes"), QStringLiteral("file")},
        {QStringLiteral("csv"), QStringLiteral("the CSV file --export writes"), QStringLiteral("file")},
    });
    // A bad option is told as every other failure; then the help and the version as Qt shows them.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText());
    // Parses a second time and, for the help or the version, prints and ends the process inside
    // this call.
    parser.process(app);
    if (!printing) {
        // company is left out of this list because it also sets the session's company for the
        // window.
        for (const QString &name : printFilters + QStringList{QStringLiteral("detail")}) {
            if (parser.isSet(name))
                return fail(QStringLiteral("A opção --%1 só vale com --print, --export ou --yield.")
                                .arg(name));
        }
    }
    // The request has a single tab line, so it can carry one of the two.
    if (parser.isSet(QStringLiteral("print")) && parser.isSet(QStringLiteral("export")))
        return fail(QStringLiteral("Use --print ou --export, não os dois."));
    if (parser.isSet(QStringLiteral("pdf")) && !parser.isSet(QStringLiteral("print"))
        && !parser.isSet(QStringLiteral("yield")))
        return fail(QStringLiteral("A opção --pdf só vale com --print ou --yield."));
    for (const QString &name : {QStringLiteral("xlsx"), QStringLiteral("csv")}) {
        if (parser.isSet(name) && !parser.isSet(QStringLiteral("export")))
            return fail(QStringLiteral("A opção --%1 só vale com --export.").arg(name));
    }
    if (parser.isSet(QStringLiteral("export")) && !parser.isSet(QStringLiteral("xlsx"))
        && !parser.isSet(QStringLiteral("csv")))
        return fail(QStringLiteral("Informe o arquivo com --xlsx ou --csv."));

    // The library follows the default locale; a machine set to C or POSIX gets the plants' own.
    if (parser.isSet(QStringLiteral("locale"))) {
        const QLocale chosen(parser.value(QStringLiteral("locale")));
        // QLocale falls back to C for a name it does not know. C as the result is therefore taken
        // as an unknown name, unless C is exactly what was typed.
        if (chosen.language() == QLocale::C && parser.value(QStringLiteral("locale")) != QLatin1String("C"))
            return fail(QStringLiteral("Locale desconhecido: %1.").arg(parser.value(QStringLiteral("locale"))));
        QLocale::setDefault(chosen);
    } else if (QLocale::system().language() == QLocale::C) {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    // Comes before the driver list, the availability check and addDatabase below, or the embedded
    // driver would be missing from all three.
    hostdb::HostDatabase::registerDriver();
    if (parser.isSet(QStringLiteral("drivers"))) {
        std::puts(qPrintable(QSqlDatabase::drivers().join(QLatin1Char('\n'))));
        return 0;
    }
    QString driver = parser.value(QStringLiteral("driver"));
    QString name = parser.value(QStringLiteral("database"));
    const QString user = parser.value(QStringLiteral("user"));
    // Only an absent --driver leads to the demo: a --database name is then kept as the file to
    // use, and without one the default path serves. Naming the embedded driver outright skips
    // this, so no demo is made.
    if (driver.isEmpty()) {
        driver = hostdb::HostDatabase::driverName();
        if (name.isEmpty())
            name = DemoDatabase::defaultPath();
        QString error;
        if (!DemoDatabase::ensure(name, user, &error))
            return fail(QStringLiteral("Não foi possível criar o banco de demonstração: %1").arg(error));
    }
    if (!QSqlDatabase::isDriverAvailable(driver))
        return fail(QStringLiteral("O driver de banco de dados %1 não está disponível.").arg(driver));

    QSqlDatabase db = QSqlDatabase::addDatabase(driver);
    db.setDatabaseName(name);
    db.setUserName(user);
    db.setPassword(parser.value(QStringLiteral("password")));
    db.setHostName(parser.value(QStringLiteral("host")));
    // Without the option the port stays at Qt's default; converting the empty text would set it to
    // 0.
    if (parser.isSet(QStringLiteral("port")))
        db.setPort(parser.value(QStringLiteral("port")).toInt());
    db.setConnectOptions(parser.value(QStringLiteral("connect-options")));
    if (!db.open())
        return fail(QStringLiteral("Não foi possível conectar ao banco: %1").arg(db.lastError().text()));

    const int company = parser.value(QStringLiteral("company")).toInt();
    {
        // The host's session works for its current company.
        QSqlQuery setCompany(db);
        // The query lives in its own braces, so it is gone before the library gets the connection.
        // A failure here ends the host before the library is loaded.
        setCompany.prepare(QStringLiteral("BEGIN KORAX.PKG_KORAX.SET_EMPRESA(:empresa); END;"));
        setCompany.bindValue(QStringLiteral(":empresa"), double(company));
        if (!setCompany.exec())
            return fail(QStringLiteral("Não foi possível definir a empresa: %1").arg(setCompany.lastError().text()));
    }

    QLibrary library(parser.value(QStringLiteral("library")));
    if (!library.load())
        return fail(QStringLiteral("Não foi possível carregar a biblioteca: %1").arg(library.errorString()));
    // The casts check nothing: the aliases at the top must match the exports' real signatures.
    // resolve gives null for a missing name, and all four are tested before the first one is
    // called.
    const auto dbSync = reinterpret_cast<DBSyncFunction>(library.resolve("DBSync"));
    const auto openScreen = reinterpret_cast<OpenScreenFunction>(
        library.resolve("Ex_F_ConsultaEntradaProducaoDesossa"));
    const auto libExit = reinterpret_cast<LibExitFunction>(library.resolve("LibExit"));
    const auto print = reinterpret_cast<PrintFunction>(
        library.resolve("Ex_ImprimeConsultaEntradaProducaoDesossa"));
    if (!dbSync || !openScreen || !libExit || !print)
        return fail(QStringLiteral("A biblioteca %1 não oferece as funções esperadas.").arg(library.fileName()));

    QString error;
    const QStringList parameters =
        HandOver::parameters(db, parser.value(QStringLiteral("language")).toInt(), company);
    if (!HandOver::write(db, parameters, &error))
        return fail(QStringLiteral("Não foi possível passar os parâmetros à biblioteca: %1").arg(error));
    int status = 0;
    try {
        // The connection goes by address. db is a local of main declared above, so it outlives
        // this call, the screen or the report, and LibExit.
        dbSync(0, &db, 0);
        if (printing) {
            QString message;
            // Captures nothing, as only such a lambda converts to a plain function pointer; the
            // target string travels as context. The text is copied during the call, so its pointer
            // need not stay valid afterwards.
            const auto receive = [](const char *text, void *context) {
                *static_cast<QString *>(context) = QString::fromUtf8(text);
            };
            // The request is a temporary that lives until print returns, so constData() stays
            // valid throughout the call. On 0 whatever message holds is ignored.
            if (print(printRequest(parser).constData(), receive, &message) != 0)
                status = fail(message);
        } else {
            openScreen(0, 1);
        }
    } catch (const std::exception &e) {
        status = fail(QString::fromUtf8(e.what()));
    }
    libExit();
    return status;
}
