/*
 * Add hashes a text, and SlotOf probes the slots linearly from hash & mask until it meets that
 * text or an empty slot. A new text takes the next number: its characters go at the buffer's end,
 * and the new end goes into ends_. TextOf cuts a text out between neighbouring ends.
 */
#include "lists/StringIdTable.h"

#include <QHash>

QStringView StringIdTable::TextOf(int id) const
{
    // Example: with ends_ {3, 5}, number 1 is the characters at 3 and 4.
    const size_t start = id == 0 ? 0 : ends_[size_t(id) - 1];
    return QStringView(texts_.data() + start, qsizetype(ends_[size_t(id)] - start));
}

size_t StringIdTable::SlotOf(QStringView text, quint32 hash) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& candidate = slots_[slot];
        if (candidate.id < 0 || (candidate.hash == hash && TextOf(candidate.id) == text))
            return slot;
    }
}

int StringIdTable::Find(QStringView text) const
{
    if (slots_.empty())
        return -1;
    return slots_[SlotOf(text, quint32(qHash(text)))].id;
}

int StringIdTable::Add(QStringView text, bool* isNew)
{
    // Growing first keeps the slots at most half full. The first Add makes 64 slots, and with 64
    // slots the 33rd text doubles them.
    if (size_t(Size() + 1) * 2 > slots_.size())
        Grow();
    const auto hash = quint32(qHash(text));
    Slot& slot = slots_[SlotOf(text, hash)];
    if (isNew)
        *isNew = slot.id < 0;
    if (slot.id < 0) {
        slot = {hash, int(Size())};
        texts_.insert(texts_.end(), text.utf16(), text.utf16() + text.size());
        ends_.push_back(texts_.size());
    }
    return slot.id;
}

QStringList StringIdTable::Strings() const
{
    QStringList strings;
    strings.reserve(Size());
    for (int id = 0; id < int(Size()); ++id)
        strings.append(TextOf(id).toString());
    return strings;
}

void StringIdTable::Grow()
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot());
    const size_t mask = slots_.size() - 1;
    for (const Slot& entry : old) {
        if (entry.id < 0)
            continue;
        // The stored hash places each entry without rereading its text.
        size_t slot = entry.hash & mask;
        while (slots_[slot].id >= 0)
            slot = (slot + 1) & mask;
        slots_[slot] = entry;
    }
}
