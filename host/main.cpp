// The demo host: opens the plant's database and shows what it holds.
#include "DemoDatabase.h"
#include "HostDatabase.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHeaderView>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("desossa-host"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo host of the deboning production query."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("database"), QStringLiteral("embedded database file"),
                      QStringLiteral("path"), DemoDatabase::defaultPath()});
    parser.addOption({QStringLiteral("user"), QStringLiteral("database user"),
                      QStringLiteral("name"), QStringLiteral("DEMO")});
    parser.process(app);

    const QString path = parser.value(QStringLiteral("database"));
    const QString user = parser.value(QStringLiteral("user"));
    auto failWith = [](const QString &message) {
        QMessageBox::critical(nullptr, QStringLiteral("Desossa"), message);
        qCritical("%s", qPrintable(message));
        return 1;
    };
    QString error;
    if (!DemoDatabase::ensure(path, user, &error))
        return failWith(QStringLiteral("Não foi possível criar o banco de demonstração: %1").arg(error));

    hostdb::HostDatabase::registerDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(hostdb::HostDatabase::driverName());
    db.setDatabaseName(path);
    db.setUserName(user);
    if (!db.open())
        return failWith(QStringLiteral("Não foi possível abrir o banco: %1").arg(db.lastError().databaseText()));

    QTableWidget table;
    table.setWindowTitle(QStringLiteral("Banco de demonstração — %1").arg(path));
    table.setColumnCount(2);
    table.setHorizontalHeaderLabels({QStringLiteral("Tabela"), QStringLiteral("Linhas")});
    const QStringList tables = db.tables(QSql::AllTables);
    table.setRowCount(int(tables.size()));
    for (int row = 0; row < tables.size(); ++row) {
        QSqlQuery count(db);
        count.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tables.at(row)));
        table.setItem(row, 0, new QTableWidgetItem(tables.at(row)));
        table.setItem(row, 1, new QTableWidgetItem(count.next() ? count.value(0).toString() : QString()));
    }
    table.horizontalHeader()->setStretchLastSection(true);
    table.resize(520, 640);
    table.show();
    return app.exec();
}
