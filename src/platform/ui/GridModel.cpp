/*
 * Serves a query's records as table rows, with each column's field name resolved to an index in
 * m_fieldIndexes, which runs parallel to m_columns. Reads go through cell(), which looks in
 * m_marks before asking the query; writes go to m_marks alone. When the query is replaced, opened,
 * closed or destroyed, reload() drops the marks, counts the rows and resolves the fields again, so
 * an edit lasts only until then.
 */
#include "GridModel.h"

#include "DateFormat.h"
#include "NumberPattern.h"
#include "Query.h"
#include "ValueFormatter.h"
#include "ValueKind.h"

namespace {

// Packs the row into the high 32 bits and the field into the low ones, so no two cells share a
// key: row 2, field 3 gives 0x200000003.
quint64 key(int row, int fieldIndex)
{
    return (quint64(quint32(row)) << 32) | quint32(fieldIndex);
}

} // namespace

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// Defined here because destroying m_patterns needs the complete NumberPattern, which the header
// only declares.
GridModel::~GridModel() = default;

Query *GridModel::query() const
{
    return m_query;
}

void GridModel::setQuery(Query *query)
{
    // Without this, the former query would go on resetting the model whenever it opened or closed.
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    if (query) {
        connect(query, &Query::opened, this, &GridModel::reload);
        connect(query, &Query::closed, this, &GridModel::reload);
        // QPointer is already null when destroyed() is emitted, so this reload leaves the model
        // with no rows.
        connect(query, &QObject::destroyed, this, &GridModel::reload);
    }
    reload();
}

void GridModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    // The marks can stay: they are keyed by field, not by column, so they follow a field to its
    // new place.
    m_fieldIndexes.clear();
    for (const GridColumn &column : columns)
        m_fieldIndexes.append(fieldIndex(column.fieldName));
    endResetModel();
}

void GridModel::setColumn(int index, const GridColumn &column)
{
    const bool rebound = column.fieldName.compare(m_columns.at(index).fieldName,
                                                  Qt::CaseInsensitive) != 0;
    m_columns[index] = column;
    m_fieldIndexes[index] = fieldIndex(column.fieldName);
    // Cells are announced only when the column shows another field, and only if there are rows,
    // since the last index would otherwise be row -1.
    if (rebound && m_rows > 0)
        Q_EMIT dataChanged(this->index(0, index), this->index(m_rows - 1, index));
    Q_EMIT headerDataChanged(Qt::Horizontal, index, index);
}

int GridModel::columnOf(const QString &fieldName) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QVariant GridModel::value(int row, const QString &fieldName) const
{
    return cell(row, fieldIndex(fieldName));
}

void GridModel::setValue(int row, const QString &fieldName, const QVariant &value)
{
    const int field = fieldIndex(fieldName);
    if (field < 0 || row < 0 || row >= m_rows)
        return;
    // The query itself is left untouched. Several columns may show this field, so each of them is
    // announced below.
    m_marks.insert(key(row, field), value);
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_fieldIndexes.at(c) == field)
            Q_EMIT dataChanged(index(row, c), index(row, c));
    }
}

QVariantList GridModel::columnValues(int column) const
{
    QVariantList values;
    values.reserve(m_rows);
    for (int row = 0; row < m_rows; ++row)
        values.append(cell(row, m_fieldIndexes.at(column)));
    return values;
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn &column = m_columns.at(index.column());
    const int field = m_fieldIndexes.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // A check-box column gives no text, or its 1 or 0 would be drawn beside the box.
        return column.checkBox ? QVariant() : QVariant(text(cell(index.row(), field), field));
    case ValueRole:
        return cell(index.row(), field);
    case Qt::CheckStateRole:
        if (!column.checkBox)
            return {};
        // Only a value that converts to 1 is checked; null, 0 and 2 are all unchecked.
        return cell(index.row(), field).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (column.checkBox)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        if (column.alignment)
            return QVariant::fromValue(column.alignment);
        // With no alignment set, each cell goes by its own value, so a null in a number column
        // need not align as its neighbours do.
        return QVariant::fromValue(
            (ValueKind::isNumber(cell(index.row(), field)) ? Qt::AlignRight : Qt::AlignLeft)
            | Qt::AlignVCenter);
    case RowRole:
        return index.row();
    case GroupRole:
        return -1;
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_columns.at(section).caption;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns.at(section).headerAlignment);
    case BandRole:
        return m_columns.at(section).band;
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A box whose field isn't found can't be clicked, as there is no field to store its mark
    // under.
    if (m_columns.at(index.column()).checkBox && m_fieldIndexes.at(index.column()) >= 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    setValue(index.row(), m_columns.at(index.column()).fieldName, checked ? 1 : 0);
    return true;
}

void GridModel::reload()
{
    beginResetModel();
    // Marks are keyed by row number, which may mean another record after the query reopens.
    m_marks.clear();
    m_rows = m_query ? m_query->recordCount() : 0;
    m_fieldIndexes.clear();
    for (const GridColumn &column : std::as_const(m_columns))
        m_fieldIndexes.append(fieldIndex(column.fieldName));
    endResetModel();
}

int GridModel::fieldIndex(const QString &fieldName) const
{
    if (!m_query || fieldName.isEmpty())
        return -1;
    const Field *field = m_query->findField(fieldName);
    return field ? field->index() : -1;
}

QVariant GridModel::cell(int row, int fieldIndex) const
{
    if (fieldIndex < 0 || !m_query)
        return {};
    const auto mark = m_marks.constFind(key(row, fieldIndex));
    // A mark counts even when its value is null, and then hides the query's value.
    return mark != m_marks.cend() ? *mark : m_query->value(row, fieldIndex);
}

QString GridModel::text(const QVariant &value, int fieldIndex) const
{
    // This also covers a missing query: cell() gives null then, so m_query isn't reached below.
    if (fieldIndex < 0 || value.isNull())
        return {};
    const ValueFormatter formatter(QLocale(), DateFormat::shortDate());
    return formatter.format(value, pattern(m_query->field(fieldIndex).displayFormat()));
}

// Parses each distinct format once and keeps it across reloads. Use the reference at once: a later
// call may insert into the hash and move its entries.
const NumberPattern &GridModel::pattern(const QString &format) const
{
    auto it = m_patterns.find(format);
    if (it == m_patterns.end())
        it = m_patterns.insert(format, NumberPattern(format));
    return *it;
}
