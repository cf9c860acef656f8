#pragma once

#include <QString>

// The files of the open card index that only its own save writes: the data file and, beside it
// under its name, the backup copy and the bookmarks. Every other writer (an export, a list, a
// print into a file, the saved results) asks here before it takes the target the user chose: an
// export over the data file would go unnoticed until the next start, whose first change would then
// copy the few exported entries over the backup copy too. A writer whose output is no card index
// takes no other card index either: another copy of the program may hold it open, and the backup
// copy it offers after a crash would be gone with it.
class CardIndexFiles
{
public:
    enum class Role {
        None,
        DataFile,
        BackupCopy,
        Bookmarks,
    };

    // Who writes, and what each may replace besides files of no card index.
    enum class Writer {
        Other,           // neither a file of the open card index nor any other card index
        Bookmarks,       // the bookmarks store: its own side file
        SavedResults,    // the saved results: a card index with a version header, not the counted layout
                         // that earlier saved results share
        ExchangeExport,  // an exchange file (".nhx"), whose bytes are a card index's, after a question
        CardIndexSave,   // the card index's own save: any file, after a question
    };

    // A card index without a file (empty `dataPath`) has no such files.
    explicit CardIndexFiles(const QString& dataPath) : dataPath_(dataPath) {}

    // Which of the files a write of `target` would replace: the same name in the same folder once
    // symbolic links are followed, whatever way leads to the folder. Names differing only in case
    // count as the same name: on the file systems that card indexes from Windows machines live on
    // (vfat, exFAT, NTFS) they are one file, and a file that does not exist yet cannot tell. A hard
    // link elsewhere is another name: a write replaces that name, not the file behind it.
    [[nodiscard]] Role RoleOf(const QString& target) const;
    // Why `writer` may not take `target`, said for a box; empty when it may.
    [[nodiscard]] QString RefusalFor(const QString& target, Writer writer = Writer::Other) const;
    // Whether `path` is a file whose bytes begin as a card index's do (a data file, a backup copy,
    // an exchange file).
    // `countedLayout` false leaves out the oldest layout, whose bare count begins saved results too.
    [[nodiscard]] static bool HoldsCardIndex(const QString& path, bool countedLayout = true);

private:
    QString dataPath_;
};
