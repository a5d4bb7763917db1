/*
 * Stands between a source model and its view and, while a valid group column is set, turns the
 * source's rows into lines: group lines and the rows under them. The source is read for values,
 * and m_grouping holds the order of the lines and which groups are expanded. Most methods ask
 * grouped() first and go straight to the source when it is false. A change of the grouping runs
 * through relayOut(), which carries the persistent indexes over, while a new or reset source
 * rebuilds the lines inside a model reset.
 */
#include "GroupedRowsModel.h"

#include "GridModel.h"

GroupedRowsModel::GroupedRowsModel(QObject *parent)
    : QAbstractProxyModel(parent)
{
}

void GroupedRowsModel::setSourceModel(QAbstractItemModel *model)
{
    beginResetModel();
    // The old source's signals must not reach this model once another one is set.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                &GroupedRowsModel::beginResetModel);
        // The lines are rebuilt before the reset ends, because views ask for the row count as soon
        // as it does.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            rebuild();
            endResetModel();
        });
        connect(model, &QAbstractItemModel::dataChanged, this,
                &GroupedRowsModel::forwardDataChanged);
        // Columns are the same on both sides, so header sections pass on without mapping.
        connect(model, &QAbstractItemModel::headerDataChanged, this,
                &GroupedRowsModel::headerDataChanged);
    }
    rebuild();
    endResetModel();
}

void GroupedRowsModel::setGroupColumn(int column)
{
    if (column == m_groupColumn)
        return;
    // The column is set inside the change, not before it: grouped() reads it, and relayOut() must
    // still see the old lines while it notes where the indexes stand.
    relayOut([this, column] {
        m_groupColumn = column;
        rebuild();
    });
}

int GroupedRowsModel::groupCount() const
{
    return grouped() ? m_grouping.groupCount() : 0;
}

bool GroupedRowsModel::isGroupExpanded(int group) const
{
    return m_grouping.isExpanded(group);
}

void GroupedRowsModel::setGroupExpanded(int group, bool expanded)
{
    // An unknown group or a state already held ends here, so views are not laid out again for
    // nothing.
    if (!grouped() || group < 0 || group >= m_grouping.groupCount()
        || m_grouping.isExpanded(group) == expanded)
        return;
    relayOut([this, group, expanded] { m_grouping.setExpanded(group, expanded); });
}

void GroupedRowsModel::setAllExpanded(bool expanded)
{
    if (grouped())
        relayOut([this, expanded] { m_grouping.setAllExpanded(expanded); });
}

// Without grouping a row's line is its own number, once checked against the source; with grouping
// the answer comes from m_grouping.
int GroupedRowsModel::lineOfRow(int row) const
{
    if (!grouped())
        return sourceModel() && row >= 0 && row < sourceModel()->rowCount() ? row : -1;
    return m_grouping.lineOfRow(row);
}

int GroupedRowsModel::lineOfGroup(int group) const
{
    return grouped() ? m_grouping.lineOfGroup(group) : -1;
}

int GroupedRowsModel::groupOfRow(int row) const
{
    return grouped() ? m_grouping.groupOfRow(row) : -1;
}

QModelIndex GroupedRowsModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0
        || column >= columnCount())
        return {};
    // No internal pointer is needed: the row number alone finds the line in m_grouping.
    return createIndex(row, column);
}

QModelIndex GroupedRowsModel::parent(const QModelIndex &) const
{
    return {};
}

bool GroupedRowsModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && rowCount() > 0;
}

int GroupedRowsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    return grouped() ? m_grouping.lineCount() : sourceModel()->rowCount();
}

int GroupedRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

// A group's line stands for no source row, so it maps to an invalid index; callers tell it apart
// by the line's negative row.
QModelIndex GroupedRowsModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel())
        return {};
    const int row = grouped() ? m_grouping.line(proxyIndex.row()).row : proxyIndex.row();
    return row < 0 ? QModelIndex() : sourceModel()->index(row, proxyIndex.column());
}

QModelIndex GroupedRowsModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    const int line = lineOfRow(sourceIndex.row());
    return line < 0 ? QModelIndex() : index(line, sourceIndex.column());
}

