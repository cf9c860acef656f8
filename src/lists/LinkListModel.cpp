/*
 * Serves LinkItems to a flat list view. SetItems swaps them inside a model reset, so attached
 * views drop the old rows before reading the new count.
 */
#include "lists/LinkListModel.h"

void LinkListModel::SetItems(LinkItems items)
{
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

int LinkListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant LinkListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= items_.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return items_.at(index.row());
}
