/*
 * Owns the library's database connection and prepares the session each time it connects. The
 * constructor gives the connection its alias, parameters and afterConnect hook, then loads the
 * translation file if there is one beside the program. The hook enables the role with the password
 * from the configuration file, sets the NLS parameters and selects the company, in that order; an
 * Error at any step stops the rest. SetEmpresa switches the company later on.
 */
#include "TDataModule_Library.h"

#include "ConfigurationFile.h"
#include "Error.h"
#include "Localizer.h"
#include "Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

// The constructor doesn't assign this pointer; whoever creates the module has to.
TDataModule_Library *DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library(QObject *parent)
    : QObject(parent)
    , Database1(new Database(this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setAliasName(QStringLiteral("Data_Base"));
    Database1->setParams(initialParams());
    // The hook captures this without owning it. Database1 is a child of this object, so the two
    // are destroyed together.
    Database1->afterConnect = [this](Database &db) { Database1AfterConnect(db); };
    DataModuleCreate(this);
}

// Entries have the form NAME=VALUE. Database1AfterConnect reads DEFAULT COMPANY back by its name,
// so the spelling must match there.
QStringList TDataModule_Library::initialParams()
{
    return {QStringLiteral("SERVER NAME=KORAX"),       QStringLiteral("NET PROTOCOL=TNS"),
            QStringLiteral("OPEN MODE=READ/WRITE"),    QStringLiteral("SCHEMA CACHE SIZE=8"),
            QStringLiteral("LANGDRIVER=BLLT1PT0"),     QStringLiteral("SQLQRYMODE=SERVER"),
            QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
            QStringLiteral("SCHEMA CACHE TIME=-1"),    QStringLiteral("MAX ROWS=-1"),
            QStringLiteral("BATCH COUNT=200"),         QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
            QStringLiteral("SCHEMA CACHE DIR="),       QStringLiteral("ENABLE BCD=FALSE"),
            QStringLiteral("ENABLE INTEGERS=FALSE"),   QStringLiteral("LIST SYNONYMS=NONE"),
            QStringLiteral("ROWSET SIZE=20"),          QStringLiteral("BLOBS TO CACHE=6144"),
            QStringLiteral("BLOB SIZE=8192"),          QStringLiteral("USER NAME=KORAX"),
            QStringLiteral("PASSWORD="),               QStringLiteral("DEFAULT COMPANY=1")};
}

void TDataModule_Library::DataModuleCreate(QObject *)
{
    const QString file = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("traducaodevexpress.ini"));
    // The translation is optional: without the file the localizer is left as it was.
    if (!QFileInfo::exists(file))
        return;
    Localizer &localizer = Localizer::instance();
    localizer.load(file);
    localizer.setLanguageIndex(1);
    localizer.setActive(true);
}

void TDataModule_Library::Database1AfterConnect(Database &Sender)
{
    const QString file = ConfigurationFile::path();
    QString password, error;
    if (!ConfigurationFile::readRolePassword(file, &password, &error))
        throw Error(error);
    // Written as a quoted name, the password can't end the statement early.
    for (QChar c : password) {
        // Refused rather than escaped, since an Oracle quoted name has no way to hold a double
        // quote. The control category also covers tabs and line breaks.
        if (c == u'"' || c.category() == QChar::Other_Control)
            throw Error(QCoreApplication::translate("TDataModule_Library", "A senha do papel KORAX_USER (chave rolePassword da seção "
                                       "[database] de %1) contém caracteres não permitidos.")
                            .arg(file));
    }
    Query query;
    query.setSql({QStringLiteral("SET ROLE KORAX_USER IDENTIFIED BY \"%1\"").arg(password)});
    try {
        query.execute();
    } catch (const Error &error) {
        throw Error(error.message()); // without the statement, which holds the password
    }
    query.setSql({QStringLiteral("BEGIN KORAX.SET_NLS_PARAMETERS; END;")});
    query.execute();
    bool ok = false;
    // Text that the locale can't read as a number, empty text included, leaves ok false, and the
    // company falls back to 1, the value initialParams starts with.
    double company = QLocale().toDouble(Sender.param(QStringLiteral("DEFAULT COMPANY")), &ok);
    if (!ok)
        company = 1;
    query.setSql({QStringLiteral("BEGIN KORAX.PKG_KORAX.SET_EMPRESA(:empresa); END;")});
    query.setParam(QStringLiteral("empresa"), company, Query::ParamType::Float);
    query.execute();
}

// The choice isn't stored in the DEFAULT COMPANY parameter, so the next run of
// Database1AfterConnect selects the parameter's company again.
void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    Query query;
    query.setSql({QStringLiteral("BEGIN KORAX.PKG_KORAX.SET_EMPRESA(:empresa); END;")});
    query.setParam(QStringLiteral("empresa"), codigo_empresa, Query::ParamType::Float);
    query.execute();
}
