/*
 * Records a written file as its size, its modification time to the nanosecond and a Blake2b-256
 * checksum. It writes these as one line and parses such a line back strictly. Names() decides by
 * size and checksum alone, and reads the file only when the size, taken by fstat on the opened
 * handle, matches.
 */
#include "platform/ContentStamp.h"

#include "platform/RegularFile.h"

#include <QFile>

#include <sys/stat.h>

namespace {

constexpr qsizetype kChecksumHexLength = 64;
constexpr qsizetype kNanosecondDigits = 9;

[[nodiscard]] bool allDigits(QByteArrayView text)
{
    // More than 18 digits could overflow toLongLong; the 9 nanosecond digits fit well within this
    // limit.
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

[[nodiscard]] bool lowerHex(QByteArrayView text)
{
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

}  // namespace

std::optional<ContentStamp> ContentStamp::OfWritten(const QString& path, std::int64_t size, const QByteArray& checksum)
{
    struct stat status {};
    // The size and checksum come from the writer; only the time is taken from the file now.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    ContentStamp stamp;
    stamp.size_ = size;
    stamp.modifiedSeconds_ = status.st_mtim.tv_sec;
    stamp.modifiedNanoseconds_ = status.st_mtim.tv_nsec;
    stamp.checksum_ = checksum;
    return stamp;
}

QByteArray ContentStamp::Line() const
{
    // 12 bytes written 3 seconds and 50 nanoseconds past the epoch give "12 3.000000050 " followed
    // by 64 hex digits.
    return QByteArray::number(qint64(size_)) + ' ' + QByteArray::number(qint64(modifiedSeconds_)) + '.'
           + QByteArray::number(qint64(modifiedNanoseconds_)).rightJustified(kNanosecondDigits, '0') + ' '
           + checksum_.toHex();
}

std::optional<ContentStamp> ContentStamp::FromLine(QByteArrayView line)
{
    const QList<QByteArray> parts = line.toByteArray().split(' ');
    if (parts.size() != 3)
        return std::nullopt;
    const QList<QByteArray> time = parts[1].split('.');
    if (time.size() != 2 || !allDigits(parts[0]) || !allDigits(time[0]) || time[1].size() != kNanosecondDigits
        || !allDigits(time[1]) || parts[2].size() != kChecksumHexLength || !lowerHex(parts[2]))
        return std::nullopt;
    ContentStamp stamp;
    stamp.size_ = parts[0].toLongLong();
    stamp.modifiedSeconds_ = time[0].toLongLong();
    stamp.modifiedNanoseconds_ = time[1].toLongLong();
    // 64 hex digits decode to the 32 bytes of a Blake2b-256 result, so a parsed stamp can equal a
    // fresh checksum.
    stamp.checksum_ = QByteArray::fromHex(parts[2]);
    return stamp;
}

bool ContentStamp::Names(const QString& path) const
{
    // Only a regular file: a pipe of the name is no file the stamp can name.
    QFile file;
    if (!RegularFile::openForReading(path, file))
        return false;
    // The same bytes copied back in place (cp, then mv) have another time and are still the same
    // bytes: the time decides nothing, another size needs no reading.
    struct stat status {};
    QCryptographicHash checksum(kChecksum);
    // The && order reads no byte unless fstat worked and the size matches; a failed read stops
    // before the result is compared.
    return ::fstat(file.handle(), &status) == 0 && status.st_size == size_ && checksum.addData(&file)
           && file.error() == QFileDevice::NoError && checksum.result() == checksum_;
}
