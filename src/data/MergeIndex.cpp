#include "data/MergeIndex.h"

#include <bit>

namespace {

constexpr size_t kMinimumSlots = 16;

}  // namespace

void MergeIndex::clear()
{
    slots_ = std::vector<Slot>();
    shift_ = 64;
    used_ = 0;
}

void MergeIndex::reserve(qsizetype entries)
{
    // At most half the slots in use keeps the probe sequences short.
    const size_t wanted = std::bit_ceil(std::max(kMinimumSlots, size_t(entries) * 2));
    if (wanted > slots_.size())
        rehash(wanted);
}

size_t MergeIndex::slotOf(size_t hash) const
{
    // Fibonacci hashing spreads hashes whose low bits are alike.
    return size_t(hash * 0x9E3779B97F4A7C15ull) >> shift_;
}

void MergeIndex::prefetch(size_t hash) const
{
    if (!slots_.empty())
        __builtin_prefetch(&slots_[slotOf(hash)]);
}

qsizetype MergeIndex::findOrInsert(size_t hash, qsizetype index)
{
    if (size_t(used_ + 1) * 2 > slots_.size())
        rehash(std::max(kMinimumSlots, slots_.size() * 2));
    const size_t mask = slots_.size() - 1;
    for (size_t slot = slotOf(hash);; slot = (slot + 1) & mask) {
        Slot& s = slots_[slot];
        if (s.index == kNone) {
            s.hash = hash;
            s.index = index;
            ++used_;
            return kNone;
        }
        if (s.hash == hash)
            return s.index;
    }
}

void MergeIndex::rehash(size_t slotCount)
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slotCount, Slot());
    shift_ = 64 - std::countr_zero(slotCount);
    used_ = 0;
    for (const Slot& s : old) {
        if (s.index != kNone)
            (void)findOrInsert(s.hash, s.index);  // the old slots hold distinct hashes: each is new
    }
}
