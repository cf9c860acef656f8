#include "platform/BytesChecksum.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The checksum stored in files never changes: its values for bytes shorter and longer than a stripe.
TEST(BytesChecksum, KeepsItsValues)
{
    EXPECT_EQ(BytesChecksum::of(""), 0xEF46DB3751D8E999ULL);
    EXPECT_EQ(BytesChecksum::of("a"), 0xD24EC4F1A98C6E5BULL);
    EXPECT_EQ(BytesChecksum::of("abc"), 0x44BC2CF5AD770999ULL);
    EXPECT_EQ(BytesChecksum::of(QByteArray(100, 'x')), 0x92F0DE5A88A3C094ULL);
}

// Handed on in pieces of any size, the bytes give the checksum they give whole; other bytes of the
// same size give another.
TEST(BytesChecksum, IsTheSameInPiecesOfAnySize)
{
    QByteArray bytes;
    for (int n = 0; n < 1000; ++n)
        bytes += char(n * 7 + n / 13);
    const std::uint64_t whole = BytesChecksum::of(bytes);
    for (const qsizetype piece : {1, 3, 8, 31, 32, 33, 100, 999}) {
        SCOPED_TRACE(piece);
        BytesChecksum summed;
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            summed.add(QByteArrayView(bytes.constData() + at, std::min(piece, bytes.size() - at)));
        EXPECT_EQ(summed.value(), whole);
        EXPECT_EQ(summed.size(), bytes.size());
    }
    QByteArray other = bytes;
    other[500] = char(other[500] ^ 1);
    EXPECT_NE(BytesChecksum::of(other), whole);
}

}  // namespace
