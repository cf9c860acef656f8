#pragma once

#include "platform/BytesStamp.h"
#include "platform/ContentStamp.h"
#include "platform/WArray.h"

#include <QByteArray>
#include <QString>

#include <optional>

class FileStamp;

// The record kept beside the backup copy ("U.nhb" -> "U.nhbl"): the data file the copy and every
// side file of its name belong to, the stamp of the copy's bytes, the bookmarks the copy was
// written with and the bytes of the data file the copy's work began from (as loaded or last saved),
// as our own ASCII lines "Sicherheitskopie=<stamp>", "Originaldatei=<the data file's name in the
// copy's folder, percent-encoded>", "Lesezeichen=1,3" and "Grundlage=<BytesStamp::Line>" (older
// versions read the lines they know and pass over this one). A record written before its copy (or
// before the first side file of a card index that has no copy yet) names the data file with an empty
// stamp, which names no copy. This reads and writes the file as it is; whether a data file may write
// it is asked of CardIndexFiles first.
class CopyRecord
{
public:
    // The largest record that is read: 100,000 bookmarks of the largest entry numbers (ten digits
    // and a comma each) take 1.1 MB. A larger file holds no record this program wrote.
    static constexpr qint64 kLargestRecord = qint64(2) << 20;

    // The record's file beside the backup copy `copyPath`: a name of the copy's own that is no card
    // index's bookmarks file (U.nhb -> U.nhbl).
    [[nodiscard]] static QString PathOf(const QString& copyPath);

    // The record beside `copyPath`; none without one that begins with a stamp's line.
    [[nodiscard]] static std::optional<CopyRecord> Of(const QString& copyPath);

    // The data file the record names (its name in the copy's folder); empty for a record of an
    // older version, which names none.
    [[nodiscard]] const QString& DataFile() const { return dataFile_; }
    // Whether the record names the data file `dataPath` (by its name: it is in the same folder).
    [[nodiscard]] bool Names(const QString& dataPath) const;
    // Whether the stamp names the copy `copyPath` as it was read (`read`, stamped before the read):
    // only then do the record's bookmarks number its entries.
    [[nodiscard]] bool NamesCopyAsRead(const QString& copyPath, const FileStamp& read) const;
    // The bookmarks kept with the copy, as the bookmarks file has them (WLesezeichen::Parse); none
    // without their line.
    [[nodiscard]] const std::optional<QByteArray>& BookmarkNumbers() const { return bookmarks_; }
    // Whether the record names a copy: one written before its copy names none.
    [[nodiscard]] bool NamesACopy() const { return !stamp_.isEmpty(); }
    // The bytes of the data file that the work in the copy began from; none in a record of an older
    // version, and in one written before its copy, whose copy may be another.
    [[nodiscard]] std::optional<BytesStamp> BaseOfCopy() const;

    // Writes the record naming `dataPath` beside `copyPath`: with the stamp of the copy's bytes
    // (`copy`) and its bookmarks, or without a stamp (none yet, no bookmarks) before its copy; with
    // the data file's bytes its work began from where they are known (`base`). False, with the
    // reason in `error`, when it was not written.
    [[nodiscard]] static bool Write(const QString& dataPath, const QString& copyPath, const ContentStamp* copy,
                                    const WArray<unsigned>& list, QString* error = nullptr,
                                    const std::optional<BytesStamp>& base = std::nullopt);
    // Removes the record beside `copyPath` where the file of its name holds one: any other file of
    // that name stays.
    static void Remove(const QString& copyPath);

private:
    QString dataFile_;
    QByteArray stamp_;
    std::optional<QByteArray> bookmarks_;
    std::optional<QByteArray> base_;
};
