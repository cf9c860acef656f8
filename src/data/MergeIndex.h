#pragma once

#include <QtGlobal>

#include <vector>

// The duplicate check's table: merge hash -> one entry index, open addressing in one flat
// array. Merges look up one hash per entry in a table too large for the caches; the flat layout
// lets the loop fetch the slots of the next entries ahead (prefetch).
class MergeIndex
{
public:
    static constexpr qsizetype kNone = -1;

    void clear();
    void reserve(qsizetype entries);
    // The entry index stored for `hash`; when the hash is new, stores `index` and returns kNone.
    [[nodiscard]] qsizetype findOrInsert(size_t hash, qsizetype index);
    void prefetch(size_t hash) const;
    qsizetype size() const { return used_; }

private:
    struct Slot {
        size_t hash = 0;
        qsizetype index = kNone;
    };

    size_t slotOf(size_t hash) const;
    void rehash(size_t slotCount);

    std::vector<Slot> slots_;
    int shift_ = 64;
    qsizetype used_ = 0;
};
