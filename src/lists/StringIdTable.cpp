#include "lists/StringIdTable.h"

#include <QHash>

size_t StringIdTable::SlotOf(QStringView text, size_t hash) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& candidate = slots_[slot];
        if (candidate.id < 0 || (candidate.hash == hash && strings_[candidate.id] == text))
            return slot;
    }
}

int StringIdTable::Find(QStringView text) const
{
    if (slots_.empty())
        return -1;
    return slots_[SlotOf(text, qHash(text))].id;
}

int StringIdTable::Add(QStringView text, bool* isNew)
{
    if (size_t(strings_.size() + 1) * 2 > slots_.size())
        Grow();
    const size_t hash = qHash(text);
    Slot& slot = slots_[SlotOf(text, hash)];
    if (isNew)
        *isNew = slot.id < 0;
    if (slot.id < 0) {
        slot = {hash, int(strings_.size())};
        strings_.append(text.toString());
    }
    return slot.id;
}

void StringIdTable::Grow()
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot());
    const size_t mask = slots_.size() - 1;
    for (const Slot& entry : old) {
        if (entry.id < 0)
            continue;
        size_t slot = entry.hash & mask;
        while (slots_[slot].id >= 0)
            slot = (slot + 1) & mask;
        slots_[slot] = entry;
    }
}
