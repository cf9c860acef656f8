#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QString>

#include <cstdint>
#include <optional>

// Which bytes a file of the program's own holds: how many, the file's modification time once they
// were written, and a checksum of them, summed while they were written (ChecksumDevice). Another
// write of the file, even of the same size in the same moment, has another checksum; the same bytes
// keep theirs when the disk is mounted again and the file gets another device or inode number.
class ContentStamp
{
public:
    static constexpr QCryptographicHash::Algorithm kChecksum = QCryptographicHash::Blake2b_256;

    ContentStamp() = default;
    // `size` bytes with `checksum`, just written to `path`, with the file's modification time now;
    // none when the file is gone.
    [[nodiscard]] static std::optional<ContentStamp> OfWritten(const QString& path, std::int64_t size,
                                                               const QByteArray& checksum);
    // One line of ASCII: the size, the modification time, the checksum in hex.
    [[nodiscard]] QByteArray Line() const;
    // The stamp such a line holds; none for any other text.
    [[nodiscard]] static std::optional<ContentStamp> FromLine(QByteArrayView line);

    // Whether the regular file at `path` holds the stamped bytes: its size and its checksum decide.
    // A file of another size is not read; the modification time decides nothing (the same bytes
    // copied back in place have a new one).
    [[nodiscard]] bool Names(const QString& path) const;

    friend bool operator==(const ContentStamp&, const ContentStamp&) = default;

private:
    std::int64_t size_ = 0;
    std::int64_t modifiedSeconds_ = 0;
    std::int64_t modifiedNanoseconds_ = 0;
    QByteArray checksum_;
};
