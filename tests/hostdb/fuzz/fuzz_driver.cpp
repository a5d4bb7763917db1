// Any script through the whole driver on a fresh demo plant: statements separated by a line
// holding '/', every parameter bound, every row read, and all of it rolled back. Every
// statement must end in rows or an Oracle error.
#include "HostDatabase.h"
#include "SqlToken.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QString pristinePath;
QString workPath;

// Words of the engine's own that reach files beyond the database.
bool touchesOtherFiles(const hostdb::SqlTokens &tokens)
{
    static const QSet<QString> words{QStringLiteral("ATTACH"), QStringLiteral("VACUUM"),
                                     QStringLiteral("PRAGMA")};
    for (const hostdb::SqlToken &t : tokens) {
        if (t.kind == hostdb::SqlToken::Word && words.contains(t.text.toUpper()))
            return true;
    }
    return false;
}

QVariant parameterValue(int index)
{
    switch (index % 4) {
    case 0:
        return 1.5;
    case 1:
        return QStringLiteral("A");
    case 2:
        return QDateTime(QDate::currentDate(), QTime(12, 0));
    default:
        return QVariant(QMetaType::fromType<double>());
    }
}

void runStatement(QSqlDatabase &db, const QString &statement)
{
    if (statement.isEmpty()) // Qt refuses it before the driver sees it
        return;
    QString error;
    const hostdb::SqlTokens tokens = hostdb::tokenizeSql(statement, &error);
    QSqlQuery query(db);
    bool ok = query.prepare(statement);
    if (ok) {
        int index = 0;
        for (const hostdb::SqlToken &t : tokens) {
            if (t.kind == hostdb::SqlToken::Parameter)
                query.bindValue(t.text, parameterValue(index++));
        }
        ok = query.exec();
    }
    if (!ok) {
        const QString text = query.lastError().databaseText();
        if (!text.startsWith(QLatin1String("ORA-")) && !text.startsWith(QLatin1String("PLS-")))
            qFatal("not an Oracle error: %s", qPrintable(text));
        return;
    }
    const int columns = query.record().count();
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            query.value(c);
    }
}

// The session stays open from one script to the next, as a host's would; a mark written in each
// script's transaction tells afterwards whether the script ended that transaction itself.
void open(QSqlDatabase &db)
{
    db.setDatabaseName(workPath);
    db.setUserName(QStringLiteral("DEMO"));
    if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("CREATE TEMP TABLE FUZZ_MARK (A INTEGER)")))
        qFatal("cannot open the demo plant: %s", qPrintable(db.lastError().text()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir dir;
    pristinePath = dir.filePath(QStringLiteral("pristine.db"));
    workPath = dir.filePath(QStringLiteral("demo.db"));
    hostdb::HostDatabase::registerDriver();
    QString error;
    if (!hostdb::HostDatabase::create(pristinePath, QStringLiteral("fuzz"), &error)
        || !hostdb::HostDatabase::fillDemoPlant(pristinePath, QDate::currentDate(),
                                                QStringLiteral("DEMO"), &error)
        || !QFile::copy(pristinePath, workPath))
        qFatal("cannot make the demo plant: %s", qPrintable(error));
    QSqlDatabase db = QSqlDatabase::addDatabase(hostdb::HostDatabase::driverName());
    open(db);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString script = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    if (touchesOtherFiles(hostdb::tokenizeSql(script, &error)))
        return 0;
    static const QRegularExpression separator(QStringLiteral("\\n[ \\t]*/[ \\t]*(\\n|$)"));
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    db.transaction();
    QSqlQuery(db).exec(QStringLiteral("INSERT INTO FUZZ_MARK VALUES (1)"));
    for (const QString &statement : script.split(separator))
        runStatement(db, statement);
    db.rollback();
    QSqlQuery mark(db);
    const bool ended = !mark.exec(QStringLiteral("SELECT COUNT(*) FROM FUZZ_MARK")) || !mark.next()
        || mark.value(0).toInt() != 0;
    mark.finish();
    if (ended) { // some of the script may have been written for good: start again from a copy
        db.close();
        QFile::remove(workPath);
        if (!QFile::copy(pristinePath, workPath))
            qFatal("cannot copy the demo plant");
        open(db);
    }
    return 0;
}
