/*
 * Sorts and de-duplicates list items by German collation that ignores letter case, and serves them
 * as a flat list model. Distinct looks an item up by its exact spelling first and folds its case
 * only for a spelling not met before, so a repeated spelling costs one lookup. SortedOrder orders
 * items by byte keys from CollationPrimaries and uses the QCollator only within runs that share
 * one key, or for all items when any item lacks such a key. Sorted, DistinctValues and SetItems
 * build on SortedOrder, while AddItem inserts a single item at its collated row.
 */
#include "lists/SortedList.h"

#include "lists/CollationPrimaries.h"
#include "platform/ScanAhead.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <span>
#include <string>
#include <string_view>

bool SortedList::Distinct::add(QStringView item)
{
    bool isNew = false;
    (void)spellings_.Add(item, &isNew);  // only whether it is new counts here
    // A repeated spelling returns false without folding. A new spelling whose folded key is known
    // already ("Konz" after "konz") also returns false, but its spelling is now recorded, so the
    // next "Konz" needs no folding.
    if (!isNew || !addKey(item))
        return false;
    items_.append(item.toString());
    return true;
}

bool SortedList::Distinct::addNewSpelling(const QString& item)
{
    // This skips spellings_, so the spelling is not recorded; a later add of the same spelling
    // folds it and then finds its key.
    if (!addKey(item))
        return false;
    items_.append(item);
    return true;
}

bool SortedList::Distinct::addKey(QStringView item)
{
    // The key is folded in a string kept for it: a new spelling makes a string only when it is
    // listed.
    folded_.resize(item.size());
    std::copy(item.begin(), item.end(), folded_.begin());
    folded_ = std::move(folded_).toCaseFolded();
    bool isNew = false;
    (void)keys_.Add(folded_, &isNew);
    return isNew;
}

QStringList SortedList::DistinctValues(const WArray<SDaten>& entries, int field, const QSet<QString>* allowed)
{
    Distinct distinct;
    const auto valueOf = [&](qsizetype i) -> const WString& { return entries[i][field]; };
    ScanAhead::ForEach(entries.size(), valueOf, [&](qsizetype i) {
        const WString& value = valueOf(i);
        // Empty values, and with allowed the values it does not hold, never reach Distinct.
        if (!value.isEmpty() && (!allowed || allowed->contains(value)))
            distinct.add(value);
    });
    return Sorted(distinct.take());
}

QStringList SortedList::Sorted(QStringList items)
{
    QStringList sorted;
    sorted.reserve(items.size());
    // Items are moved out of the by-value copy into their sorted places.
    for (qsizetype position : SortedOrder(items))
        sorted.append(std::move(items[position]));
    return sorted;
}

QCollator SortedList::Collator()
{
    // A collator per caller: collators are not shared between threads.
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

namespace {

// Sorts the positions `range` of `items` by the collator, stably, and numbers their classes from
// `nextClass` on.
void sortByCollator(const QCollator& collator, const QStringList& items, std::span<qsizetype> range,
                    std::vector<int>* classes, int& nextClass)
{
    // Each item's sort key is built once, so the sort compares prepared keys instead of collating
    // the strings anew in every comparison.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(range.size());
    for (qsizetype position : range)
        keys.push_back(collator.sortKey(items[position]));
    std::vector<size_t> order(range.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; });
    // A copy of the positions is needed because range is rewritten in place while it is read.
    const std::vector<qsizetype> positions(range.begin(), range.end());
    for (size_t k = 0; k < order.size(); ++k) {
        range[k] = positions[order[k]];
        if (classes) {
            // The class rises only between neighbours with different keys: sorted keys a, a, b
            // starting at nextClass 5 give classes 5, 5, 6, and nextClass ends at 7.
            if (k > 0 && keys[order[k - 1]].compare(keys[order[k]]) != 0)
                ++nextClass;
            (*classes)[size_t(range[k])] = nextClass;
        }
    }
    ++nextClass;
}

}  // namespace

std::vector<qsizetype> SortedList::SortedOrder(const QStringList& items, std::vector<int>* classes)
{
    std::vector<qsizetype> order(size_t(items.size()));
    std::iota(order.begin(), order.end(), 0);
    if (classes)
        classes->assign(order.size(), 0);
    int nextClass = 0;
    const QCollator collator = Collator();
    // The first level of the collation, where every item has a key for it: it orders nearly all
    // items without the collator, which then only orders items of one key by their accents.
    std::string bytes;
    std::vector<size_t> ends;
    ends.reserve(order.size());
    for (const QString& item : items) {
        // One item without a primary key sends every item to the collator, and the bytes gathered
        // so far are dropped.
        if (!CollationPrimaries::AppendKey(item, bytes)) {
            sortByCollator(collator, items, order, classes, nextClass);
            return order;
        }
        // All keys share one string, and ends holds their end offsets: keys of lengths 3 and 2
        // give ends 3 and 5, so item 1's key is bytes[3, 5).
        ends.push_back(bytes.size());
    }
    struct Keyed {
        std::string_view key;  // compared as unsigned bytes
        qsizetype position;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(order.size());
    for (size_t i = 0, start = 0; i < ends.size(); start = ends[i++])
        keyed.push_back({std::string_view(bytes).substr(start, ends[i] - start), qsizetype(i)});
    // Items the collation holds equal keep the order in which they came.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (size_t k = 0; k < keyed.size(); ++k)
        order[k] = keyed[k].position;
    // Each run of equal primary keys, such as the keys of "Apfel" and "Äpfel", is ordered by the
    // collator, which also numbers its classes; an item alone in its run takes the next class by
    // itself.
    for (size_t start = 0; start < keyed.size();) {
        size_t end = start + 1;
        while (end < keyed.size() && keyed[end].key == keyed[start].key)
            ++end;
        if (end - start > 1) {
            sortByCollator(collator, items, std::span(order).subspan(start, end - start), classes, nextClass);
        } else {
            if (classes)
                (*classes)[size_t(order[start])] = nextClass;
            ++nextClass;
        }
        start = end;
    }
    return order;
}

int SortedList::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent has no children.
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
    items_ = QStringList();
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
    const QCollator collator = Collator();
    // upper_bound puts the new item after every item the collator holds equal to it, keeping
    // arrival order as Sorted does; this needs items_ to be in collator order already.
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
    // The comparison folds letter case only, so "Muller" does not match "Müller"; each call scans
    // every row.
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
