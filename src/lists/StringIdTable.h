#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Gives each distinct string (compared exactly) a number, 0, 1, 2, ... in order of first
// appearance. The lists look up every keyword of the card index here, so a lookup touches little
// memory: a slot holds a string's hash and number, and the texts stand one after another in one
// buffer (those met first, which are mostly the commonest, close together), so a lookup compares
// texts only when the hashes agree and then reads no scattered string. A new text costs no string
// of its own: strings are made only when asked for.
class StringIdTable
{
public:
    // The number of `text`; a new one when the text is new, which `isNew` then tells.
    int Add(QStringView text, bool* isNew = nullptr);
    // The number of `text`, or -1.
    [[nodiscard]] int Find(QStringView text) const;

    // The text of number `id`; it lasts until the next Add.
    QStringView TextOf(int id) const;
    // The strings by number.
    [[nodiscard]] QStringList Strings() const;
    qsizetype Size() const { return qsizetype(ends_.size()); }

private:
    struct Slot {
        quint32 hash = 0;
        int id = -1;
    };
    // The slot holding `text` (hash `hash`), or the empty slot where it would go.
    size_t SlotOf(QStringView text, quint32 hash) const;
    void Grow();

    std::vector<Slot> slots_;  // open addressing, a power of two, at most half full
    std::vector<char16_t> texts_;
    std::vector<size_t> ends_;  // where the text of each number ends in texts_
};
