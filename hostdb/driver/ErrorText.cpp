/*
 * Turns a failure of the engine into one line that starts with an ORA code, and such a line into a
 * sentence in Portuguese for the user. The two halves meet only in that code: the first picks it
 * by a phrase in the engine's message or by the error state of the connection, the second reads it
 * back with a pattern and looks up its number. fromEngine() keeps the engine's own words in
 * parentheses behind the code.
 */
#include "ErrorText.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cerrno>

namespace hostdb {

QString ErrorText::fromEngine(const QString &engineMessage)
{
    // A text that already has its code goes through as it is. Messages can pass here twice:
    // HostResult::fail() hands over what fromConnection() made, and without this test that would
    // be wrapped in a second code.
    if (engineMessage.startsWith(QLatin1String("ORA-"))
        || engineMessage.startsWith(QLatin1String("PLS-")))
        return engineMessage;
    struct Rule {
        const char *pattern;
        const char *oracle;
    };
    // The first pattern found anywhere in the message wins, with case respected. "no such table:
    // PESAGEM" gives "ORA-00942: table or view does not exist (no such table: PESAGEM)".
    static const Rule rules[] = {
        {"no such table", "ORA-00942: table or view does not exist"},
        {"no such column", "ORA-00904: invalid identifier"},
        {"no such function", "ORA-00904: invalid identifier"},
        {"wrong number of arguments", "ORA-00909: invalid number of arguments"},
        {"syntax error", "ORA-00900: invalid SQL statement"},
        {"incomplete input", "ORA-00900: invalid SQL statement"},
        {"UNIQUE constraint failed", "ORA-00001: unique constraint violated"},
        {"NOT NULL constraint failed", "ORA-01400: cannot insert NULL"},
        {"FOREIGN KEY constraint failed", "ORA-02291: integrity constraint violated"},
        {"CHECK constraint failed", "ORA-02290: check constraint violated"},
        {"database is locked", "ORA-00054: resource busy"},
        {"readonly database", "ORA-16000: database open for read-only access"},
        {"database disk image is malformed", "ORA-01578: data block corrupted"},
        {"ORDER BY term out of range",
         "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"},
        {"misuse of window function", "ORA-30483: window functions are not allowed here"},
        {"misuse of aggregate", "ORA-00934: group function is not allowed here"},
        {"disk I/O error", "ORA-01115: IO error reading or writing block of file"},
    };
    for (const Rule &rule : rules) {
        if (engineMessage.contains(QLatin1String(rule.pattern)))
            return QStringLiteral("%1 (%2)").arg(QLatin1String(rule.oracle), engineMessage);
    }
    return QStringLiteral("ORA-00600: internal error (%1)").arg(engineMessage);
}

QString ErrorText::fromConnection(sqlite3 *db)
{
    const QString engineMessage = QString::fromUtf8(sqlite3_errmsg(db));
    // The low byte is the primary code. The connection reports extended codes, such as 778 for a
    // failed write, and 778 & 0xff is 10, SQLITE_IOERR.
    const int code = sqlite3_extended_errcode(db) & 0xff;
    // A write-ahead log or its index that can't grow is an I/O error to the engine.
    const bool fileError = code == SQLITE_IOERR || code == SQLITE_CANTOPEN;
    if (code == SQLITE_FULL || (fileError && sqlite3_system_errno(db) == ENOSPC))
        return QStringLiteral("ORA-01653: sem espaço em disco (%1)").arg(engineMessage);
    // The engine's text for this matches no rule of fromEngine() and would end as ORA-00600,
    // without the path.
    if (code == SQLITE_NOTADB)
        return notAPlant(QString::fromUtf8(sqlite3_db_filename(db, "main")));
    return fromEngine(engineMessage);
}

QString ErrorText::notAPlant(const QString &path)
{
    return QStringLiteral("ORA-12154: could not resolve the connect identifier (%1 is %2)")
        .arg(path, QFileInfo(path).size() == 0 ? QStringLiteral("an empty file")
                                                : QStringLiteral("not a plant database"));
}

QString ErrorText::forUser(const QString &rawMessage)
{
    // Group 1 is the prefix, group 2 the five digits and group 3 the text up to the end of its
    // line. The first code in the message counts.
    static const QRegularExpression code(QStringLiteral("(ORA|PLS)-(\\d{5}):\\s*([^\\n]*)"));
    const QRegularExpressionMatch m = code.match(rawMessage);
    if (!m.hasMatch())
        return rawMessage.trimmed();
    // The leading zeros go: "00054" becomes 54, so the table below is keyed without them.
    const int number = m.captured(2).toInt();
    // Application errors carry their own sentence.
    if (m.captured(1) == QLatin1String("ORA") && number >= 20000 && number <= 20999)
        return m.captured(3).trimmed();
    struct Sentence {
        int number;
        const char *text;
    };
    static const Sentence sentences[] = {
        {1, "Já existe um registro com esta chave."},
        {54, "O registro está em uso por outro usuário. Tente novamente."},
        {900, "Comando SQL inválido."},
        {904, "Identificador inválido no comando SQL."},
        {909, "Número de argumentos inválido no comando SQL."},
        {942, "Tabela ou visão inexistente."},
        {1008, "Nem todos os parâmetros do comando foram informados."},
        {1017, "Usuário ou senha inválidos."},
        {1115, "Erro de leitura ou gravação no arquivo do banco de dados."},
        {1400, "Um campo obrigatório não foi preenchido."},
        {1578, "O arquivo do banco de dados está danificado."},
        {1653, "Sem espaço em disco para o banco de dados."},
        {1722, "Número inválido."},
        {1830, "Data inválida."},
        {1861, "Data inválida."},
        {1979, "Senha inválida para o papel do banco de dados."},
        {2290, "O valor informado não é permitido."},
        {2291, "Registro relacionado não encontrado."},
        {2292, "Existem registros dependentes deste registro."},
    };
    for (const Sentence &s : sentences) {
        // The sentences have accents, so they are read as UTF-8 and not as Latin-1, unlike the
        // rules above.
        if (s.number == number)
            return QString::fromUtf8(s.text);
    }
    // A code outside the table keeps its own line, code included, without the text around it.
    return m.captured(0).trimmed();
}

} // namespace hostdb
