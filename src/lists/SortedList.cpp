#include "lists/SortedList.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>

bool SortedList::Distinct::add(QStringView item)
{
    bool isNew = false;
    const int spelling = spellings_.Add(item, &isNew);
    if (!isNew)
        return false;
    const QString& text = spellings_.Strings()[spelling];
    (void)keys_.Add(Key(text), &isNew);  // only whether it is new counts here
    if (!isNew)
        return false;
    items_.append(text);
    return true;
}

QStringList SortedList::Sorted(QStringList items)
{
    QStringList sorted;
    sorted.reserve(items.size());
    for (qsizetype position : SortedOrder(items))
        sorted.append(std::move(items[position]));
    return sorted;
}

std::vector<qsizetype> SortedList::SortedOrder(const QStringList& items, std::vector<int>* classes)
{
    // A collator per call: collators are not shared between threads.
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(items.size()));
    for (const QString& item : items)
        keys.push_back(collator.sortKey(item));
    std::vector<qsizetype> order(size_t(items.size()));
    std::iota(order.begin(), order.end(), 0);
    // Items the collation holds equal keep the order in which they came.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    if (classes) {
        classes->assign(order.size(), 0);
        int current = 0;
        for (size_t k = 1; k < order.size(); ++k) {
            if (keys[size_t(order[k - 1])].compare(keys[size_t(order[k])]) != 0)
                ++current;
            (*classes)[size_t(order[k])] = current;
        }
    }
    return order;
}

int SortedList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant SortedList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= items_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return items_[index.row()];
    return {};
}

void SortedList::Clear()
{
    beginResetModel();
    items_.clear();
    endResetModel();
}

void SortedList::SetItems(const QStringList& items)
{
    Distinct distinct;
    for (const QString& item : items)
        distinct.add(item);
    SetSortedItems(Sorted(distinct.take()));
}

void SortedList::SetSortedItems(QStringList items)
{
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

int SortedList::AddItem(const QString& item)
{
    if (FindExact(item) >= 0)
        return -1;
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto at = std::upper_bound(items_.cbegin(), items_.cend(), item,
                                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    const int row = int(at - items_.cbegin());
    beginInsertRows({}, row, row);
    items_.insert(row, item);
    endInsertRows();
    return row;
}

bool SortedList::RemoveRow(int row)
{
    if (row < 0 || row >= items_.size())
        return false;
    beginRemoveRows({}, row, row);
    items_.removeAt(row);
    endRemoveRows();
    return true;
}

int SortedList::FindExact(const QString& item) const
{
    const QString key = Key(item);
    for (qsizetype row = 0; row < items_.size(); ++row)
        if (Key(items_[row]) == key)
            return int(row);
    return -1;
}

int SortedList::FindPrefix(const QString& prefix) const
{
    if (prefix.isEmpty())
        return -1;
    const QString key = Key(prefix);
    for (qsizetype row = 0; row < items_.size(); ++row)
        if (items_[row].size() >= prefix.size() && Key(items_[row]).startsWith(key))
            return int(row);
    return -1;
}
