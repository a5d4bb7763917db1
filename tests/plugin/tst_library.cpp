// Start-up, the hand-over of DBSync, the clock check of the screen's export, the data
// module's own connection, and tear-down.
#include "Application.h"
#include "Error.h"
#include "Library.h"
#include "ModalDriver.h"
#include "Query.h"
#include "TDataModule_Library.h"
#include "TF_ConsultaEntradaProducaoDesossa.h"
#include "TF_Erro.h"
#include "TF_PesquisaGlobal.h"
#include "TF_PesquisaGlobal2.h"
#include "TF_PesquisaGlobal5.h"
#include "TF_PesquisaGlobal5Report.h"
#include "TestPlant.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

namespace {

// One row for korax.korax_session: name goes to name, value to c_value, position to n_value. The
// value is a QVariant rather than a QString so that a row can carry a database null as well as a
// text.
struct HandOverRow {
    QString name;
    QVariant value;
    double position;
};

} // namespace

// QtTest keeps data columns as QVariants, so the list has to be a metatype before addColumn and
// QFETCH name it. The macro has to stand at global scope, which is why it follows the unnamed
// namespace.
Q_DECLARE_METATYPE(QList<HandOverRow>)

class LibraryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs these slots in the order of declaration, and they share one started library and
    // one plant. A test that closes Database1, changes the clock or stops the library therefore
    // has to put that back for those after it.
    void initTestCase();
    void startUpCreatesHiddenInOrder();
    void qtTextsFollowTheLocaleFromStartUpToExit();
    void handOver_data();
    void handOver();
    void secondSyncWithoutRows();
    void secondSyncChangesTheLanguage();
    void failedReadDeletesNothing();
    void clockCheck_data();
    void clockCheck();
    void nonModalScreensStay();
    void ownConnection_data();
    void ownConnection();
    void rolePasswordFile_data();
    void rolePasswordFile();
    // Stays last: it leaves the library stopped, and the tests above use DataModule_Library and
    // F_Erro without starting it.
    void exitFreesInOrder();

private:
    // Not a slot, or QtTest would run it as a test. A QVERIFY failing inside returns from this
    // helper only; the caller goes on, though the test is marked failed.
    void writeHandOver(const QList<HandOverRow> &rows);
    int sessionRows(const QString &like);

    std::unique_ptr<TestPlant> m_plant;
};

// Runs once before the tests. If a check fails here, QtTest skips them all, so none gets to
// dereference a null DataModule_Library or F_Erro.
void LibraryTest::initTestCase()
{
    m_plant = std::make_unique<TestPlant>();
    Library::startUp();
    QVERIFY(DataModule_Library);
    QVERIFY(F_Erro);
}

void LibraryTest::startUpCreatesHiddenInOrder()
{
    // The expected order of creation, with the data module last. The list is compared as a whole,
    // so an instance too many fails as surely as one out of place.
    const QList<QObject *> instances{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                     F_PesquisaGlobal5Report, F_Erro, DataModule_Library};
    QVERIFY(!instances.contains(nullptr));
    QCOMPARE(Application::instance().owned(), instances);
    for (QWidget *dialog : std::initializer_list<QWidget *>{
             F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report,
             F_Erro})
        QVERIFY(!dialog->isVisible());
}

// Stops and starts the library under two default locales. Under pt_BR Qt's own button reads
// "Cancelar"; after exit() it has to read "Cancel" again although the locale is still pt_BR, which
// shows that the library took its translation away with it.
void LibraryTest::qtTextsFollowTheLocaleFromStartUpToExit()
{
    // Builds a new button box for each question, because a standard button takes its text when it
    // is created; a kept one could show the text of an earlier state.
    const auto cancel = [] {
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        return buttons.button(QDialogButtonBox::Cancel)->text();
    };
    const QLocale before;
    // Also covers a check that returns between exit() and startUp(): the tests that follow need a
    // started library. After a full run it is started already and only the locale is put back.
    const auto restore = qScopeGuard([&before] {
        QLocale::setDefault(before);
        if (!Library::isStarted())
            Library::startUp();
    });
    // The host chooses the locale before it loads the library.
    Library::exit();
    QLocale::setDefault(QLocale(QStringLiteral("pt_BR")));
    Library::startUp();
    QCOMPARE(cancel(), QStringLiteral("Cancelar"));
    Library::exit();
    QCOMPARE(cancel(), QStringLiteral("Cancel"));
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Library::startUp();
    QCOMPARE(cancel(), QStringLiteral("Cancel"));
}

