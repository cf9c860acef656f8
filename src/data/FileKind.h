#pragma once

#include <QString>
#include <QStringView>

// What a file of the card index's own kinds is, told by the ending of its name in any case: card
// indexes from Windows machines and vfat sticks come as "U.NHN" and "U.NHB", and the same name in
// another case is the same file there. Every check of what a name is goes through here.
class FileKind
{
public:
    enum class Kind {
        Other,          // no ending of the card index's (a text, a folder, a name without an ending)
        DataFile,       // ".nhn"
        BackupCopy,     // ".nhb", the data file's automatic copy
        Bookmarks,      // ".nhl", beside the data file
        Exchange,       // ".nhx", the exchange file
        Csv,            // ".csv"
        SavedResults,   // ".nhs", the saved search results beside the data file
        CopyBookmarks,  // ".nhbl", the bookmarks of the backup copy, beside it
    };

    [[nodiscard]] static Kind Of(const QString& path);
    // Whether a file of `kind` is one of the files a data file keeps beside it (copy, bookmarks,
    // the copy's bookmarks, saved results).
    [[nodiscard]] static bool IsSideFile(Kind kind);
    // The ending this program gives a file of `kind` (".nhb"); empty for Other.
    [[nodiscard]] static QStringView EndingOf(Kind kind);

    // The file of `kind` beside `path` (a data file or its backup copy) as the disk has it: the name
    // that the name of `path` gives it, unless the disk holds it in another spelling. A data
    // file or copy of the card index's own ending has its ending replaced by the kind's ("U.nhn" ->
    // "U.nhb"), and so has a name without an ending; any other data file keeps its whole name and
    // gets the kind's ending added ("Kartei.nhx" -> "Kartei.nhx.nhb"). The ending is written in
    // capitals when the path's own ending is. Where no file has that name, a file whose ending
    // differs from it only in case takes its place (lower case first), unless a file of another
    // spelling of the path's own ending is there to own it: the copy "U.nhb" still belongs to
    // "U.NHN" alone, and "U.NHB" beside a stale "U.nhb" is the one that does. The data file of a
    // copy is its name with the data file's ending in place of the copy's. Empty when `path` names
    // no file. A name alone cannot say whose a side file is ("Kartei" and "Kartei.nhn" give the
    // same): SideFileOwner decides that.
    [[nodiscard]] static QString BesideOnDisk(const QString& path, Kind kind);
    // The existing data file of the card index's own ending ("X.nhn" in any case) whose side file of
    // the kind of `sidePath` has that name: the file the ending replaced gives (the copy's bookmarks
    // go with the copy that file has). Empty when none is there.
    [[nodiscard]] static QString DataFileNaming(const QString& sidePath);
    // Whether the name of the data file `dataPath` gives the side file `sidePath` its name, by the
    // rule above or the older one that replaced every ending ("Kartei.nhx" -> "Kartei.nhb"), its
    // ending in any case. Names alone: reads no disk.
    [[nodiscard]] static bool Gives(const QString& dataPath, const QString& sidePath);
    // Whether the names of the side files of `dataPath` go to it by the name rule (DataFileNaming):
    // a data file of the own ending in lower case or in capitals ("Kartei.nhn", "U.NHN"). Any other
    // ("Kartei", "k.Nhn", "Kartei.nhx") names its side files as such a one does, and keeps them by
    // the copy's record. Names alone.
    [[nodiscard]] static bool OwnsSideFilesByName(const QString& dataPath);
};
