#include "platform/ContentStamp.h"

#include "support/StampedCopy.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A stamp is one line of ASCII and reads back as itself; other text is no stamp.
TEST(ContentStamp, ReadsBackTheLineItWrites)
{
    QTemporaryDir dir;
    const std::optional<ContentStamp> stamp = writeStamped(dir.filePath("a"), "Karten");
    ASSERT_TRUE(stamp);
    EXPECT_EQ(ContentStamp::FromLine(stamp->Line()), stamp);
    for (const char* other :
         {"", "6 1700000000.000000001", "6 1700000000.1 00", "6 1700000000 00 00",
          "x 1700000000.000000001 0000000000000000000000000000000000000000000000000000000000000000",
          "6 1700000000.000000001 000000000000000000000000000000000000000000000000000000000000000G"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(ContentStamp::FromLine(QByteArray(other)));
    }
}

// The stamp names the bytes written: the file as written does, also with another time, one whose
// size differs does not, and neither does one of other bytes; a pipe of the name is not opened to
// wait.
TEST(ContentStamp, NamesOnlyTheBytesWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a");
    const std::optional<ContentStamp> stamp = writeStamped(path, "Karten");
    ASSERT_TRUE(stamp);
    EXPECT_TRUE(stamp->Names(path));
    QFile touched(path);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(touched.fileTime(QFileDevice::FileModificationTime).addSecs(3600),
                                    QFileDevice::FileModificationTime));
    touched.close();
    EXPECT_TRUE(stamp->Names(path));

    const std::optional<ContentStamp> otherBytes =
        ContentStamp::FromLine(stamp->Line().chopped(1) + (stamp->Line().endsWith('0') ? '1' : '0'));
    ASSERT_TRUE(otherBytes);
    EXPECT_FALSE(otherBytes->Names(path));
    ASSERT_TRUE(AtomicFile::write(path, QByteArray("Karte")));
    EXPECT_FALSE(stamp->Names(path));
    EXPECT_FALSE(stamp->Names(dir.filePath("fehlt")));

    const QString pipe = dir.filePath("p");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(stamp->Names(pipe));
}

}  // namespace
