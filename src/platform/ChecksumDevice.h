#pragma once

#include "platform/BytesChecksum.h"

#include <QCryptographicHash>
#include <QIODevice>

#include <cstdint>
#include <optional>

// Passes what is written on to another device and sums what reached it: the stamp of a file
// (ContentStamp, BytesStamp) then names the bytes this writer wrote, not whatever its name holds a
// moment later.
class ChecksumDevice : public QIODevice
{
public:
    // `contentChecksum` false: the bytes' fast checksum alone (BytesStamp), without ContentStamp's.
    explicit ChecksumDevice(QIODevice& target, bool contentChecksum = true);

    // The bytes that reached the target so far, and their checksum (ContentStamp::kChecksum).
    [[nodiscard]] std::int64_t Written() const { return written_; }
    [[nodiscard]] QByteArray Checksum() const { return checksum_ ? checksum_->result() : QByteArray(); }
    // The same bytes' fast checksum (BytesStamp::Of).
    [[nodiscard]] const BytesChecksum& Bytes() const { return bytes_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    QIODevice& target_;
    std::optional<QCryptographicHash> checksum_;
    BytesChecksum bytes_;
    std::int64_t written_ = 0;
};
