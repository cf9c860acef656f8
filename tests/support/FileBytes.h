#pragma once

#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

// Whole files for tests that compare them byte for byte.
inline void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(AtomicFile::write(path, bytes)) << path.toStdString();
}

inline QByteArray readFileBytes(const QString& path)
{
    QByteArray bytes;
    EXPECT_TRUE(AtomicFile::read(path, bytes)) << path.toStdString();
    return bytes;
}
