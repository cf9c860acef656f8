#include "platform/ChecksumDevice.h"

#include "platform/ContentStamp.h"

ChecksumDevice::ChecksumDevice(QIODevice& target) : target_(target), checksum_(ContentStamp::kChecksum)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 ChecksumDevice::writeData(const char* data, qint64 length)
{
    const qint64 taken = target_.write(data, length);
    if (taken > 0) {
        checksum_.addData(QByteArrayView(data, qsizetype(taken)));
        written_ += taken;
    }
    return taken;
}
