#pragma once

#include "platform/WArray.h"

#include <QString>

#include <functional>

class FileStamp;

// The bookmarks of the open data file: 1-based entry numbers in the order they were added,
// kept in a side file (".nhl") beside the data file. The backup copy keeps the bookmarks it was
// written with in its record (CopyRecord, ".nhbl"), which names the copy it belongs to: a copy
// recovered after a crash numbers its entries differently from the data file once an entry was
// deleted, inserted or moved.
class WLesezeichen
{
public:
    // The largest side file that is read: 100,000 bookmarks of the largest entry numbers (ten digits
    // and a comma each) take 1.1 MB. A larger file holds no bookmarks this program wrote, and reading
    // it whole would hold up the opening for as long as it takes: it counts as unreadable.
    static constexpr qint64 kLargestSideFile = qint64(2) << 20;

    // The side file beside the data file `dataPath`, whatever the case of its ending (FileKind::BesideOnDisk).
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
    // The same for `list` in place of the list in memory: the bookmarks taken with a save's
    // snapshot, which number the entries that save wrote.
    [[nodiscard]] bool SaveBookmarks(const QString& dataPath, const WArray<unsigned>& list, QString* error = nullptr);
    // The list differs from what the side file of `dataPath` held when it was last read or written.
    [[nodiscard]] bool ChangedSinceStored(const QString& dataPath) const;
    // The numbers as they are now, to keep with a snapshot of the entries they number.
    [[nodiscard]] const WArray<unsigned>& GetBookmarks() const { return list_; }

    // Empties the list, then takes the bookmarks the backup copy `copyPath` was written with,
    // when its side file names the bytes of the copy as it was read (`copy`, stamped before the
    // read). False when they cannot be known (no side file, or one written with another copy, as a
    // crash between the copy and its side file, or another program's copy in between, leaves it):
    // the list stays empty.
    [[nodiscard]] bool LoadCopyBookmarks(const QString& copyPath, const FileStamp& copy);

    // Runs `changed` after every change of the list by the functions below (not by a load): the
    // backup copy's side file takes the list at once.
    void WhenChanged(std::function<void()> changed) { changed_ = std::move(changed); }

    void ClearBookmarks();
    // Appends without a duplicate test; callers test HasBookmark first.
    void AddBookmark(unsigned entry);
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
    [[nodiscard]] QByteArray Serialize() const { return Serialize(list_); }
    [[nodiscard]] static QByteArray Serialize(const WArray<unsigned>& list);
    // The numbers of a side file's contents, in file order, without the tokens that are no
    // entry numbers.
    [[nodiscard]] static WArray<unsigned> Parse(const QByteArray& contents);

private:
    // Notes `list` as what the side file `sidePath` holds now.
    void noteStored(const QString& sidePath, const WArray<unsigned>& list);
    // `list` differs from what the side file of `dataPath` held when it was last read or written.
    [[nodiscard]] bool differsFromStored(const QString& dataPath, const WArray<unsigned>& list) const;

    // Tells the owner of a change of the list.
    void changed() const;

    WArray<unsigned> list_;
    std::function<void()> changed_;
    // The side file last read or written, and the numbers it held then.
    QString storedPath_;
    WArray<unsigned> stored_;
};
