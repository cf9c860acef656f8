#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

// Makes `path` look written at `time`. The access time is given with it: FAT's FUSE driver drops a
// modification time given alone.
inline void writtenAt(const QString& path, const QDateTime& time)
{
    const qint64 milliseconds = time.toMSecsSinceEpoch();
    struct timespec times[2] = {{}, {milliseconds / 1000, milliseconds % 1000 * 1'000'000}};
    ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &times[0]), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0) << path.toStdString();
}