// Inserts the rows in the order of the list, which may differ from the order of their positions.
// Rows already in the table stay, so a test that needs an empty table clears it first. The
// connection is the one later handed to dbSync.
void LibraryTest::writeHandOver(const QList<HandOverRow> &rows)
{
    for (const HandOverRow &row : rows) {
        QSqlQuery insert(m_plant->connection());
        insert.prepare(QStringLiteral("INSERT INTO korax.korax_session (name, c_value, n_value) "
                                      "VALUES (:name, :value, :position)"));
        insert.bindValue(QStringLiteral(":name"), row.name);
        insert.bindValue(QStringLiteral(":value"), row.value);
        insert.bindValue(QStringLiteral(":position"), row.position);
        QVERIFY(insert.exec());
    }
}

// Counts the session rows whose name matches the LIKE pattern. A failed query gives -1 and not 0,
// so it can't pass for an empty table. Should both counts in handOver fail, others is -1 - -1 = 0,
// and the later -1 still doesn't match it.
int LibraryTest::sessionRows(const QString &like)
{
    QSqlQuery count(m_plant->connection());
    count.prepare(QStringLiteral("SELECT COUNT(*) FROM korax.korax_session WHERE name LIKE :l"));
    count.bindValue(QStringLiteral(":l"), like);
    return count.exec() && count.next() ? count.value(0).toInt() : -1;
}

// Each case gives the rows written, the params expected of Database1 and the active language
// expected. Language 1 is the fallback when no usable LANGUAGE arrives.
void LibraryTest::handOver_data()
{
    QTest::addColumn<QList<HandOverRow>>("rows");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<int>("language");

    const QVariant null(QMetaType::fromType<QString>());
    QTest::newRow("no rows") << QList<HandOverRow>{} << QStringList{} << 1;
    // Written with positions 2, 1, 3 and expected as FIRST, SECOND, THIRD, so neither the order of
    // insertion nor that of the names can produce the result by chance.
    QTest::newRow("read in the order of n_value")
        << QList<HandOverRow>{{"*BDE*SECOND", "b", 2}, {"*BDE*FIRST", "a", 1}, {"*BDE*THIRD", "c", 3}}
        << QStringList{"FIRST=a", "SECOND=b", "THIRD=c"} << 1;
    QTest::newRow("a null value ends with the equals sign")
        << QList<HandOverRow>{{"*BDE*USER NAME", null, 1}} << QStringList{"USER NAME="} << 1;
    // The prefix goes wherever it occurs in the name, not just at the start: "*BDE*SERVER*BDE*
    // NAME" becomes "SERVER NAME".
    QTest::newRow("the prefix twice")
        << QList<HandOverRow>{{"*BDE*SERVER*BDE* NAME", "plant", 1}} << QStringList{"SERVER NAME=plant"} << 1;
    QTest::newRow("language 3") << QList<HandOverRow>{{"*BDE*LANGUAGE", "3", 1}}
                                << QStringList{"LANGUAGE=3"} << 3;
    QTest::newRow("language not a number") << QList<HandOverRow>{{"*BDE*LANGUAGE", "abc", 1}}
                                           << QStringList{"LANGUAGE=abc"} << 1;
    // One row yields two params, since the text is split at the line break. The second part then
    // counts like a row of its own: LANGUAGE=2 switches the language although no row has that
    // name.
    QTest::newRow("a value with a line break")
        << QList<HandOverRow>{{"*BDE*NOTE", "one\r\nLANGUAGE=2", 1}} << QStringList{"NOTE=one", "LANGUAGE=2"} << 2;
    // Only the first name begins with "*BDE*". "bde*LANGUAGE" lacks the leading asterisk, so its 3
    // must not win over the 2, and both foreign rows must outlive the hand-over.
    QTest::newRow("rows of others are not read")
        << QList<HandOverRow>{{"*BDE*LANGUAGE", "2", 1}, {"HOST SETTING", "x", 0}, {"bde*LANGUAGE", "3", 2}}
        << QStringList{"LANGUAGE=2"} << 2;
}

