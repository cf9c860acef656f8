/*
 * Forwards each write to the target and adds only the bytes it accepted to the count, the fast
 * checksum and, when asked for, the content hash.
 */
#include "platform/ChecksumDevice.h"

#include "platform/ContentStamp.h"

ChecksumDevice::ChecksumDevice(QIODevice& target, bool contentChecksum) : target_(target)
{
    if (contentChecksum)
        checksum_.emplace(ContentStamp::kChecksum);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 ChecksumDevice::writeData(const char* data, qint64 length)
{
    const qint64 taken = target_.write(data, length);
    if (taken > 0) {
        const QByteArrayView reached(data, qsizetype(taken));
        if (checksum_)
            checksum_->addData(reached);
        bytes_.add(reached);
        written_ += taken;
    }
    return taken;
}
