#pragma once

#include "data/SDaten.h"
#include "lists/StringIdTable.h"
#include "platform/WArray.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QSet>
#include <QStringList>

#include <vector>

// The items of a list that keeps itself sorted: German collation without regard to case (items
// the collation holds equal in the order they came). An item is added only when no item equal to it, letter case
// ignored, is there yet, so of two spellings the one met first stays.
class SortedList : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Collects distinct items in order of first appearance, off any widget (a worker uses it).
    class Distinct
    {
    public:
        // False when an item equal to `item` ignoring case is there already.
        bool add(QStringView item);
        // The same for an item whose spelling was never added: only its key is looked up.
        bool addNewSpelling(const QString& item);
        bool contains(const QString& item) const { return spellings_.Find(item) >= 0 || keys_.Find(Key(item)) >= 0; }
        const QStringList& items() const { return items_; }
        QStringList take() { return std::move(items_); }

    private:
        // Whether `item`'s key is new; adds it.
        bool addKey(QStringView item);

        // Spellings met before: most items repeat one, and those need no folded key.
        StringIdTable spellings_;
        StringIdTable keys_;
        QString folded_;
        QStringList items_;
    };

    // The list's collation: German, letter case ignored. A new one for each caller, as collators
    // are not shared between threads.
    [[nodiscard]] static QCollator Collator();
    // The key two items share when they differ only in letter case.
    [[nodiscard]] static QString Key(const QString& item) { return item.toCaseFolded(); }
    // The distinct non-empty values of `field` over `entries` (letter case ignored, the spelling met
    // first) in the list's order; with `allowed`, only the values it holds.
    [[nodiscard]] static QStringList DistinctValues(const WArray<SDaten>& entries, int field,
                                                    const QSet<QString>* allowed = nullptr);
    // `items` in the list's order; items the collation holds equal keep their order.
    [[nodiscard]] static QStringList Sorted(QStringList items);
    // The positions of `items` in the list's order. With `classes`, each item's class as well:
    // equal for items the collation holds equal, ascending along the order, so a part of the
    // items sorts again by these numbers alone.
    [[nodiscard]] static std::vector<qsizetype> SortedOrder(const QStringList& items,
                                                            std::vector<int>* classes = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void Clear();
    // Replaces the items by distinct `items` (de-duplicated here as well) and sorts them once.
    void SetItems(const QStringList& items);
    // Takes `items` as they are: distinct and in the list's order already (as Sorted gives them),
    // so a list built on a worker thread is not sorted again.
    void SetSortedItems(QStringList items);
    // Adds `item` unless an item equal to it ignoring case is there; the row it stands at, or -1.
    int AddItem(const QString& item);
    bool RemoveRow(int row);

    const QStringList& Items() const { return items_; }
    int Count() const { return int(items_.size()); }
    QString Item(int row) const { return row >= 0 && row < items_.size() ? items_[row] : QString(); }
    // The first row holding an item equal to `item` ignoring case, or -1.
    int FindExact(const QString& item) const;
    // The first row whose item begins with `prefix` ignoring case, or -1 (also for an empty prefix).
    int FindPrefix(const QString& prefix) const;

private:
    QStringList items_;
};
