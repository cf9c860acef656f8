#pragma once

#include "platform/WArray.h"
#include "platform/WString.h"

#include <utility>

// The layout shared by both word lists ("autokorrektur.nhl", "fremdworte.nhl"): the number of
// pairs as decimal text, then both texts of every pair, each string NUL-terminated Windows-1252.
//
// A file that exists but could not be read whole is kept: writing back what little was read
// would wipe the user's list, so such a file is only replaced once the list has been changed.
class WordPairFile
{
public:
    using Pair = std::pair<WString, WString>;

    enum class ReadResult {
        Read,        // the whole file was read
        Missing,     // there is no file; `pairs` is untouched
        Unreadable,  // the file could not be opened or read; `pairs` is untouched
        Damaged,     // a count that does not match the strings, or a cut-off string; `pairs` holds
                     // every complete pair up to the damage
    };

    explicit WordPairFile(QString fileName);

    // The folder of the per-user files; the file keeps its fixed name in it.
    void SetFolder(const QString& folder);
    const QString& GetPath() const { return path_; }

    [[nodiscard]] ReadResult Read(WArray<Pair>& pairs);
    // Read for a list of records of two texts (SKorrekt, SFremd): replaces `items` when pairs
    // were read (Read, Damaged) and leaves them otherwise.
    template <typename Item>
    [[nodiscard]] ReadResult ReadItems(WArray<Item>& items);
    // True when nothing that exists was left unread (Read, Missing).
    static bool ReadWhole(ReadResult result) { return result == ReadResult::Read || result == ReadResult::Missing; }

    // Writes the pairs (an empty list removes the file). A file whose last reading failed is left
    // alone, and true returned, until NoteListChanged. False when the file could not be written
    // or removed.
    [[nodiscard]] bool Write(const WArray<Pair>& pairs, QString* error = nullptr);
    template <typename Item>
    [[nodiscard]] bool WriteItems(const WArray<Item>& items, QString* error);
    void NoteListChanged() { keepFile_ = false; }
    // True while an unreadable or damaged file is being kept from being overwritten.
    bool IsKeptFromWriting() const { return keepFile_; }

private:
    ReadResult readPairs(const QByteArray& bytes, WArray<Pair>& pairs) const;

    QString fileName_;
    QString path_;
    bool keepFile_ = false;
};

template <typename Item>
WordPairFile::ReadResult WordPairFile::ReadItems(WArray<Item>& items)
{
    WArray<Pair> pairs;
    const ReadResult result = Read(pairs);
    if (result != ReadResult::Read && result != ReadResult::Damaged)
        return result;
    items.clear();
    items.reserve(pairs.size());
    for (Pair& pair : pairs)
        items.append(Item{std::move(pair.first), std::move(pair.second)});
    return result;
}

template <typename Item>
bool WordPairFile::WriteItems(const WArray<Item>& items, QString* error)
{
    WArray<Pair> pairs;
    pairs.reserve(items.size());
    for (const Item& item : items) {
        const auto& [first, second] = item;
        pairs.append({first, second});
    }
    return Write(pairs, error);
}
