#pragma once

#include "platform/WArray.h"

#include <QString>

// The bookmarks of the open data file: 1-based entry numbers in the order they were added,
// kept in a side file (".nhl") beside the data file.
class WLesezeichen
{
public:
    // The side file beside the data file `dataPath`, whatever the case of its ending (FileKind::Beside).
    [[nodiscard]] static QString SidePath(const QString& dataPath);

    // Empties the list, then reads the side file of `dataPath` when it can be read. Tokens that
    // are no entry numbers are dropped. A card index without a file has no side file.
    void LoadBookmarks(const QString& dataPath);
    // Writes the side file, or removes it for an empty list, when the list or the file differs
    // from the one last read or written: a side file that nothing changed is left as it is (one
    // on a share that takes no writes is no failure then). Nothing happens without a data-file
    // path. False, with the reason in `error`, when the file could not be written or removed, or
    // when the side file's name is the data file's own; the old file stays.
    [[nodiscard]] bool SaveBookmarks(const QString& dataPath, QString* error = nullptr);
    // The list differs from what the side file of `dataPath` held when it was last read or written.
    [[nodiscard]] bool ChangedSinceStored(const QString& dataPath) const;

    void ClearBookmarks() { list_.clear(); }
    // Appends without a duplicate test; callers test HasBookmark first.
    void AddBookmark(unsigned entry) { list_.append(entry); }
    // The number at `position` (0-based), 0 beyond the end.
    unsigned GetBookmark(qsizetype position) const;
    void RemoveBookmark(unsigned entry);
    bool HasBookmark(unsigned entry) const { return list_.contains(entry); }
    qsizetype GetBookmarkCount() const { return list_.size(); }
    // The bookmarks that name an entry of a card index of `count` entries, in stored order. The
    // exports take these: a number left from an older state of the file exports nothing.
    [[nodiscard]] WArray<unsigned> EntriesWithin(unsigned count) const;

    // Keeps the numbers in step after an entry was inserted as number `entry` (true) or entry
    // `entry` was deleted (false).
    void RenumberBookmarks(unsigned entry, bool inserted);
    // Keeps the numbers in step after the entry at `from` moved to `to`.
    void RenumberAfterMove(unsigned from, unsigned to);

    // The side file's contents: the numbers joined by "," and a NUL; empty for no bookmarks.
    [[nodiscard]] QByteArray Serialize() const;
    // The numbers of a side file's contents, in file order, without the tokens that are no
    // entry numbers.
    [[nodiscard]] static WArray<unsigned> Parse(const QByteArray& contents);

private:
    // Notes the list as what the side file `sidePath` holds now.
    void noteStored(const QString& sidePath);

    WArray<unsigned> list_;
    // The side file last read or written, and the numbers it held then.
    QString storedPath_;
    WArray<unsigned> stored_;
};
