/*
 * Runs small lookups and maintains the list table, each database call with a Query of its own that
 * is filled, bound and run on the spot. BuscaValor and InsereClausulaIn pass their value through
 * textForm and bind it as text, so one path serves numbers, dates and strings. For an insert,
 * listColumnFor first picks the column from the value's type. Rows already under a Chave stay
 * until LimpaClausulaIn removes them, so a caller that wants a fresh list clears it first.
 */
#include "Helpers.h"

#include "DateFormat.h"
#include "Error.h"
#include "Query.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// Values reach the database as text, which it converts to the column's type.
QString textForm(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // The default locale gives the decimal sign, and grouping is off: under a Brazilian locale
        // 1234.5 becomes "1234,5", not "1.234,5". Seven and fifteen digits are what the two types
        // hold reliably, so 0.1 as a float doesn't come out with a tail of stray digits.
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return value.typeId() == QMetaType::Float ? locale.toString(value.toFloat(), 'g', 7)
                                                  : locale.toString(value.toDouble(), 'g', 15);
    }
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    // Kept apart from the signed kinds because values above the signed 64-bit maximum would not
    // survive toLongLong.
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    // A plain date is taken as midnight, so both date kinds go through the same format.
    case QMetaType::QDate:
        return DateFormat::text(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime:
        return DateFormat::text(value.toDateTime());
    default:
        return value.toString();
    }
}

// The column of KORAX.CLAUSULA_IN that takes a value; None makes InsereClausulaIn throw.
enum class ListColumn { None, Numero, Data, Caracter };

ListColumn listColumnFor(const QVariant &value)
{
    // Tested before the type, because a null variant can still carry one.
    if (value.isNull())
        return ListColumn::None;
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        return ListColumn::Numero;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ListColumn::Data;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return ListColumn::Caracter;
    // This set is narrower than textForm's: UInt and LongLong, for example, end here and are
    // rejected, so callers pass an int or a double.
    default:
        return ListColumn::None;
    }
}

} // namespace

QString NomeEmpresa(double CodigoEmpresa)
{
    if (CodigoEmpresa <= 0)
        return QCoreApplication::translate("Helpers", "<Todas>");
    Query query;
    query.setSql({QStringLiteral("SELECT RAZAO_SOCIAL NOME FROM KORAX_FIS.EMPRESA"),
                  QStringLiteral("WHERE Codigo_Empresa = :empresa")});
    query.setParam(QStringLiteral("empresa"), CodigoEmpresa, Query::ParamType::Float);
    query.open();
    QString name = query.fieldByName(QStringLiteral("NOME")).asString();
    // Accented letters keep their case, as the host's own reports print them.
    for (QChar &c : name) {
        // Only a to z are shifted, so "são paulo" becomes "SãO PAULO".
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return name;
}

QString UsuarioAtual()
{
    Query query;
    // USER is a reserved word in Oracle, so it can be an alias only in quotes.
    query.setSql({QStringLiteral("SELECT user \"USER\" FROM dual")});
    query.open();
    return query.fieldByName(QStringLiteral("USER")).asString();
}

QVariant BuscaValor(const QString &Tabela, const QString &Campo, const QString &CampoChave,
                    const QString &Condicao, const QVariant &Valor)
{
    Query query;
    // Table and column names can't be bound, so they are joined into the text; only Valor is a
    // parameter.
    query.addSql(QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM ") + Tabela
                 + QStringLiteral(" WHERE ") + CampoChave + QStringLiteral(" = :1"));
    // The parentheses keep an OR inside Condicao from loosening the key test: without them, "key =
    // :1 AND a OR b" would take any row where b holds.
    if (!Condicao.isEmpty())
        query.addSql(QStringLiteral("AND (") + Condicao + QStringLiteral(")"));
    query.setParam(QStringLiteral("1"), textForm(Valor), Query::ParamType::Text);
    query.open();
    // A missing row and a NULL field give the same null result, so callers can't tell them apart.
    if (query.isEmpty() || query.field(0).isNull())
        return {};
    return query.field(0).value();
}

QVariant EmpresaAtual()
{
    Query query;
    query.setSql({QStringLiteral("SELECT KORAX.PKG_KORAX.Get_Empresa EMPRESA FROM dual")});
    query.open();
    return query.fieldByName(QStringLiteral("EMPRESA")).asInteger();
}

QDateTime DataHoraServidor()
{
    Query query;
    query.setSql({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    query.open();
    return query.fieldByName(QStringLiteral("Data")).asDateTime();
}

void LimpaClausulaIn(int Chave)
{
    Query query;
    query.setSql({QStringLiteral("DELETE FROM KORAX.CLAUSULA_IN WHERE CHAVE = :Chave")});
    query.setParam(QStringLiteral("Chave"), Chave, Query::ParamType::Integer);
    query.execute();
}

void InsereClausulaIn(int Chave, const QVariant &Valor)
{
    Query query;
    query.addSql(QStringLiteral("INSERT INTO KORAX.CLAUSULA_IN ( CHAVE , "));
    // The column is settled before anything runs, so a rejected value throws with no row inserted.
    switch (listColumnFor(Valor)) {
    case ListColumn::Numero:
        query.addSql(QStringLiteral("NUMERO ) "));
        break;
    case ListColumn::Data:
        query.addSql(QStringLiteral("DATA )"));
        break;
    case ListColumn::Caracter:
        query.addSql(QStringLiteral("CARACTER ) "));
        break;
    case ListColumn::None:
        throw Error(QCoreApplication::translate("Helpers", "Tipo de dado inválido!"));
    }
    query.addSql(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    query.setParam(QStringLiteral("CHAVE"), Chave, Query::ParamType::Integer);
    query.setParam(QStringLiteral("DADOS"), textForm(Valor), Query::ParamType::Text);
    query.execute();
}
