/*
 * Holds a flat table for Qt views: rows of cell texts, each with one item-data number, and columns
 * with a heading and an alignment. Each change is wrapped in the matching begin/end notice or
 * dataChanged, so views and selections stay in step. A row may hold fewer cells than there are
 * columns, and missing cells read as empty. Sort gets a permutation from RowOrder, and reorder
 * applies it.
 */
#include "controls/ListViewModel.h"

#include "controls/RowOrder.h"

int ListViewModel::rowCount(const QModelIndex& parent) const
{
    // Any parent index is refused, which keeps the model a flat table rather than a tree.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ListViewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ListViewModel::data(const QModelIndex& index, int role) const
{
    if (!isCell(index.row(), index.column()))
        return {};
    if (role == Qt::DisplayRole)
        return Text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns_[index.column()].alignment | Qt::AlignVCenter);
    return {};
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns_[section].heading;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns_[section].alignment | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ListViewModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells after the first stay enabled but not selectable, so a click there selects nothing.
    if (firstColumnOnlySelectable_ && index.column() > 0)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

int ListViewModel::InsertColumn(int column, const QString& heading, Qt::Alignment alignment)
{
    // Negative or too large positions append; for example, with 3 columns both -1 and 7 give
    // position 3.
    const int position = column < 0 || column > columns_.size() ? static_cast<int>(columns_.size()) : column;
    beginInsertColumns({}, position, position);
    columns_.insert(position, Column{heading, alignment});
    for (Row& row : rows_) {
        // Rows that stop short of the new column are left alone, since their missing cells already
        // read as empty.
        if (position < row.cells.size())
            row.cells.insert(position, QString());
    }
    endInsertColumns();
    return position;
}

int ListViewModel::InsertRow(int row, const QString& firstCell)
{
    const int position = row < 0 || row > rows_.size() ? static_cast<int>(rows_.size()) : row;
    beginInsertRows({}, position, position);
    // The new row holds only its first cell and item data 0; its other columns read empty until
    // SetText fills them.
    rows_.insert(position, Row{QStringList{firstCell}, 0});
    endInsertRows();
    return position;
}

void ListViewModel::AppendRows(const QList<QStringList>& rows)
{
    if (rows.isEmpty())
        return;
    const int first = static_cast<int>(rows_.size());
    // One insertion notice covers the whole batch, so views lay out once and not once per row.
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    rows_.reserve(rows_.size() + rows.size());
    for (const QStringList& cells : rows)
        rows_.append(Row{cells, 0});
    endInsertRows();
}

bool ListViewModel::RemoveRow(int row)
{
    if (!isRow(row))
        return false;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
    return true;
}

void ListViewModel::Clear()
{
    beginResetModel();
    rows_ = QList<Row>();
    endResetModel();
}

QString ListViewModel::Text(int row, int column) const
{
    if (!isCell(row, column))
        return {};
    const QStringList& cells = rows_[row].cells;
    return column < cells.size() ? cells[column] : QString();
}

bool ListViewModel::SetText(int row, int column, const QString& text)
{
    if (!isCell(row, column))
        return false;
    QStringList& cells = rows_[row].cells;
    // Writing past the stored cells first grows the list with empty strings up to the column.
    if (cells.size() <= column)
        cells.resize(column + 1);
    cells[column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
    return true;
}

qint64 ListViewModel::ItemData(int row) const
{
    // A row out of range reads 0, the same as a stored zero.
    return isRow(row) ? rows_[row].itemData : 0;
}

bool ListViewModel::SetItemData(int row, qint64 value)
{
    if (!isRow(row))
        return false;
    rows_[row].itemData = value;
    return true;
}

void ListViewModel::SetFirstColumnOnlySelectable(bool on)
{
    if (firstColumnOnlySelectable_ == on)
        return;
    firstColumnOnlySelectable_ = on;
    // Only the flags of columns 1 and later change, so only that block is announced, which makes
    // views read the flags again.
    if (!rows_.isEmpty() && columns_.size() > 1)
        emit dataChanged(index(0, 1), index(static_cast<int>(rows_.size()) - 1, static_cast<int>(columns_.size()) - 1));
}

void ListViewModel::Sort(int column, bool numeric, bool ascending)
{
    if (column < 0 || column >= columns_.size() || rows_.size() < 2)
        return;
    QList<QString> cells;
    cells.reserve(rows_.size());
    // Cells are read through Text, so a row without this column sorts as empty text.
    for (int row = 0; row < rows_.size(); ++row)
        cells.append(Text(row, column));
    reorder(RowOrder::Sorted(cells, numeric, ascending));
}

// `order[i]` is the old row that becomes row i.
void ListViewModel::reorder(const QList<int>& order)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> newRowOf(order.size());
    QList<Row> sorted;
    sorted.reserve(rows_.size());
    for (int position = 0; position < order.size(); ++position) {
        // newRowOf is the inverse permutation, and order must be a permutation of all current
        // rows; for example, order {2, 0, 1} gives newRowOf {1, 2, 0}.
        newRowOf[order[position]] = position;
        sorted.append(std::move(rows_[order[position]]));
    }
    rows_ = std::move(sorted);

    // Persistent indexes still carry their old row numbers, so they are mapped through newRowOf to
    // keep the selection on the same rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after.append(index(newRowOf[old.row()], old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
