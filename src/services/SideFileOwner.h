#pragma once

#include <QString>

// Which data file a side file (a backup copy, its bookmarks, the bookmarks, the saved results)
// belongs to. A name alone cannot tell: "Kartei" and "Kartei.nhn", ".Kartei" and ".Kartei.nhn",
// "k.Nhn" and "k.nhn", "Rezepte.bak" and "Rezepte.bak.nhn" each give the same names to their side
// files, and every name ending in ".nhb" is the copy of some "X.nhn". So the record decides, as an
// editor's swap file names its document: the copy's bookmarks name the data file the copy was
// written for, and the side files of one name go together (the bookmarks and saved results beside
// that copy are its data file's too). A set without a record belongs to the card index whose ending
// the replacing rule gives ("X.nhn"), when that file is there. A side file owned by another data
// file is never written, removed or read as this one's: the copy may hold the other's work of a
// crash, and nowhere else.
class SideFileOwner
{
public:
    // The data file that owns `sidePath`, empty when no existing data file does. A record that names
    // `asking` is taken at its word; one that names another data file counts only while its stamp
    // names the copy (a record left from an earlier copy says nothing about this one), which reads
    // the copy, a case the usual one (the copy is the asker's) never needs.
    [[nodiscard]] static QString Of(const QString& sidePath, const QString& asking = QString());
    // The existing data file other than `dataPath` that owns `sidePath`; empty when `dataPath` may
    // take it as its own.
    [[nodiscard]] static QString OtherOwner(const QString& sidePath, const QString& dataPath);
    [[nodiscard]] static bool BelongsTo(const QString& sidePath, const QString& dataPath)
    {
        return OtherOwner(sidePath, dataPath).isEmpty();
    }
    // The data file that a loaded backup copy goes back to: its owner, else the data file its name
    // gives (a copy whose record names a file that is not there is one without a record).
    [[nodiscard]] static QString DataFileOfCopy(const QString& copyPath);
};
