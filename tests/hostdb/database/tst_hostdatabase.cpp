// A database made by the facade: its role password, its session, and Oracle's conversions
// of the list table's text values.
#include "HostDatabase.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Creates one database file through hostdb::HostDatabase and then tests it over Qt connections:
// role passwords, session tables, text conversion, the clock and the error for an absent file.
// initTestCase must come first, as it registers the driver and writes the file the later tests
// open. Each test opens connections under names of its own and removes them at the end, so it
// starts with a new session and inherits no role or private row from another test.
class HostDatabaseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void refusesToOverwrite();
    void rolePassword_data();
    void rolePassword();
    void sessionRowsArePrivate();
    void listTableConvertsText_data();
    void listTableConvertsText();
    void missingFileIsAClearError();
    void fixedDateStopsTheClock();
    void enabledRolesAreListed();

private:
    QSqlDatabase connect(const QString &name, const QString &user = QStringLiteral("demo"));

    QTemporaryDir m_dir;
    QString m_path;
};

void HostDatabaseTest::initTestCase()
{
    hostdb::HostDatabase::registerDriver();
    m_path = m_dir.filePath(QStringLiteral("host.db"));
    QString error;
    // The colon and the space make the password a hard one: in the quoted text of SET ROLE, ":et"
    // must not be taken for a parameter.
    QVERIFY2(hostdb::HostDatabase::create(m_path, QStringLiteral("s3cr:et pw"), &error), qPrintable(error));
}

// Opens a new session on the shared file. The caller must drop its queries and its handle before
// it removes the connection by name.
QSqlDatabase HostDatabaseTest::connect(const QString &name, const QString &user)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(hostdb::HostDatabase::driverName(), name);
    db.setDatabaseName(m_path);
    db.setUserName(user);
    // A connection that can't open fails the test that needed it.
    const bool opened = db.open();
    // QVERIFY returns without a value and so can't be used in a function that returns one. qVerify
    // records the failure, and the caller runs on with a closed connection.
    QTest::qVerify(opened, "db.open()", qPrintable(db.lastError().text()), __FILE__, __LINE__);
    return db;
}

// Relies on the file initTestCase made. The refusal must also leave that file usable, as the later
// tests open it with the first password.
void HostDatabaseTest::refusesToOverwrite()
{
    QString error;
    QVERIFY(!hostdb::HostDatabase::create(m_path, QStringLiteral("x"), &error));
    QVERIFY(error.contains(QLatin1String("exists")));
}

void HostDatabaseTest::rolePassword_data()
{
    QTest::addColumn<QString>("statement");
    // Empty when the statement must succeed.
    QTest::addColumn<QString>("code");
    QTest::newRow("right password") << "SET ROLE KORAX_USER IDENTIFIED BY \"s3cr:et pw\"" << "";
    QTest::newRow("wrong password") << "SET ROLE KORAX_USER IDENTIFIED BY \"guess\"" << "ORA-01979";
    QTest::newRow("no password") << "SET ROLE KORAX_USER" << "ORA-01979";
    // The role's name is in lower case here too. ORA-01979 instead of ORA-01919 shows that the
    // role was found and only the password was refused.
    QTest::newRow("password in the wrong case") << "SET ROLE korax_user IDENTIFIED BY \"S3CR:ET PW\""
                                                << "ORA-01979";
    QTest::newRow("unknown role") << "SET ROLE OTHER_ROLE IDENTIFIED BY \"s3cr:et pw\"" << "ORA-01919";
}

void HostDatabaseTest::rolePassword()
{
    QFETCH(QString, statement);
    QFETCH(QString, code);
    // A new session for each row, so a role enabled by the right password can't help the rows
    // after it.
    QSqlDatabase db = connect(QStringLiteral("role"));
    {
        QSqlQuery query(db);
        const bool ok = query.exec(statement);
        QCOMPARE(ok, code.isEmpty());
        if (!ok) {
            // "ORA-01979" is nine characters long; the message text after the code is left open.
            QCOMPARE(query.lastError().databaseText().left(9), code);
            // The error never carries the password.
            QVERIFY(!query.lastError().text().contains(QLatin1String("guess")));
            QVERIFY(!query.lastError().text().contains(QLatin1String("s3cr"), Qt::CaseInsensitive));
        }
    }
    // The query went with its block and this drops the last handle. Qt warns that a connection is
    // still in use when it is removed earlier.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("role"));
}

