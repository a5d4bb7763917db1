#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <type_traits>

class Database;
class Query;

// A fresh embedded database with the host schema and the given fixture scripts, lent to the
// query component under the alias Data_Base; the session's user is TESTER.
class StatementDatabase final
{
public:
    // The screen's filters, bound as its search action binds them.
    struct Filters {
        double company = 0;
        QDate start;
        QDate end;
        int site = 0;
        double line = 0;
        double family = 0;
        QString format = QStringLiteral("S");

        // Every filter at 0 (all), synthetic.
        static Filters over(const QDate &start, const QDate &end);
        template <typename T>
        Filters with(T Filters::*filter, const std::type_identity_t<T> &value) const
        {
            Filters f = *this;
            f.*filter = value;
            return f;
        }
    };

    // Scripts hold statements, each ended by ';' at the end of a line.
    explicit StatementDatabase(const QStringList &scripts);
    ~StatementDatabase();

    // The named statement on Data_Base, closed.
    std::unique_ptr<Query> query(const QString &statement) const;
    std::unique_ptr<Query> open(const QString &statement, const Filters &filters) const;

    // Each row's values of `columns` joined by '|': numbers to ten significant digits, dates
    // as yyyy-MM-dd (and the time, when there is one), null as "null". Rows whose
    // CODIGO_PRODUTO is in `skipProducts` are left out.
    static QStringList rows(Query &query, const QStringList &columns,
                            const QStringList &skipProducts = {});
    static QStringList sorted(QStringList rows);
    // The distinct rows of `columns`, as rows() writes them: one for a total of every row.
    static QStringList distinct(Query &query, const QStringList &columns);
    // The rows ascend on `keys`, nulls last.
    static bool isOrdered(Query &query, const QStringList &keys);

private:
    void runScript(const QString &path);

    QTemporaryDir m_dir;
    QString m_connection;
    QSqlDatabase m_db;
    std::unique_ptr<Database> m_database;
};

Q_DECLARE_METATYPE(StatementDatabase::Filters)
