#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Gives each distinct string (compared exactly) a number, 0, 1, 2, ... in order of first
// appearance. The lists look up every keyword of the card index here: the table keeps each
// string's hash beside its number, so a lookup compares texts only when the hashes agree.
class StringIdTable
{
public:
    // The number of `text`; a new one when the text is new, which `isNew` then tells.
    int Add(QStringView text, bool* isNew = nullptr);
    // The number of `text`, or -1.
    [[nodiscard]] int Find(QStringView text) const;

    // The strings by number.
    const QStringList& Strings() const { return strings_; }
    QStringList TakeStrings() { return std::move(strings_); }
    qsizetype Size() const { return strings_.size(); }

private:
    struct Slot {
        size_t hash = 0;
        int id = -1;
    };
    // The slot holding `text` (hash `hash`), or the empty slot where it would go.
    size_t SlotOf(QStringView text, size_t hash) const;
    void Grow();

    std::vector<Slot> slots_;  // open addressing, a power of two, at most half full
    QStringList strings_;
};