// Two sessions are open on the same file at once. Rows that the first one writes to the two tables
// must count as 1 for itself and 0 for the other.
void HostDatabaseTest::sessionRowsArePrivate()
{
    QSqlDatabase host = connect(QStringLiteral("host"));
    QSqlDatabase other = connect(QStringLiteral("other"));
    {
        QSqlQuery write(host);
        QVERIFY(write.exec(QStringLiteral("INSERT INTO korax.korax_session (name, c_value, n_value) "
                                          "VALUES ('*BDE*LANGUAGE', '2', 1)")));
        QVERIFY(write.exec(QStringLiteral("INSERT INTO korax.clausula_in (chave, numero) VALUES (0, 15)")));
        for (const QString &table : {QStringLiteral("korax.korax_session"), QStringLiteral("korax.clausula_in")}) {
            QSqlQuery mine(host), theirs(other);
            QVERIFY(mine.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) && mine.next());
            QVERIFY(theirs.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) && theirs.next());
            QCOMPARE(mine.value(0).toInt(), 1);
            QCOMPARE(theirs.value(0).toInt(), 0);
        }
    }
    host = other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("host"));
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

void HostDatabaseTest::listTableConvertsText_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    // Holds the type as well as the value: a double for NUMERO, a QDateTime for DATA and a QString
    // for CARACTER.
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("whole number") << "NUMERO" << "15" << QVariant(15.0);
    QTest::newRow("decimal comma") << "NUMERO" << "1,5" << QVariant(1.5);
    // A date without a time is stored as midnight.
    QTest::newRow("date") << "DATA" << "15/12/2026" << QVariant(QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
    QTest::newRow("date and time") << "DATA" << "15/12/2026 10:30:05"
                                   << QVariant(QDateTime(QDate(2026, 12, 15), QTime(10, 30, 5)));
    QTest::newRow("text") << "CARACTER" << "abc" << QVariant(QStringLiteral("abc"));
}

void HostDatabaseTest::listTableConvertsText()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QVariant, stored);
    QSqlDatabase db = connect(QStringLiteral("list"));
    {
        QSqlQuery insert(db);
        // The column's name is put into the statement because a placeholder can stand only for a
        // value.
        QVERIFY(insert.prepare(QStringLiteral("INSERT INTO KORAX.CLAUSULA_IN ( CHAVE , %1 ) "
                                              "VALUES ( :CHAVE , :DADOS )").arg(column)));
        // The statement writes :CHAVE and :DADOS in capitals; binding finds them whatever the
        // case.
        insert.bindValue(QStringLiteral(":chave"), 0);
        insert.bindValue(QStringLiteral(":dados"), text);
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        QSqlQuery read(db);
        // No WHERE or ORDER BY is needed: the table's rows are private to this new session, so the
        // inserted row is the only one.
        QVERIFY(read.exec(QStringLiteral("SELECT %1 FROM korax.clausula_in").arg(column)));
        QVERIFY(read.next());
        // Qt compares 15.0 and "15" as equal: the type is compared on its own.
        QCOMPARE(read.value(0).metaType(), stored.metaType());
        QCOMPARE(read.value(0), stored);
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("list"));
}

// Opening must fail without creating anything, whereas SQLite by default makes a new empty
// database for an unknown path.
void HostDatabaseTest::missingFileIsAClearError()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(hostdb::HostDatabase::driverName(), QStringLiteral("missing"));
    db.setDatabaseName(m_dir.filePath(QStringLiteral("nothing-here.db")));
    QVERIFY(!db.open());
    QVERIFY(db.lastError().databaseText().startsWith(QLatin1String("ORA-12154")));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("nothing-here.db"))));
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("missing"));
}

void HostDatabaseTest::fixedDateStopsTheClock()
{
    QSqlDatabase db = connect(QStringLiteral("clock"));
    {
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("ALTER SYSTEM SET FIXED_DATE = '15/12/2026 10:00:00'")));
        QVERIFY(query.exec(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")) && query.next());
        QCOMPARE(query.value(0), QVariant(QDateTime(QDate(2026, 12, 15), QTime(10, 0))));
        // NONE lets SYSDATE follow the clock again, which the next query checks.
        QVERIFY(query.exec(QStringLiteral("ALTER SYSTEM SET FIXED_DATE = NONE")));
        QVERIFY(query.exec(QStringLiteral("SELECT SYSDATE FROM DUAL")) && query.next());
        // Five seconds allow for the time between the two readings. secsTo has a sign, hence the
        // absolute value.
        QVERIFY(qAbs(query.value(0).toDateTime().secsTo(QDateTime::currentDateTime())) < 5);
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("clock"));
}

// A new session has no role enabled, so SESSION_ROLES starts empty and names KORAX_USER only after
// SET ROLE has succeeded.
void HostDatabaseTest::enabledRolesAreListed()
{
    QSqlDatabase db = connect(QStringLiteral("roles"));
    {
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM SESSION_ROLES")) && query.next());
        QCOMPARE(query.value(0).toInt(), 0);
        QVERIFY(query.exec(QStringLiteral("SET ROLE KORAX_USER IDENTIFIED BY \"s3cr:et pw\"")));
        QVERIFY(query.exec(QStringLiteral("SELECT ROLE FROM SESSION_ROLES")) && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("KORAX_USER"));
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("roles"));
}

QTEST_GUILESS_MAIN(HostDatabaseTest)
#include "tst_hostdatabase.moc"
