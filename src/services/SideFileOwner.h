#pragma once

#include <QString>

// Which data file a side file (a backup copy, its bookmarks, the bookmarks, the saved results)
// belongs to. A name alone cannot tell: "Kartei" and "Kartei.nhn", ".Kartei" and ".Kartei.nhn",
// "k.Nhn" and "k.nhn", "Rezepte.bak" and "Rezepte.bak.nhn" each give the same names to their side
// files, and every name ending in ".nhb" is the copy of some "X.nhn". So the record decides, as an
// editor's swap file names its document: the copy's record (CopyRecord) names the data file the
// side files of its name belong to, for every asker, whatever copy it was written with. It counts
// only for a card index that is there and whose name gives the side file's name (FileKind::Gives):
// a set renamed or copied together ("Kartei-2025.*", "Kartei (Kopie).*") takes a record naming its
// old name along, and that record is stale. A set without a record that counts belongs to the card
// index whose ending the replacing rule gives ("X.nhn"), when that file is there. A side file owned
// by another data file is never written, removed or read as this one's: the copy may hold the
// other's work of a crash, and nowhere else. Deciding reads the record and the named file's header,
// never a whole copy.
class SideFileOwner
{
public:
    // The data file that owns `sidePath`, empty when no existing data file does.
    [[nodiscard]] static QString Of(const QString& sidePath);
    // The existing data file other than `dataPath` that owns `sidePath`; empty when `dataPath` may
    // take it as its own.
    [[nodiscard]] static QString OtherOwner(const QString& sidePath, const QString& dataPath);
    [[nodiscard]] static bool BelongsTo(const QString& sidePath, const QString& dataPath)
    {
        return OtherOwner(sidePath, dataPath).isEmpty();
    }
    // Whether the side files of `dataPath` stay its own only by the record: its name gives them the
    // names another data file's name gives them by the name rule (FileKind::OwnsSideFilesByName).
    [[nodiscard]] static bool NeedsRecord(const QString& dataPath);
    // The data file that a loaded backup copy goes back to: its owner, else the data file its name
    // gives (a copy whose record names a file that is not there is one without a record).
    [[nodiscard]] static QString DataFileOfCopy(const QString& copyPath);
};
