#pragma once

#include <QDateTime>
#include <QString>

// Facts about files on disk for the backup decisions and the file dialogs: the times of a bound
// file as German text, its size as text, and whether one file was written later than another.
// Every call looks the file up afresh; nothing is cached.
class WFileInfo
{
public:
    // What IsNewer answers for two files written in the same minute.
    enum SameMinute {
        SameMinuteNotNewer = 0,
        SameMinuteNewer = 1,      // the data file against its backup copy at opening
        SameMinuteBySeconds = 2,  // seconds and milliseconds decide
    };

    WFileInfo() = default;

    void SetFile(const QString& path) { path_ = path; }
    QString GetFile() const { return path_; }

    // Times of the bound file in local time as German text; empty when the file is missing.
    // Where the file system keeps no creation time, the last write time stands in for it.
    QString GetCreationTimeText() const;
    QString GetLastAccessTimeText() const;
    QString GetLastWriteTimeText() const;
    // "%.02f KBytes (%d Bytes)"; empty when the file is missing.
    QString GetSizeText() const;

    // "Sonntag, 4. Dezember 2005, 14:05:09".
    [[nodiscard]] static QString FormatGermanDate(const QDateTime& time);

    // The local last write time counted in minutes from 2000 with every month 31 days long:
    // (year - 2000) * 535680 + month * 44640 + day * 1440 + hour * 60 + minute; negative before
    // 2000; 0 when the file is missing.
    [[nodiscard]] static qint64 MinuteStamp(const QString& path);
    // Seconds * 1000 + milliseconds of the same time; 0 when the file is missing.
    [[nodiscard]] static int SubMinuteStamp(const QString& path);
    // Bytes; 0 when the file is missing.
    [[nodiscard]] static qint64 FileSize(const QString& path);
    // True when `first` was last written later than `second`. A missing file is older than any
    // existing one; two missing files count as written in the same minute.
    static bool IsNewer(const QString& first, const QString& second, int sameMinute);
    // True when `original` was last written later than its `copy` was given its time, as the copy's
    // file system keeps times, as a probe in its folder shows (FolderFileSystem::Measured): one that
    // cuts them down to 2 s (FAT) keeps the copy as new as its original when the original's time, cut
    // down the same way, is no later.
    // Elsewhere IsNewer(original, copy, SameMinuteBySeconds) decides.
    [[nodiscard]] static bool IsNewerThanCopy(const QString& original, const QString& copy);
    // True when `first` was last written later than `second`, to the nanosecond the file system
    // keeps: a backup copy written seconds after its data file is newer. A missing file is older
    // than any existing one; equal times are not later.
    static bool IsWrittenLater(const QString& first, const QString& second);
    // True when both are regular files holding the same bytes: a copy that is still the file it was
    // made of, whatever its time says. Read in pieces, up to the first difference.
    [[nodiscard]] static bool HoldSameBytes(const QString& first, const QString& second);
    // True when `copy` is still the copy of `original` that the program made, the copy given the
    // original's time (to the millisecond a copy keeps): a copy of the same size, not written later
    // than the original, is taken as it is, unread. Only a file written later may be another one of
    // that name (another card index saved later, a copy changed by hand), and only its bytes tell.
    // Whether the original is newer, and its copy due again, IsNewer tells first.
    [[nodiscard]] static bool IsKeptCopy(const QString& original, const QString& copy);

private:
    QString path_;
};
