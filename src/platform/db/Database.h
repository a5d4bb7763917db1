#pragma once

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>

class Query;

// The database component: a connection named by an alias, borrowed from the host or opened
// from its own parameter list.
class Database final : public QObject
{
    Q_OBJECT
public:
    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    void setAliasName(const QString &alias);
    QString aliasName() const { return m_alias; }
    // The component registered under `alias`, letter case ignored; null when there is none.
    static Database *find(const QString &alias);

    // Borrows the host's connection (null drops it). A borrowed connection is never closed here.
    void setHandle(const QSqlDatabase *handle);
    bool hasHandle() const { return m_borrowed.isValid(); }
    bool connected() const;

    QStringList params() const { return m_params; }
    // Replaces the whole list; only while not connected.
    void setParams(const QStringList &lines);
    // The value of the first line named `name` (letter case ignored); null when there is none.
    QString param(const QString &name) const;

    // The connection to run on: the borrowed one, or one opened now from the parameters.
    QSqlDatabase connection();
    void closeDataSets();
    void close();

    // Runs after the component opened a connection of its own.
    std::function<void(Database &)> afterConnect;

private:
    friend class Query;
    void attach(Query *query);
    void detach(Query *query);
    void openOwnConnection();

    QString m_alias;
    QStringList m_params;
    QSqlDatabase m_borrowed;
    QString m_ownConnection;
    QList<Query *> m_queries;
};
