#include "Helpers.h"

#include "Query.h"

QDateTime DataHoraServidor()
{
    Query query;
    query.setSql({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    query.open();
    return query.fieldByName(QStringLiteral("Data")).asDateTime();
}
