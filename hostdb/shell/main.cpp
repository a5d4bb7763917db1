// desossa-dbshell: runs statements of our Oracle dialect on an embedded database file, the way
// the product sends them, and prints what they return as CSV.
#include "HostDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

struct Parameter {
    QString name;
    QVariant value;
};

bool parseParameter(const QString &option, Parameter *out, QString *error)
{
    // NAME:TYPE=VALUE, TYPE one of number, integer, date, text (text when left out).
    static const QRegularExpression form(QStringLiteral("^([A-Za-z0-9_$#]+)(?::(\\w+))?=(.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(option);
    if (!m.hasMatch()) {
        *error = QStringLiteral("--param takes NAME:TYPE=VALUE, not \"%1\"").arg(option);
        return false;
    }
    const QString type = m.captured(2).isEmpty() ? QStringLiteral("text") : m.captured(2).toLower();
    const QString text = m.captured(3);
    out->name = m.captured(1);
    bool ok = true;
    if (type == QLatin1String("text")) {
        out->value = text;
    } else if (type == QLatin1String("number")) {
        const double number = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        ok = ok && std::isfinite(number); // nan and inf are no numbers to Oracle
        out->value = number;
    } else if (type == QLatin1String("integer")) {
        out->value = text.toInt(&ok);
    } else if (type == QLatin1String("date")) {
        QDateTime value = QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!value.isValid())
            value = QDateTime(QDate::fromString(text, QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
        ok = value.isValid() && value.date().isValid();
        out->value = value;
    } else {
        *error = QStringLiteral("unknown type \"%1\" (number, integer, date, text)").arg(type);
        return false;
    }
    if (!ok)
        *error = QStringLiteral("\"%1\" is not a %2").arg(text, type);
    return ok;
}

// Rows go out through one buffer written in large pieces: a year's rows are millions of fields.
class Output final
{
public:
    ~Output() { flush(); }

    void append(QByteArrayView text)
    {
        m_buffer.append(text);
        if (m_buffer.size() >= 1 << 16)
            flush();
    }

    void append(char c) { m_buffer.append(c); }

    void flush()
    {
        std::fwrite(m_buffer.constData(), 1, size_t(m_buffer.size()), stdout);
        std::fflush(stdout);
        m_buffer.clear();
    }

    // A field quoted when it holds a quote, a comma or a line break, its quotes doubled.
    void appendField(QByteArrayView text)
    {
        const bool quoted = std::any_of(text.begin(), text.end(), [](char c) {
            return c == '"' || c == ',' || c == '\r' || c == '\n';
        });
        if (!quoted) {
            append(text);
            return;
        }
        append('"');
        for (const char c : text) {
            if (c == '"')
                append('"');
            append(c);
        }
        append('"');
    }

    void appendValue(const QVariant &value)
    {
        if (value.isNull())
            return;
        const QMetaType type = value.metaType();
        if (type == QMetaType::fromType<QDateTime>()) {
            appendDate(value.toDateTime());
        } else if (type == QMetaType::fromType<double>()) {
            appendNumber(value.toDouble()); // no comma, no quote
        } else {
            appendField(value.toString().toUtf8());
        }
    }

private:
    // Fifteen significant digits as Qt writes them ('g': fixed notation for exponents from -4
    // to 14, else scientific; -0 as 0). The standard library's shortest form is the same text
    // where it has at most fifteen digits, and much faster to make. Longer ones (where the two
    // libraries round a tie differently) and the subnormal numbers (too few bits for fifteen
    // digits) are left to Qt.
    void appendNumber(double value)
    {
        char text[32];
        if (value == std::trunc(value) && std::abs(value) < 1e15) { // a whole number
            const std::to_chars_result whole =
                std::to_chars(text, text + sizeof text, qint64(value));
            append(QByteArrayView(text, whole.ptr - text));
            return;
        }
        const std::to_chars_result scientific =
            std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
        char *e = std::find(text, scientific.ptr, 'e');
        const auto digits = std::count_if(text, e, [](char c) { return c >= '0' && c <= '9'; });
        if (!std::isnormal(value) || digits > 15) {
            append(QByteArray::number(value, 'g', 15));
            return;
        }
        int exponent = 0; // after the sign
        for (const char *c = e + 2; c < scientific.ptr; ++c)
            exponent = exponent * 10 + (*c - '0');
        if (e[1] == '-')
            exponent = -exponent;
        if (exponent < -4 || exponent >= 15) {
            append(QByteArrayView(text, scientific.ptr - text));
            return;
        }
        const std::to_chars_result fixed =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
        append(QByteArrayView(text, fixed.ptr - text));
    }

    void appendDigits(int value, int width)
    {
        char text[4];
        for (int i = width - 1; i >= 0; --i, value /= 10)
            text[i] = char('0' + value % 10);
        append(QByteArrayView(text, width));
    }

    void appendDate(const QDateTime &value)
    {
        const QDate date = value.date();
        const QTime time = value.time();
        if (date.year() < 1 || date.year() > 9999) { // years before Christ carry a sign
            append(value.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toUtf8());
            return;
        }
        appendDigits(date.day(), 2);
        append('/');
        appendDigits(date.month(), 2);
        append('/');
        appendDigits(date.year(), 4);
        append(' ');
        appendDigits(time.hour(), 2);
        append(':');
        appendDigits(time.minute(), 2);
        append(':');
        appendDigits(time.second(), 2);
    }

    QByteArray m_buffer;
};

// Statements are separated by a line holding a single slash, as in the usual Oracle tools.
QStringList splitStatements(const QString &script)
{
    QStringList statements;
    QString current;
    for (const QString &line : script.split(QLatin1Char('\n'))) {
        if (line.trimmed() == QLatin1String("/")) {
            statements.append(current);
            current.clear();
        } else {
            current += line + QLatin1Char('\n');
        }
    }
    statements.append(current);
    statements.removeIf([](const QString &s) { return s.trimmed().isEmpty(); });
    return statements;
}

// The plan's steps (id, parent, unused, detail), each indented under its parent.
void printPlan(QSqlQuery &query, Output &out)
{
    QHash<int, int> depth;
    while (query.next()) {
        const int level = depth.value(query.value(1).toInt(), -1) + 1;
        depth.insert(query.value(0).toInt(), level);
        out.append(QByteArray(2 * level, ' '));
        out.append(query.value(3).toString().toUtf8());
        out.append('\n');
    }
}

} // namespace

int main(int argc, char *argv[])
{
#if defined(__GLIBC__)
    // With TZ unset the C library looks at the zone file again for every local time worked
    // out, a system call per date written; naming that same file reads it once.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
#endif
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("desossa-dbshell"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs statements of the product's Oracle dialect on an embedded database file and "
        "prints their rows as CSV. Several statements are separated by a line holding '/'."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("the database file"));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("statement file; standard input when absent or -"));
    parser.addOption({QStringLiteral("user"), QStringLiteral("connect as this user"),
                      QStringLiteral("name"), QStringLiteral("DEMO")});
    parser.addOption({QStringLiteral("param"),
                      QStringLiteral("bind NAME (TYPE: number, integer, date dd/mm/yyyy[ hh:mm:ss], "
                                     "text)"),
                      QStringLiteral("NAME:TYPE=VALUE")});
    parser.addOption({QStringLiteral("plan"),
                      QStringLiteral("print the engine's query plan of each statement instead of "
                                     "running it")});
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty() || args.size() > 2) {
        err << "usage: desossa-dbshell DATABASE [FILE] [--user NAME] "
               "[--param NAME:TYPE=VALUE]...\n";
        return 2;
    }
    QList<Parameter> parameters;
    for (const QString &option : parser.values(QStringLiteral("param"))) {
        Parameter p;
        QString error;
        if (!parseParameter(option, &p, &error)) {
            err << error << '\n';
            return 2;
        }
        parameters.append(p);
    }
    QFile input;
    if (args.size() < 2 || args.at(1) == QLatin1String("-")) {
        if (!input.open(stdin, QIODevice::ReadOnly)) {
            err << "cannot read standard input\n";
            return 2;
        }
    } else {
        input.setFileName(args.at(1));
        if (!input.open(QIODevice::ReadOnly)) {
            err << args.at(1) << ": " << input.errorString() << '\n';
            return 2;
        }
    }
    const QStringList statements = splitStatements(QString::fromUtf8(input.readAll()));

    hostdb::HostDatabase::registerDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(hostdb::HostDatabase::driverName());
    db.setDatabaseName(args.at(0));
    db.setUserName(parser.value(QStringLiteral("user")));
    if (!db.open()) {
        err << db.lastError().databaseText() << '\n';
        return 1;
    }
    Output out;
    const bool plan = parser.isSet(QStringLiteral("plan"));
    for (const QString &statement : statements) {
        QSqlQuery query(db);
        // The driver passes the engine's own EXPLAIN through with the translated statement.
        if (!query.prepare(plan ? QStringLiteral("EXPLAIN QUERY PLAN ") + statement : statement)) {
            err << query.lastError().databaseText() << '\n';
            return 1;
        }
        for (const Parameter &p : std::as_const(parameters))
            query.bindValue(QLatin1Char(':') + p.name, p.value);
        if (!query.exec()) {
            err << query.lastError().databaseText() << '\n';
            return 1;
        }
        if (!query.isSelect()) {
            err << query.numRowsAffected() << " row(s) affected\n";
            continue;
        }
        if (plan) {
            printPlan(query, out);
            continue;
        }
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i) {
            if (i > 0)
                out.append(',');
            out.appendField(record.fieldName(i).toUtf8());
        }
        out.append('\n');
        while (query.next()) {
            for (int i = 0; i < record.count(); ++i) {
                if (i > 0)
                    out.append(',');
                out.appendValue(query.value(i));
            }
            out.append('\n');
        }
    }
    return 0;
}