void LibraryTest::handOver()
{
    QFETCH(QList<HandOverRow>, rows);
    QFETCH(QStringList, params);
    QFETCH(int, language);
    // The table keeps what a hand-over doesn't read, such as the two foreign rows of the last
    // case, so each case starts by emptying it.
    m_plant->run(QStringLiteral("DELETE korax.korax_session"));
    writeHandOver(rows);
    // Counted before the hand-over: all rows less the prefixed ones, 3 - 1 = 2 in the last case.
    // Afterwards no prefixed row may be left and the total has to equal this number, so dbSync
    // deletes what it read and nothing else.
    const int others = sessionRows(QStringLiteral("%")) - sessionRows(QStringLiteral("*BDE*%"));
    Library::dbSync(&m_plant->connection());
    QCOMPARE(DataModule_Library->Database1->params(), params);
    QCOMPARE(DataModule_Library->siLangDispatcher_Main.activeLanguage(), language);
    QCOMPARE(sessionRows(QStringLiteral("*BDE*%")), 0);
    QCOMPARE(sessionRows(QStringLiteral("%")), others);
    QVERIFY(DataModule_Library->Database1->hasHandle());
}

// The first hand-over uses up its rows, so the second finds none. Params and language must then
// fall back, from 2 to 1, instead of keeping what the earlier hand-over set.
void LibraryTest::secondSyncWithoutRows()
{
    writeHandOver({{"*BDE*LANGUAGE", "2", 1}, {"*BDE*DEFAULT COMPANY", "2", 2}});
    Library::dbSync(&m_plant->connection());
    QCOMPARE(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 2);
    Library::dbSync(&m_plant->connection());
    QVERIFY(DataModule_Library->Database1->params().isEmpty());
    QCOMPARE(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 1);
}

// Screens opened after a hand-over speak its language, those opened before keep theirs; the
// error dialog, made at load, follows too, and so do Qt's own buttons.
void LibraryTest::secondSyncChangesTheLanguage()
{
    struct Step {
        const char *language; // nullptr: no LANGUAGE row
        QString screen;
        QString error;
        QString cancel; // empty: as the locale says
    };
    // The steps go from 2 to 3 and then to no LANGUAGE row at all, so the last one checks the way
    // back to the fallback language and not merely a third setting.
    const Step steps[] = {
        {"2", QStringLiteral("Consulta de Producción del Deshuesado"), QStringLiteral("Mensaje"),
         QStringLiteral("Cancelar")},
        {"3", QStringLiteral("Deboning Production Inquiry"), QStringLiteral("Message"),
         QStringLiteral("Cancel")},
        {nullptr, QStringLiteral("Consulta de Produção da Desossa"), QStringLiteral("Mensagem"), {}},
    };
    // QPointers, because the screens belong to the library: one freed too early reads as null,
    // gives an empty title below and fails the comparison instead of being a dangling pointer.
    QList<QPointer<QWidget>> screens;
    const auto close = qScopeGuard([&screens] {
        for (const QPointer<QWidget> &screen : std::as_const(screens)) {
            if (screen)
                screen->close();
        }
    });
    // Puts the database clock decades behind the local one. Screens opened without the modal flag
    // have to come up all the same.
    m_plant->run(QStringLiteral("ALTER SYSTEM SET FIXED_DATE = '01/01/2000 00:00:00'"));
    const auto clock = qScopeGuard([this] {
        m_plant->run(QStringLiteral("ALTER SYSTEM SET FIXED_DATE = NONE"));
    });
    QStringList titles;
    for (const Step &step : steps) {
        if (step.language)
            writeHandOver({{"*BDE*LANGUAGE", QString::fromLatin1(step.language), 1}});
        Library::dbSync(&m_plant->connection());
        Library::openScreen(false, [] { return QDateTime::currentDateTime(); });
        // Kept at once, since the next openScreen points the global at the newer screen.
        screens << F_ConsultaEntradaProducaoDesossa;
        titles << step.screen;
        QCOMPARE(F_ConsultaEntradaProducaoDesossa->windowTitle(), step.screen);
        QCOMPARE(F_Erro->windowTitle(), step.error);
        if (!step.cancel.isEmpty()) {
            QDialogButtonBox buttons(QDialogButtonBox::Cancel);
            QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), step.cancel);
        }
    }
    // Read again after the last step: each screen must still show the title it opened with, in
    // Spanish, English and Portuguese, whatever language came later.
    QStringList shown;
    for (const QPointer<QWidget> &screen : std::as_const(screens))
        shown << (screen ? screen->windowTitle() : QString());
    QCOMPARE(shown, titles);
}

