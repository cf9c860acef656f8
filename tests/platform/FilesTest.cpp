/*
 * Tests NulStringWriter and NulStringReader, which store texts as Windows-1252 strings each ended
 * by a NUL. Also tests AtomicFile, whose writes either replace the target's whole content or leave
 * it as it was, with no temporary file left behind.
 */
#include "platform/AtomicFile.h"
#include "platform/NulStringReader.h"
#include "platform/NulStringWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(NulStrings, RoundTripThroughTheCodePage)
{
    NulStringWriter writer;
    for (const char16_t* s : {u"Version2.6", u"", u"Grüße\r\nzwei"})
        writer.append(QString::fromUtf16(s));
    // Each string is encoded and followed by one NUL: 10+1, 0+1 and 11+1 bytes make 24. ü and ß
    // become the single bytes 0xFC and 0xDF, and CR LF is kept.
    EXPECT_EQ(writer.bytes(), QByteArray("Version2.6\0\0Gr\xFC\xDF" "e\r\nzwei\0", 24));

    // The reader walks the same bytes in order, and next returns false once no complete string is
    // left.
    NulStringReader reader(writer.bytes());
    QString text;
    ASSERT_TRUE(reader.next(text));
    EXPECT_EQ(text, QString("Version2.6"));
    ASSERT_TRUE(reader.next(text));
    EXPECT_EQ(text, QString());
    ASSERT_TRUE(reader.next(text));
    EXPECT_EQ(text, QString::fromUtf16(u"Grüße\r\nzwei"));
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.next(text));
}

TEST(NulStrings, ANulCharacterInsideATextIsWrittenSoEveryStringStaysInPlace)
{
    NulStringWriter writer;
    // The embedded NUL becomes '?', so 8 bytes plus a NUL and 6 plus a NUL make 16, and the second
    // string starts where the reader expects it.
    writer.append(QStringView(u"vor\0nach", 8));
    writer.append(u"danach");
    EXPECT_EQ(writer.bytes(), QByteArray("vor?nach\0danach\0", 16));

    NulStringReader reader(writer.bytes());
    QString text;
    ASSERT_TRUE(reader.next(text));
    EXPECT_EQ(text, QString("vor?nach"));
    ASSERT_TRUE(reader.next(text));
    EXPECT_EQ(text, QString("danach"));
    EXPECT_TRUE(reader.atEnd());
}

TEST(NulStrings, AStringWithoutItsNulIsTruncation)
{
    // After "ok" and its NUL, 3 bytes remain with no terminator. next refuses them, and atEnd then
    // reports true.
    NulStringReader reader(QByteArray("ok\0cut", 6));
    QString text;
    EXPECT_TRUE(reader.next(text));
    EXPECT_EQ(reader.remainingBytes(), 3);
    EXPECT_FALSE(reader.next(text));
    EXPECT_TRUE(reader.atEnd());
}

TEST(AtomicFile, WritesReadsAndReportsFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    // The second write replaces the first, NUL byte included, and the directory afterwards holds
    // only the target file.
    ASSERT_TRUE(AtomicFile::write(path, QByteArray("one")));
    ASSERT_TRUE(AtomicFile::write(path, QByteArray("two\0", 4)));
    QByteArray bytes;
    ASSERT_TRUE(AtomicFile::read(path, bytes));
    EXPECT_EQ(bytes, QByteArray("two\0", 4));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.bin"});  // no temporary left

    QString error;
    // A missing parent folder makes the write fail and fills the error text. Reading a missing
    // file returns false.
    EXPECT_FALSE(AtomicFile::write(dir.filePath("missing/x.bin"), QByteArray("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(AtomicFile::read(dir.filePath("nope"), bytes));
}

TEST(AtomicFile, PieceByPieceWritingChangesTheFileOnlyWhenItSucceeds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    // In the callback form the function writes to a device. A true result commits the bytes, while
    // false discards the partial "halb" and leaves "eins" in place.
    ASSERT_TRUE(AtomicFile::write(path, [](QIODevice& device) {
        return device.write("ein") == 3 && device.write("s") == 1;
    }));
    ASSERT_FALSE(AtomicFile::write(path, [](QIODevice& device) {
        device.write("halb");
        return false;
    }));
    QByteArray bytes;
    ASSERT_TRUE(AtomicFile::read(path, bytes));
    EXPECT_EQ(bytes, QByteArray("eins"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.bin"});
}

}  // namespace
