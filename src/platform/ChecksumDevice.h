#pragma once

#include <QCryptographicHash>
#include <QIODevice>

#include <cstdint>

// Passes what is written on to another device and sums what reached it: the stamp of a file
// (ContentStamp) then names the bytes this writer wrote, not whatever its name holds a moment later.
class ChecksumDevice : public QIODevice
{
public:
    explicit ChecksumDevice(QIODevice& target);

    // The bytes that reached the target so far, and their checksum (ContentStamp::kChecksum).
    [[nodiscard]] std::int64_t Written() const { return written_; }
    [[nodiscard]] QByteArray Checksum() const { return checksum_.result(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    QIODevice& target_;
    QCryptographicHash checksum_;
    std::int64_t written_ = 0;
};
