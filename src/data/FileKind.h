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
    // The ending this program gives a file of `kind` (".nhb"); empty for Other.
    [[nodiscard]] static QStringView EndingOf(Kind kind);

    // The file of `kind` that belongs to `path` (a data file or its backup copy). A data file or
    // copy of the card index's own ending has its ending replaced by the kind's ("U.nhn" ->
    // "U.nhb"); any other data file keeps its whole name and gets the kind's ending added
    // ("Kartei.nhx" -> "Kartei.nhx.nhb"), so no two data files share a file beside them. The
    // ending is written in capitals when the path's own ending is. Where no file has that name, a
    // file whose ending differs from it only in case takes its place (lower case first), unless a
    // file of another spelling of the path's own ending is there to own it: the copy "U.nhb" still
    // belongs to "U.NHN" alone, and "U.NHB" beside a stale "U.nhb" is the one that does. The data
    // file of a copy whose ending was added ("Rezepte.bak.nhb") is the name without it. Empty when
    // `path` names no file.
    [[nodiscard]] static QString Beside(const QString& path, Kind kind);
};
