#include "platform/TextArena.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

// Three strings of a data file, one empty, with Windows characters, decoded into one arena.
const QByteArray kBytes("Gr\xFC\xDF"
                        "e \x80\0\0zweite\0",
                        16);

std::array<WString, 3> decoded(std::optional<TextArena>& arena)
{
    std::array<WString, 3> texts;
    arena->decodeNulTerminated(kBytes, texts);
    return texts;
}

TEST(TextArena, DecodesEachStringAsTheDecoderDoes)
{
    std::optional<TextArena> arena(std::in_place, kBytes.size());
    const std::array<WString, 3> texts = decoded(arena);
    EXPECT_EQ(texts[0], QString::fromUtf16(u"Grüße €"));
    EXPECT_EQ(texts[1], Cp1252::decode({}));
    EXPECT_FALSE(texts[1].isNull());  // empty, as a decoded empty string is
    EXPECT_EQ(texts[2], QString("zweite"));
    // Each string ends in place, as every string's text must.
    EXPECT_EQ(texts[0].utf16()[texts[0].size()], u'\0');
    EXPECT_EQ(QString(reinterpret_cast<const QChar*>(texts[2].utf16())), QString("zweite"));
}

TEST(TextArena, StringsOutliveTheArenaAndChangeAlone)
{
    std::optional<TextArena> arena(std::in_place, 4);  // smaller than the bytes: the block takes what they need
    std::array<WString, 3> texts = decoded(arena);
    arena.reset();
    const WString copy = texts[0];
    texts[0] += u"!";
    texts[2].replace(0, 1, QStringLiteral("Z"));
    texts[2].append(QString(100, u'x'));  // room beyond it belongs to no one else
    EXPECT_EQ(texts[0], QString::fromUtf16(u"Grüße €!"));
    EXPECT_EQ(copy, QString::fromUtf16(u"Grüße €"));
    EXPECT_EQ(texts[2], QString("Zweite") + QString(100, u'x'));
    texts[0] = WString();
    EXPECT_EQ(copy, QString::fromUtf16(u"Grüße €"));
}

TEST(TextArena, AStringLargerThanTheBlockGetsABlockOfItsOwn)
{
    std::optional<TextArena> arena(std::in_place, 8);
    const QByteArray big = QByteArray(100, 'a') + '\0';
    std::array<WString, 1> first;
    arena->decodeNulTerminated(kBytes.left(8), first);
    std::array<WString, 1> second;
    arena->decodeNulTerminated(big, second);
    EXPECT_EQ(first[0], QString::fromUtf16(u"Grüße €"));
    EXPECT_EQ(second[0], QString(100, u'a'));
}

}  // namespace
