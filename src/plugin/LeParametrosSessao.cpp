/*
 * Turns the session table's marked rows into "NAME=VALUE" text in n_value order, then deletes
 * them, so a later call does not read the same rows again.
 */
#include "LeParametrosSessao.h"

#include "Query.h"

QString LeParametrosSessao()
{
    Query query;
    // In LIKE only the % is a wildcard; the asterisks are literal parts of the marker, which is
    // stripped from each name below.
    query.setSql({QStringLiteral("select * from korax.korax_session where name like '*BDE*%' "
                                 "order by n_value")});
    query.open();
    QString text;
    for (query.first(); !query.eof(); query.next()) {
        const QString name = query.fieldByName(QStringLiteral("name")).asString()
                                 .remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        text += name + QLatin1Char('=') + query.fieldByName(QStringLiteral("c_value")).asString()
            + QStringLiteral("\r\n");
    }
    query.setSql({QStringLiteral("delete korax.korax_session where name like '*BDE*%'")});
    query.execute();
    return text;
}
