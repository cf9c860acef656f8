#pragma once

#include <QList>
#include <QString>

#include <utility>

// The files of the open card index that only its own save writes: the data file and, beside it
// under its name, the backup copy and the two bookmarks files (the data file's, the copy's). Each of
// them is written only into itself: a side file whose name leads to another of them (a link from
// the copy's bookmarks to the data file's) is refused, or the one would replace the other unseen.
// A side file's name is followed only through links its owner could have meant: its writer's own
// walk applies that rule (AtomicFile::Links::Protected).
// Every other writer (an export, a list, a print into a file, the saved results) asks here before
// it takes the target the user chose: an export over the data file would go unnoticed until the
// next start, whose first change would then copy the few exported entries over the backup copy
// too. A writer whose output is no card index takes no other card index either: another copy of
// the program may hold it open, and the backup copy it offers after a crash would be gone with it.
// A side file that another data file beside this one owns (SideFileOwner) is neither read, written
// nor removed for this one: it then goes without that file, and its writers say why. Every reader
// and writer of a side file asks here, one question (RefusalOf), and nowhere else.
class CardIndexFiles
{
public:
    enum class Role {
        None,
        DataFile,
        BackupCopy,
        Bookmarks,      // the data file's
        CopyBookmarks,  // the backup copy's, which its recovery needs; its record (CopyRecord)
        SavedResults,   // the saved search results, beside the data file; no file the save writes
    };

    // What a data file does with a side file of its own (a removal is a write).
    enum class Use {
        Read,
        Write,
    };

    // Who writes, and what each may replace besides files of no card index.
    enum class Writer {
        Other,           // neither a file of the open card index nor any other card index
        Bookmarks,       // the bookmarks store: its own side file
        CopyBookmarks,   // the bookmarks kept with the backup copy: their own side file
        BackupCopy,      // the backup copy: its own file, whatever it holds
        SavedResults,    // the saved results: a card index with a version header, not the counted layout
                         // that earlier saved results share
        ExchangeExport,  // an exchange file (".nhx"), whose bytes are a card index's, after a question
        CardIndexSave,   // the card index's own save: any file, after a question
    };

    // A card index without a file (empty `dataPath`) has no such files.
    explicit CardIndexFiles(const QString& dataPath) : dataPath_(dataPath) {}

    // Which of the files a write of `target` would replace: in the same folder once symbolic links
    // are followed, whatever way leads to the folder, the same file when both names exist (device
    // and inode: "A.nhn" beside "a.nhn" on an ordinary Linux disk is another card index), else the
    // same name in any case (on vfat, exFAT or NTFS, where card indexes from Windows machines live,
    // it will be one file; a file that does not exist yet cannot tell). A hard link elsewhere is
    // another name: a write replaces that name, not the file behind it.
    [[nodiscard]] Role RoleOf(const QString& target) const;
    // Why the data file may not read or write its side file of `role` (BackupCopy, Bookmarks,
    // CopyBookmarks, SavedResults), said for a box or the backup warnings pane; empty when it may.
    [[nodiscard]] QString RefusalOf(Role role, Use use) const;
    // The same before the side file of `role` is written, and then the copy's record naming the data
    // file put in place where it is not yet: the record comes before every file it speaks for (a
    // crash between the two leaves no file that another card index's name would take). Where only
    // the record keeps a side file this data file's own (SideFileOwner::NeedsRecord), a record that
    // could not be written refuses the write with its reason.
    [[nodiscard]] QString ReadyToWrite(Role role) const;
    // The side file of `role` beside the data file, as the disk has it; empty without a data file.
    [[nodiscard]] QString PathOf(Role role) const;
    // Why `writer` may not take `target`, said for a box; empty when it may.
    [[nodiscard]] QString RefusalFor(const QString& target, Writer writer = Writer::Other) const;
    // The side files (copy, bookmarks, the copy's bookmarks) that the data file's name leaves no room
    // for: their added endings make names longer than its folder takes, so they can never be there.
    // Where only the copy's record keeps them this data file's own, none of them goes without it.
    // The card index goes without them, and its window says so once, beside its name; every side
    // file's writer refuses such a name (RefusalFor) rather than fail at each write.
    [[nodiscard]] QList<Role> SideFilesWithoutRoom() const;
    // Whether the folder of the side file `sidePath` takes its name: the one test of that.
    [[nodiscard]] static bool HasRoomFor(const QString& sidePath);
    // Why the card index goes without the side files `roles`, said for the backup warnings pane.
    [[nodiscard]] static QString WithoutRoomText(const QList<Role>& roles);
    // Whether `path` is a file the reader takes for a card index (a data file, a backup copy, an
    // exchange file: DataFileHeader::FileHoldsCardIndex). `countedLayout` false leaves out the
    // oldest layout, whose bare count begins saved results too.
    [[nodiscard]] static bool HoldsCardIndex(const QString& path, bool countedLayout = true);

private:
    // The card index's files by role, in the order of Role; none without a data file.
    [[nodiscard]] QList<std::pair<Role, QString>> files() const;
    // Why the side-file writer of `own` may not take `target`; empty when it may.
    [[nodiscard]] QString sideFileRefusal(const QString& target, Role own, Use use = Use::Write) const;
    // The record has no room beside the data file, which needs it for every side file.
    [[nodiscard]] bool recordWithoutRoom() const;

    QString dataPath_;
};
