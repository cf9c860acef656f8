#include "platform/RegularFile.h"

#include "support/FinishesInChild.h"
#include "support/RowName.h"
#include "support/WhatIsAtAName.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>

#include <gtest/gtest.h>

namespace {

using fixtures::RowName;
using fixtures::WhatIsAtAName;

// Only a regular file is opened, as an ordinary descriptor; anything else is
// refused at once with the reason, and the file stays closed. The open runs in a child that an alarm
// ends, so an open that waits fails the test instead of hanging it.
class RegularFileOpen : public ::testing::TestWithParam<WhatIsAtAName>
{};

TEST_P(RegularFileOpen, OpensOnlyARegularFileAndNeverWaits)
{
    const WhatIsAtAName& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("kartei.nhn");
    row.make(path, dir.path());
    fixtures::expectFinishesInChild([&] {
        QFile file;
        QString error;
        ASSERT_EQ(RegularFile::openForReading(path, file, &error), row.regular) << qPrintable(error);
        if (!row.regular) {
            EXPECT_EQ(error, row.refusalOf(path));
            EXPECT_FALSE(file.isOpen());
            return;
        }
        EXPECT_EQ(file.openMode(), QIODevice::ReadOnly);
        EXPECT_EQ(::fcntl(file.handle(), F_GETFL) & O_NONBLOCK, 0);
        EXPECT_EQ(file.size(), fixtures::kRegularFileBytes.size());
        EXPECT_EQ(file.readAll(), fixtures::kRegularFileBytes);
        EXPECT_TRUE(file.seek(0));
    });
}

INSTANTIATE_TEST_SUITE_P(RegularFile, RegularFileOpen, ::testing::ValuesIn(fixtures::whatIsAtAName()), RowName());

TEST(RegularFile, AMissingFileIsToldInTheSystemsWords)
{
    QTemporaryDir dir;
    QFile file;
    QString error;
    EXPECT_FALSE(RegularFile::openForReading(dir.filePath("fehlt.nhn"), file, &error));
    EXPECT_EQ(error, qt_error_string(ENOENT));
    EXPECT_FALSE(file.isOpen());
}

}  // namespace
