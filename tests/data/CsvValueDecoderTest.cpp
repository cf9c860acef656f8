/*
 * Checks CsvValueDecoder::decode, which turns one value's raw bytes in a named encoding into the
 * string the card index stores. Every lone CR or LF becomes CR LF, and characters that
 * Windows-1252 cannot hold become '?'.
 */
#include "data/CsvValueDecoder.h"

#include "data/DataFixtures.h"

#include <gtest/gtest.h>

namespace {

using Encoding = CsvValueDecoder::Encoding;

TEST(CsvValueDecoder, GivesTheStringTheCardIndexKeeps)
{
    const QByteArray line(40, 'x');  // longer than the blocks taken at once
    struct Case {
        const char* name;
        QByteArray bytes;
        Encoding encoding;
        QString expected;
    };
    const Case cases[] = {
        {"lone line ends grow the string", line + "\n" + line + "\r" + line + "\r\n" + line + "\n",
         Encoding::Windows1252, line + "\r\n" + line + "\r\n" + line + "\r\n" + line + "\r\n"},
        {"Windows range and NUL", QByteArray("\x80\x93\x81\0\xE4", 5) + line, Encoding::Windows1252,
         QString::fromUtf16(u"€“\u0081?ä") + line},
        {"separators of UTF-8 lines", line + "\xE2\x80\xA8" + line + "\xE2\x80\xA9", Encoding::Utf8,
         line + "\r\n" + line + "\r\n"},
        {"characters the code page lacks", line + "\xCE\xB1\xF0\x9F\x98\x80\xE2\x82\xAC", Encoding::Utf8,
         line + QString::fromUtf16(u"??€")},
        // A file that changed after its check may end a value inside a sequence.
        {"a sequence cut off", line + "\xE2\x82", Encoding::Utf8, line + "??"},
        {"empty", "", Encoding::Utf8, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QString(CsvValueDecoder::decode(c.bytes, c.encoding)), c.expected) << c.name;
}

}  // namespace
