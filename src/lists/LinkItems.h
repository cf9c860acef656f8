#pragma once

#include "data/SDaten.h"
#include "platform/WArray.h"

#include <QString>

#include <vector>

// The attachments the attachment list shows: one item per occurrence, sorted by their
// Windows-1252 bytes (equal items in the order of their entries), each with the 0-based entry it
// belongs to. All texts stand in one buffer; an item becomes a string of its own only when asked
// for, so a list of a large card index costs no allocation per item.
class LinkItems
{
public:
    // The attachments of `entries` that contain `term` (A-Z folded; every one for an empty term).
    [[nodiscard]] static LinkItems Collect(const WArray<SDaten>& entries, const QString& term);

    qsizetype size() const { return qsizetype(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    QString at(qsizetype row) const
    {
        return QString(texts_.constData() + items_[size_t(row)].start, items_[size_t(row)].length);
    }
    long entryAt(qsizetype row) const { return items_[size_t(row)].entry; }

private:
    struct Item {
        qsizetype start;  // in texts_
        qsizetype length;
        long entry;
    };

    // Orders items_ by the bytes of each item encoded in `bytes` (one slice each, in item order).
    void Sort(const QByteArray& bytes, const std::vector<qsizetype>& byteEnds);

    QString texts_;
    std::vector<Item> items_;
};