// A read that fails must surface as an Error and leave the rows in place, so that nothing handed
// over is lost. The table is altered on a connection of its own, so that m_plant's keeps its
// n_value column.
void LibraryTest::failedReadDeletesNothing()
{
    QSqlDatabase host = m_plant->openConnection(QStringLiteral("broken"));
    {
        // The block ends the query before the connection is closed and removed, as Qt requires.
        QSqlQuery setUp(host);
        QVERIFY(setUp.exec(QStringLiteral("INSERT INTO korax.korax_session (name, c_value, n_value) "
                                          "VALUES ('*BDE*LANGUAGE', '2', 1)")));
        // The read orders by n_value: without the column it fails.
        QVERIFY(setUp.exec(QStringLiteral("ALTER TABLE temp.KORAX_SESSION RENAME COLUMN N_VALUE TO POSICAO")));
        QVERIFY_THROWS_EXCEPTION(Error, Library::dbSync(&host));
        QVERIFY(setUp.exec(QStringLiteral("SELECT COUNT(*) FROM korax.korax_session")) && setUp.next());
        // A count of 1 over the whole table is the row inserted above, neither deleted nor
        // doubled.
        QCOMPARE(setUp.value(0).toInt(), 1);
    }
    Library::dbSync(&m_plant->connection()); // lets go of the broken connection
    host.close();
    // removeDatabase needs every QSqlDatabase copy of the connection gone, so the local handle is
    // emptied first.
    host = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("broken"));
}

// The limit is three hours either way and belongs to the allowed range: 10800 seconds still show
// the screen, 10805 don't. Such exact cases work because the database clock is fixed and the local
// one is calculated from the same moment.
void LibraryTest::clockCheck_data()
{
    QTest::addColumn<int>("localAheadSeconds");
    QTest::addColumn<bool>("shown");
    QTest::newRow("three hours ahead") << 3 * 3600 << true;
    QTest::newRow("three hours behind") << -3 * 3600 << true;
    QTest::newRow("a few seconds more ahead") << 3 * 3600 + 5 << false;
    QTest::newRow("a few seconds more behind") << -3 * 3600 - 5 << false;
    QTest::newRow("same time") << 0 << true;
}

