#pragma once

#include "platform/BytesChecksum.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

// Which bytes a file holds, wherever it lies and whenever it was written: how many, and their
// checksum (BytesChecksum), as a load read them or a save wrote them. Another file of the same bytes
// has the same stamp; a file copied elsewhere, renamed or given another time keeps it.
class BytesStamp
{
public:
    BytesStamp() = default;
    // The bytes summed by `summed`.
    [[nodiscard]] static BytesStamp Of(const BytesChecksum& summed);
    // The bytes the regular file at `path` holds now, read once; none when it cannot be read.
    [[nodiscard]] static std::optional<BytesStamp> OfFile(const QString& path);

    // Whether the regular file at `path` holds the stamped bytes: a file of another size is not read.
    [[nodiscard]] bool Names(const QString& path) const;

    // One line of ASCII: the size, the checksum in 16 hex digits.
    [[nodiscard]] QByteArray Line() const;
    // The stamp such a line holds; none for any other text.
    [[nodiscard]] static std::optional<BytesStamp> FromLine(QByteArrayView line);

    friend bool operator==(const BytesStamp&, const BytesStamp&) = default;

private:
    // The file at `path` when it is a regular file and `wanted` takes its size.
    template <typename Wanted>
    [[nodiscard]] static std::optional<BytesStamp> read(const QString& path, Wanted wanted);

    std::int64_t size_ = 0;
    std::uint64_t checksum_ = 0;
};
