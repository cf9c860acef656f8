#pragma once

#include "platform/AtomicFile.h"
#include "platform/ChecksumDevice.h"
#include "platform/ContentStamp.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <optional>

// Writes `bytes` to `path` as the backup copy is written, summed on the way, and gives the stamp of
// the bytes written; none when the write failed.
inline std::optional<ContentStamp> writeStamped(const QString& path, const QByteArray& bytes)
{
    std::optional<ChecksumDevice> summed;
    const bool written =
        AtomicFile::write(path, [&](QIODevice& device) { return summed.emplace(device).write(bytes) == bytes.size(); });
    EXPECT_TRUE(written) << path.toStdString();
    return written ? ContentStamp::OfWritten(path, summed->Written(), summed->Checksum()) : std::nullopt;
}

// The stamp of the bytes the file at `path` holds now, as if they had just been written there.
inline ContentStamp stampOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    const std::optional<ContentStamp> stamp =
        ContentStamp::OfWritten(path, bytes.size(), QCryptographicHash::hash(bytes, ContentStamp::kChecksum));
    EXPECT_TRUE(stamp) << path.toStdString();
    return stamp.value_or(ContentStamp());
}