void LibraryTest::clockCheck()
{
    QFETCH(int, localAheadSeconds);
    QFETCH(bool, shown);
    // Must name the same moment as the FIXED_DATE set below, as the local time is this one plus
    // the seconds of the case.
    const QDateTime server(QDate(2026, 12, 15), QTime(12, 0));
    m_plant->run(QStringLiteral("ALTER SYSTEM SET FIXED_DATE = '15/12/2026 12:00:00'"));
    QString seen;
    QPointer<QWidget> screen;
    ModalDriver driver;
    // Set before openScreen, which blocks in its modal loop until this answer closes the window.
    // The name seen there tells the screen from the warning.
    driver.answer([&] {
        QWidget *modal = QApplication::activeModalWidget();
        seen = modal->objectName();
        screen = F_ConsultaEntradaProducaoDesossa;
        modal->close();
    });
    Library::openScreen(true, [&] { return server.addSecs(localAheadSeconds); });
    // Reset before the checks: a failing one returns from the test and would leave the clock fixed
    // for those that follow.
    m_plant->run(QStringLiteral("ALTER SYSTEM SET FIXED_DATE = NONE"));
    QVERIFY(driver.answered());
    QCOMPARE(seen, shown ? QStringLiteral("F_ConsultaEntradaProducaoDesossa") : QStringLiteral("ClockWarning"));
    QVERIFY(!screen); // freed before returning, shown or not
}

void LibraryTest::nonModalScreensStay()
{
    m_plant->run(QStringLiteral("ALTER SYSTEM SET FIXED_DATE = '01/01/2000 00:00:00'"));
    Library::openScreen(false, [] { return QDateTime::currentDateTime(); });
    // The global moves on to the second screen, so the first has to be remembered here to show
    // that opening another neither replaces nor frees it.
    QPointer<QWidget> first = F_ConsultaEntradaProducaoDesossa;
    Library::openScreen(false, [] { return QDateTime::currentDateTime(); });
    QPointer<QWidget> second = F_ConsultaEntradaProducaoDesossa;
    m_plant->run(QStringLiteral("ALTER SYSTEM SET FIXED_DATE = NONE"));
    QVERIFY(first && second && first != second);
    QVERIFY(first->isVisible() && second->isVisible());
    first->close();
    QVERIFY(first); // closing hides it; it lives until the library goes
}

// A missing, empty or non-numeric company has to end as company 1. The absent case is a null
// QString, which leaves the line out of the params; the empty case sends the line with nothing
// after the equals sign.
void LibraryTest::ownConnection_data()
{
    QTest::addColumn<QString>("companyLine");
    QTest::addColumn<double>("company");
    QTest::newRow("absent") << QString() << 1.0;
    QTest::newRow("empty") << "DEFAULT COMPANY=" << 1.0;
    QTest::newRow("not a number") << "DEFAULT COMPANY=abc" << 1.0;
    QTest::newRow("two") << "DEFAULT COMPANY=2" << 2.0;
}

void LibraryTest::ownConnection()
{
    QFETCH(QString, companyLine);
    QFETCH(double, company);
    Database *db = DataModule_Library->Database1;
    // Drops the connection handed over earlier, so that opening the query has to connect anew from
    // the params set below.
    db->close();
    QStringList params{QStringLiteral("DRIVER NAME=HOSTDB"), QStringLiteral("SERVER NAME=") + m_plant->path(),
                       QStringLiteral("USER NAME=") + m_plant->user()};
    if (!companyLine.isNull())
        params.append(companyLine);
    db->setParams(params);
    Query query;
    // One SELECT checks three things about the session: the company, the enabled role and the
    // number format. The outer join returns a row even without a role, so a missing one shows as a
    // wrong value and not as an empty result. 'x' || 1.5 turns the number into text, giving "x1,5"
    // only with a decimal comma.
    query.setSql({QStringLiteral("SELECT KORAX.PKG_KORAX.Get_Empresa EMPRESA, r.ROLE, 'x' || 1.5 NLS"),
                  QStringLiteral("  FROM dual LEFT JOIN SESSION_ROLES r ON 1 = 1")});
    query.open();
    QCOMPARE(query.fieldByName(QStringLiteral("EMPRESA")).asFloat(), company);
    QCOMPARE(query.fieldByName(QStringLiteral("ROLE")).asString(), QStringLiteral("KORAX_USER"));
    QCOMPARE(query.fieldByName(QStringLiteral("NLS")).asString(), QStringLiteral("x1,5"));
    query.close();
    db->close();
    // Gives the data module the plant's connection again, which the later tests expect.
    Library::dbSync(&m_plant->connection());
}

