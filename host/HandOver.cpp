/*
 * Passes the connection's settings on as rows of a session table. parameters() builds NAME=value
 * lines, and write() splits each one again and inserts it over the connection it is given,
 * stopping at the first failure.
 */
#include "HandOver.h"

#include <QSqlError>
#include <QSqlQuery>

QStringList HandOver::parameters(const QSqlDatabase &db, int language, int defaultCompany)
{
    QStringList lines{QStringLiteral("DRIVER NAME=") + db.driverName(),
                      QStringLiteral("SERVER NAME=") + db.databaseName(),
                      QStringLiteral("USER NAME=") + db.userName(),
                      QStringLiteral("LANGUAGE=%1").arg(language),
                      QStringLiteral("DEFAULT COMPANY=%1").arg(defaultCompany)};
    // Added last and only when set, so the other lines keep positions 1 to 5 either way.
    if (!db.hostName().isEmpty())
        lines.append(QStringLiteral("HOST NAME=") + db.hostName());
    return lines;
}

bool HandOver::write(QSqlDatabase &db, const QStringList &parameters, QString *error)
{
    QSqlQuery insert(db);
    // Prepared once; the loop only binds new values for each row.
    if (!insert.prepare(QStringLiteral("INSERT INTO korax.korax_session (name, c_value, n_value) "
                                       "VALUES (:name, :value, :position)"))) {
        *error = insert.lastError().text();
        return false;
    }
    for (int i = 0; i < parameters.size(); ++i) {
        const QString &line = parameters.at(i);
        // Only the first equals sign splits, so a value may hold more: "SERVER NAME=/data/a=b.db"
        // becomes "*BDE*SERVER NAME" and "/data/a=b.db".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        insert.bindValue(QStringLiteral(":name"), QStringLiteral("*BDE*") + line.left(equals));
        insert.bindValue(QStringLiteral(":value"), line.mid(equals + 1));
        insert.bindValue(QStringLiteral(":position"), i + 1);
        if (!insert.exec()) {
            *error = insert.lastError().text();
            // Rows inserted before the failure are not undone here; that is left to the caller.
            return false;
        }
    }
    return true;
}