QVariant GroupedRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // A line with a source row answers with the source's data for every role; what follows is for
    // group lines only.
    if (!grouped() || m_grouping.line(index.row()).row >= 0)
        return sourceModel()->data(mapToSource(index), role);
    const int group = m_grouping.line(index.row()).group;
    switch (role) {
    case Qt::DisplayRole:
        // The text is the same whichever column is asked for.
        return groupText(group);
    case GridModel::ValueRole:
        return m_grouping.groupKey(group);
    case GridModel::RowRole:
        // Tells a delegate or view that this line has no source row.
        return -1;
    case GridModel::GroupRole:
        return group;
    case GridModel::ExpandedRole:
        return m_grouping.isExpanded(group);
    default:
        return {};
    }
}

QVariant GroupedRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || !sourceModel())
        return {};
    return sourceModel()->headerData(section, orientation, role);
}

Qt::ItemFlags GroupedRowsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (grouped() && m_grouping.line(index.row()).row < 0)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return sourceModel()->flags(mapToSource(index));
}

// Writing ExpandedRole to a group's line opens or closes the group; any other write goes on to the
// source through the base class. It returns true even when the group was already in that state.
bool GroupedRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.isValid() && role == GridModel::ExpandedRole && grouped()
        && m_grouping.line(index.row()).row < 0) {
        setGroupExpanded(m_grouping.line(index.row()).group, value.toBool());
        return true;
    }
    return QAbstractProxyModel::setData(index, value, role);
}

// A column past the source's last one counts as no grouping, though its number is kept and takes
// effect once a source has that many columns.
bool GroupedRowsModel::grouped() const
{
    return m_groupColumn >= 0 && sourceModel() && m_groupColumn < sourceModel()->columnCount();
}

void GroupedRowsModel::rebuild()
{
    if (!grouped()) {
        m_grouping.clear();
        return;
    }
    // One key for each source row, in row order, so that a key's place in the list is its row
    // number. The keys are the raw values, not the shown texts.
    QVariantList keys;
    const int rows = sourceModel()->rowCount();
    keys.reserve(rows);
    for (int row = 0; row < rows; ++row)
        keys.append(sourceModel()->index(row, m_groupColumn).data(GridModel::ValueRole));
    m_grouping.build(keys);
}

void GroupedRowsModel::relayOut(const std::function<void()> &change)
{
    Q_EMIT layoutAboutToBeChanged();
    struct Place
    {
        int row;
        int group;
        int column;
    };
    // Read after the signal, since selection models make persistent indexes of their ranges when
    // they receive it.
    const QModelIndexList before = persistentIndexList();
    QList<Place> places;
    for (const QModelIndex &index : before) {
        // Without grouping the line number already is the source row, so this first value stands.
        Place place{index.row(), -1, index.column()};
        if (grouped()) {
            const RowGrouping::Line line = m_grouping.line(index.row());
            place.row = line.row;
            // A group is noted for group lines only; a row's group is looked up after the change,
            // when it may be another one.
            place.group = line.row < 0 ? line.group : -1;
        }
        places.append(place);
    }
    change();
    QModelIndexList after;
    for (const Place &place : std::as_const(places)) {
        int line = place.row >= 0 ? lineOfRow(place.row) : lineOfGroup(place.group);
        if (line < 0 && place.row >= 0 && grouped())
            line = lineOfGroup(m_grouping.groupOfRow(place.row));
        // An index with nowhere to go becomes invalid but keeps its place, as both lists must
        // match item by item.
        after.append(line < 0 ? QModelIndex() : index(line, place.column));
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
}

void GroupedRowsModel::forwardDataChanged(const QModelIndex &topLeft,
                                          const QModelIndex &bottomRight, const QList<int> &roles)
{
    if (!grouped()) {
        Q_EMIT dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight), roles);
        return;
    }
    // Neighbouring source rows may lie under different groups, so each visible row is signalled by
    // itself. Rows in collapsed groups have no line and are passed over.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const int line = lineOfRow(row);
        if (line >= 0)
            Q_EMIT dataChanged(index(line, topLeft.column()), index(line, bottomRight.column()),
                               roles);
    }
}

QString GroupedRowsModel::groupText(int group) const
{
    const QString caption = sourceModel()->headerData(m_groupColumn, Qt::Horizontal).toString();
    // The value is taken as displayed in the group's first row, not from the key, so it reads as
    // it does in the grid. The group must have at least one row.
    const int firstRow = m_grouping.rows(group).first();
    const QString value = sourceModel()->index(firstRow, m_groupColumn).data().toString();
    return caption + QStringLiteral(": ") + value;
}
