/*
 * Tests NulStringWriter and NulStringReader. The writer encodes each text as Windows-1252, ends it
 * with a NUL and turns any embedded NUL into '?'. The reader returns the strings in order and
 * refuses trailing bytes that have no NUL.
 */
#include "platform/NulStringReader.h"
#include "platform/NulStringWriter.h"

#include <gtest/gtest.h>

namespace {

TEST(NulStrings, RoundTripThroughTheCodePage)
{
    NulStringWriter writer;
    for (const char16_t* s : {u"Version2.6", u"", u"Grüße\r\nzwei"})
        writer.append(QString::fromUtf16(s));
    // 10+1, 0+1 and 11+1 bytes make 24, with ü and ß as the single bytes 0xFC and 0xDF.
    EXPECT_EQ(writer.bytes(), QByteArray("Version2.6\0\0Gr\xFC\xDF"
                                         "e\r\nzwei\0",
                                         24));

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
    writer.append(QStringView(u"vor\0nach", 8));
    writer.append(u"danach");
    // The embedded NUL became '?', so the second string still starts right after the first
    // terminator: 9 + 7 = 16 bytes.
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
    // The three bytes of "cut" lack a terminator, so the second next fails and reports them as
    // remaining until then.
    NulStringReader reader(QByteArray("ok\0cut", 6));
    QString text;
    EXPECT_TRUE(reader.next(text));
    EXPECT_EQ(reader.remainingBytes(), 3);
    EXPECT_FALSE(reader.next(text));
    EXPECT_TRUE(reader.atEnd());
}

}  // namespace
