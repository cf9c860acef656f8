#pragma once

#include "platform/AtomicFile.h"
#include "platform/ChecksumDevice.h"
#include "platform/ContentStamp.h"

#include <QByteArray>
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
