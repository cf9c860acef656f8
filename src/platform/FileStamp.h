#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// What a file on disk was like when the program read or wrote it: size, modification time to the
// nanosecond, and which file it was (a file replaced by a rename is another file). Another program
// that changed the file since (a second copy of this program, a sync tool) changes one of them.
class FileStamp
{
public:
    FileStamp() = default;
    // The file at `path` as it is now; a missing file gives a stamp that says so.
    [[nodiscard]] static FileStamp of(const QString& path);

    const QString& path() const { return path_; }
    // True when the file at the stamp's path is no longer as stamped. A file that has gone counts
    // as unchanged: writing it again loses nothing.
    [[nodiscard]] bool changedOnDisk() const;
    // The stamp without its path, as one line of ASCII digits (size, modification time, device,
    // inode), as older versions recorded beside the backup copy which copy its bookmarks belong to;
    // empty for a missing file.
    [[nodiscard]] QByteArray Fingerprint() const;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;

private:
    QString path_;
    bool exists_ = false;
    std::int64_t size_ = 0;
    std::int64_t modifiedSeconds_ = 0;
    std::int64_t modifiedNanoseconds_ = 0;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};