// The password has to reach the database exactly as written in the file. Commas, semicolons and
// backslashes are there because common ini readers take them for list separators, comments or
// escapes. The refusals are matched by a fragment of the message.
void LibraryTest::rolePasswordFile_data()
{
    QTest::addColumn<QString>("password"); // the database's role password
    QTest::addColumn<QByteArray>("file");  // null: no file
    QTest::addColumn<QString>("refusal");  // empty: the role is enabled
    const QByteArray section = "[database]\nrolePassword=";
    QTest::newRow("comma") << "abc,def" << section + "abc,def\n" << "";
    QTest::newRow("semicolon") << "abc;def" << section + "abc;def\n" << "";
    QTest::newRow("backslashes") << "C:\\temp\\x" << section + "C:\\temp\\x\n" << "";
    // This file also ends without a line break, so the last line has to count without one.
    QTest::newRow("comma, semicolon and backslash")
        << "pa,ss;wo\\rd" << section + "pa,ss;wo\\rd" << "";
    // Only the first equals sign separates key and value; the second, the quotes and the outer
    // blanks belong to the password.
    QTest::newRow("blanks, quotes and equals signs as written")
        << " 'a = b' " << section + " 'a = b' \n" << "";
    QTest::newRow("Windows line ends, other sections and keys")
        << "right" << QByteArray("[other]\r\nrolePassword=wrong\r\n[database]\r\nuser=x\r\n"
                                 "rolePassword=right\r\n")
        << "";
    // As a Windows editor saves it: a byte-order mark before the first section, CRLF after
    // every line; the password keeps its blanks and is not cut at the line end.
    QTest::newRow("byte-order mark and CRLF, a blank at the end")
        << "pa,ss;wo\\rd "
        << QByteArray("\xEF\xBB\xBF[database]\r\nrolePassword=pa,ss;wo\\rd \r\n") << "";
    QTest::newRow("byte-order mark and CRLF, the key on the last line without an end")
        << " ab c" << QByteArray("\xEF\xBB\xBF[database]\r\nuser=x\r\nrolePassword= ab c")
        << "";
    // A null QByteArray stands for no file. The same refusal is expected where the file lacks the
    // key or has it only under another section.
    QTest::newRow("no file") << "unused" << QByteArray() << "não está configurada";
    QTest::newRow("no key") << "unused" << QByteArray("[database]\nrole=x\n")
                            << "não está configurada";
    QTest::newRow("key in another section")
        << "unused" << QByteArray("[other]\nrolePassword=secret\n") << "não está configurada";
    QTest::newRow("empty") << "unused" << section + "\n" << "está vazia";
    QTest::newRow("twice") << "unused" << section + "secret\nrolePassword=secret2\n"
                           << "mais de uma vez";
    QTest::newRow("double quote") << "unused" << section + "secret\"x\n" << "não permitidos";
    QTest::newRow("control character") << "unused" << section + "secret\tx\n" << "não permitidos";
}

