#include "platform/BytesStamp.h"

#include "platform/AtomicFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A stamp is one line of ASCII and reads back as itself; other text is no stamp.
TEST(BytesStamp, ReadsBackTheLineItWrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(AtomicFile::write(dir.filePath("a"), QByteArray("Karten")));
    const std::optional<BytesStamp> stamp = BytesStamp::OfFile(dir.filePath("a"));
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->Line(), "6 " + QByteArray::number(quint64(BytesChecksum::of("Karten")), 16).rightJustified(16, '0'));
    EXPECT_EQ(BytesStamp::FromLine(stamp->Line()), stamp);
    for (const QByteArray& other : {QByteArray(), QByteArray("6"), stamp->Line() + " 1", "x" + stamp->Line().mid(1),
                                    "6 " + stamp->Line().mid(2).toUpper().replace('0', 'G'), QByteArray("6 123")}) {
        SCOPED_TRACE(other.toStdString());
        EXPECT_FALSE(BytesStamp::FromLine(other));
    }
}

// The stamp names every file of the stamped bytes, whatever its name and time; one of other bytes
// or another size it does not, nor a pipe of the name, which is not opened to wait.
TEST(BytesStamp, NamesEveryFileOfTheStampedBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a");
    ASSERT_TRUE(AtomicFile::write(path, QByteArray("Karten")));
    const std::optional<BytesStamp> stamp = BytesStamp::OfFile(path);
    ASSERT_TRUE(stamp);
    ASSERT_TRUE(QFile::copy(path, dir.filePath("b")));
    EXPECT_TRUE(stamp->Names(dir.filePath("b")));
    ASSERT_TRUE(AtomicFile::write(dir.filePath("c"), QByteArray("Karteb")));
    EXPECT_FALSE(stamp->Names(dir.filePath("c")));
    ASSERT_TRUE(AtomicFile::write(dir.filePath("d"), QByteArray("Karte")));
    EXPECT_FALSE(stamp->Names(dir.filePath("d")));
    EXPECT_FALSE(stamp->Names(dir.filePath("fehlt")));
    EXPECT_FALSE(BytesStamp::OfFile(dir.filePath("fehlt")));
    const QString pipe = dir.filePath("p");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(stamp->Names(pipe));
    EXPECT_FALSE(BytesStamp::OfFile(pipe));
}

}  // namespace
