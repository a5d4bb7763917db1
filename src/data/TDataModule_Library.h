#pragma once

#include "Database.h"
#include "LanguageDispatcher.h"

#include <QObject>

// The library's one database connection and the settings that go with it.
class TDataModule_Library final : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *parent = nullptr);

    Database *Database1;
    LanguageDispatcher siLangDispatcher_Main;

    void SetEmpresa(double codigo_empresa);

    static QStringList initialParams();

private:
    void DataModuleCreate(QObject *Sender);
    void Database1AfterConnect(Database &Sender);
};

extern TDataModule_Library *DataModule_Library;
