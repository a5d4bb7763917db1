#pragma once

#include <QComboBox>
#include <QPointer>
#include <QVariant>

class Query;

// A combo box bound to a list query: it shows the display column, holds the key column of the
// chosen row, and keeps the list query positioned on that row.
class LookupCombo final : public QComboBox
{
    Q_OBJECT
public:
    explicit LookupCombo(QWidget *parent = nullptr);

    void setListSource(Query *list, const QString &keyField, const QString &displayField);
    QVariant keyValue() const;
    // Positions the list query on the row with this key; an unknown key leaves no choice.
    void setKeyValue(const QVariant &key);

Q_SIGNALS:
    // The user chose a row (the list query is on it already).
    void closeUp();

private:
    void reload();
    int rowOf(const QVariant &key) const;

    QPointer<Query> m_list;
    QString m_keyField;
    QString m_displayField;
};