void LibraryTest::rolePasswordFile()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, file);
    QFETCH(QString, refusal);
    Database *db = DataModule_Library->Database1;
    db->close();
    // Declared before the inner block, so it runs after the second plant is gone, also when a
    // check returns early. Later tests then find m_plant's configuration and connection again.
    const auto backToThePlant = qScopeGuard([this] {
        qputenv("DESOSSA_CONFIG", m_plant->configurationPath().toUtf8());
        Library::dbSync(&m_plant->connection());
    });
    {
        // A second plant whose role password is that of the case, with the same user name as
        // m_plant. It has to outlive the query and Database1's connection, hence the close before
        // the block ends.
        TestPlant plant(TestPlant::EmptySchema, m_plant->user(), password);
        plant.writeConfiguration(file);
        db->setParams({QStringLiteral("DRIVER NAME=HOSTDB"),
                       QStringLiteral("SERVER NAME=") + plant.path(),
                       QStringLiteral("USER NAME=") + plant.user()});
        Query query;
        query.setSql(
            {QStringLiteral("SELECT r.ROLE FROM dual LEFT JOIN SESSION_ROLES r ON 1 = 1")});
        QString message;
        // Turns a refusal into text that can be checked after the connection is closed. The
        // message stays empty when the role was enabled, which is what the accepted cases require.
        try {
            query.open();
            QCOMPARE(query.fieldByName(QStringLiteral("ROLE")).asString(),
                     QStringLiteral("KORAX_USER"));
            query.close();
        } catch (const Error &error) {
            message = error.message();
        }
        db->close();
        if (refusal.isEmpty()) {
            QVERIFY2(message.isEmpty(), qPrintable(message));
        } else {
            // A refusal names the reason, the file and the key, but must not repeat the password.
            // The refused files that hold a value have "secret" in it, so a leak would be found
            // here.
            QVERIFY2(message.contains(refusal), qPrintable(message));
            QVERIFY2(message.contains(plant.configurationPath()), qPrintable(message));
            QVERIFY2(message.contains(QLatin1String("rolePassword")), qPrintable(message));
            QVERIFY2(!message.contains(QLatin1String("secret")), qPrintable(message));
        }
    }
}

// Records the destroyed signals while the library shuts down: the open screen goes first, then the
// dialogs in the order they were created, and the data module last.
void LibraryTest::exitFreesInOrder()
{
    QStringList freed;
    // The name is captured as a copy because destroyed is emitted when the object is already
    // mostly torn down and can't be asked. The list is captured by reference, so the watched
    // objects must die before this test returns, as exit() sees to.
    auto watch = [&freed](QObject *object, const QString &name) {
        QObject::connect(object, &QObject::destroyed, [&freed, name] { freed << name; });
    };
    watch(F_PesquisaGlobal, QStringLiteral("F_PesquisaGlobal"));
    watch(F_PesquisaGlobal2, QStringLiteral("F_PesquisaGlobal2"));
    watch(F_PesquisaGlobal5, QStringLiteral("F_PesquisaGlobal5"));
    watch(F_PesquisaGlobal5Report, QStringLiteral("F_PesquisaGlobal5Report"));
    watch(F_Erro, QStringLiteral("F_Erro"));
    watch(DataModule_Library, QStringLiteral("DataModule_Library"));
    Library::openScreen(false, [] { return QDateTime::currentDateTime(); });
    // Only this screen is watched. Those left hidden by earlier tests are not, so "screen" is
    // expected once.
    watch(F_ConsultaEntradaProducaoDesossa, QStringLiteral("screen"));
    Library::exit();
    QCOMPARE(freed, (QStringList{QStringLiteral("screen"), QStringLiteral("F_PesquisaGlobal"),
                                 QStringLiteral("F_PesquisaGlobal2"),
                                 QStringLiteral("F_PesquisaGlobal5"),
                                 QStringLiteral("F_PesquisaGlobal5Report"),
                                 QStringLiteral("F_Erro"), QStringLiteral("DataModule_Library")}));
    // The globals must be null after exit(), not left pointing at freed objects.
    QVERIFY(!F_PesquisaGlobal);
    QVERIFY(!F_PesquisaGlobal2);
    QVERIFY(!F_PesquisaGlobal5);
    QVERIFY(!F_PesquisaGlobal5Report);
    QVERIFY(!F_Erro);
    QVERIFY(!DataModule_Library);
    // The connection belongs to the host: the library lets go of it without closing it.
    QVERIFY(m_plant->connection().isOpen());
}

QTEST_MAIN(LibraryTest)
#include "tst_library.moc"
