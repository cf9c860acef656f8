#pragma once

#include <QByteArray>
#include <QIODevice>

#include <algorithm>

// A device that takes `capacity` bytes and then refuses every write, as a full disk does: the way
// to test a writer's error path.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 capacity) : capacity_(capacity) { open(QIODevice::WriteOnly); }

    const QByteArray& written() const { return written_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const qint64 taken = std::min(size, capacity_ - qint64(written_.size()));
        if (taken <= 0)
            return -1;
        written_.append(data, qsizetype(taken));
        return taken;
    }

private:
    qint64 capacity_;
    QByteArray written_;
};
