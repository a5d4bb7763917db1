// hostdb-shell: runs statements of our Oracle dialect on an embedded database file, the way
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

QString csvField(const QVariant &value)
{
    if (value.isNull())
        return {};
    QString text;
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        text = value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    else if (value.metaType() == QMetaType::fromType<double>())
        text = QString::number(value.toDouble(), 'g', 15);
    else
        text = value.toString();
    if (text.contains(QRegularExpression(QStringLiteral("[\",\\r\\n]"))))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    return text;
}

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
void printPlan(QSqlQuery &query, QTextStream &out)
{
    QHash<int, int> depth;
    while (query.next()) {
        const int level = depth.value(query.value(1).toInt(), -1) + 1;
        depth.insert(query.value(0).toInt(), level);
        out << QString(2 * level, QLatin1Char(' ')) << query.value(3).toString() << '\n';
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hostdb-shell"));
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
        err << "usage: hostdb-shell DATABASE [FILE] [--user NAME] [--param NAME:TYPE=VALUE]...\n";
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
    QTextStream out(stdout);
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
        QStringList header;
        for (int i = 0; i < record.count(); ++i)
            header.append(csvField(record.fieldName(i)));
        out << header.join(QLatin1Char(',')) << '\n';
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < record.count(); ++i)
                fields.append(csvField(query.value(i)));
            out << fields.join(QLatin1Char(',')) << '\n';
        }
    }
    return 0;
}
