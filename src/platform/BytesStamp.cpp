/*
 * Stamps a file by reading it once in 1 MiB pieces through BytesChecksum, and writes or parses a
 * stamp as one line of text. Names() reads a file only when its size, taken by fstat on the opened
 * handle, equals the stamped one. It then compares the whole stamp.
 */
#include "platform/BytesStamp.h"

#include "platform/RegularFile.h"

#include <QFile>

#include <cstring>

#include <sys/stat.h>

namespace {

constexpr qsizetype kChecksumDigits = 16;
constexpr qint64 kPieceBytes = qint64(1) << 20;

[[nodiscard]] bool allOf(QByteArrayView text, const char* digits)
{
    for (const char c : text)
        if (!std::strchr(digits, c) || c == 0)
            return false;
    return !text.isEmpty();
}

}  // namespace

BytesStamp BytesStamp::Of(const BytesChecksum& summed)
{
    BytesStamp stamp;
    stamp.size_ = summed.size();
    stamp.checksum_ = summed.value();
    return stamp;
}

template <typename Wanted>
std::optional<BytesStamp> BytesStamp::read(const QString& path, Wanted wanted)
{
    // Only a regular file: a pipe of the name would never answer.
    QFile file;
    struct stat status {};
    // wanted sees the size before any byte is read; when it answers false, nothing is read.
    if (!RegularFile::openForReading(path, file) || ::fstat(file.handle(), &status) != 0 || !wanted(status.st_size))
        return std::nullopt;
    BytesChecksum summed;
    QByteArray piece(kPieceBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(piece.data(), piece.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return Of(summed);
        summed.add(QByteArrayView(piece.constData(), qsizetype(got)));
    }
}

std::optional<BytesStamp> BytesStamp::OfFile(const QString& path)
{
    return read(path, [](std::int64_t) { return true; });
}

bool BytesStamp::Names(const QString& path) const
{
    return read(path, [this](std::int64_t size) { return size == size_; }) == *this;
}

QByteArray BytesStamp::Line() const
{
    // A size of 5 and a checksum of 0xab give "5 00000000000000ab".
    return QByteArray::number(qint64(size_)) + ' '
           + QByteArray::number(quint64(checksum_), 16).rightJustified(kChecksumDigits, '0');
}

std::optional<BytesStamp> BytesStamp::FromLine(QByteArrayView line)
{
    const QList<QByteArray> parts = line.toByteArray().split(' ');
    // At most 18 digits keep the size within a signed 64-bit number, so toLongLong cannot
    // overflow.
    if (parts.size() != 2 || parts[0].size() > 18 || !allOf(parts[0], "0123456789")
        || parts[1].size() != kChecksumDigits || !allOf(parts[1], "0123456789abcdef"))
        return std::nullopt;
    BytesStamp stamp;
    stamp.size_ = parts[0].toLongLong();
    stamp.checksum_ = parts[1].toULongLong(nullptr, 16);
    return stamp;
}
