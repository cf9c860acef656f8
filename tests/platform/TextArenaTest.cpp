/*
 * Checks TextArena, which decodes NUL-terminated bytes with the Cp1252 decoder into WStrings that
 * share one allocated block, together with the Qt string behaviour it rests on. Each test keeps
 * the arena in a std::optional so it can be reset while the strings live on. It decodes the three
 * strings of kBytes through decoded() and then checks their text, the NUL after each, shared
 * storage, and how changes behave. A change to a string must copy it out whenever the block is
 * still shared, and must never write into text the others read.
 */
#include "platform/TextArena.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

namespace {

// Three strings of a data file, one empty, with Windows characters, decoded into one arena.
const QByteArray kBytes("Gr\xFC\xDF"
                        "e \x80\0\0zweite\0",
                        16);

// Fills one WString per NUL-terminated string of kBytes; the three slots match the three NULs in
// its 16 bytes.
std::array<WString, 3> decoded(std::optional<TextArena>& arena)
{
    std::array<WString, 3> texts;
    arena->decodeNulTerminated(kBytes, texts);
    return texts;
}

TEST(TextArena, DecodesEachStringAsTheDecoderDoes)
{
    // Sized to the 16 bytes, so one block takes all three strings. Each byte becomes one UTF-16
    // unit, NULs included.
    std::optional<TextArena> arena(std::in_place, kBytes.size());
    const std::array<WString, 3> texts = decoded(arena);
    EXPECT_EQ(texts[0], QString::fromUtf16(u"Grüße €"));
    EXPECT_EQ(texts[1], Cp1252::decode({}));
    EXPECT_FALSE(texts[1].isNull());  // empty, as a decoded empty string is
    EXPECT_EQ(texts[2], QString("zweite"));
    // Each string ends in place, as every string's text must.
    EXPECT_EQ(texts[0].utf16()[texts[0].size()], u'\0');
    // Reading utf16() up to the first NUL gives exactly "zweite", so the last string's terminator
    // lies in the block as well.
    EXPECT_EQ(QString(reinterpret_cast<const QChar*>(texts[2].utf16())), QString("zweite"));
}

TEST(TextArena, StringsOutliveTheArenaAndChangeAlone)
{
    std::optional<TextArena> arena(std::in_place, 4);  // smaller than the bytes: the block takes what they need
    std::array<WString, 3> texts = decoded(arena);
    // Resetting the arena before any copy or change shows that the block lives on while a string
    // still refers to it.
    arena.reset();
    const WString copy = texts[0];
    texts[0] += u"!";
    texts[2].replace(0, 1, QStringLiteral("Z"));
    texts[2].append(QString(100, u'x'));  // room beyond it belongs to no one else
    EXPECT_EQ(texts[0], QString::fromUtf16(u"Grüße €!"));
    EXPECT_EQ(copy, QString::fromUtf16(u"Grüße €"));
    EXPECT_EQ(texts[2], QString("Zweite") + QString(100, u'x'));
    // Releasing texts[0]'s reference must leave the copy's text intact.
    texts[0] = WString();
    EXPECT_EQ(copy, QString::fromUtf16(u"Grüße €"));
}

TEST(TextArena, AStringLargerThanTheBlockGetsABlockOfItsOwn)
{
    // Eight units hold kBytes.left(8), "Grüße €" and its NUL, exactly. The 101 bytes that follow
    // (100 'a' plus NUL) cannot fit, so they need separate storage while the first string stays
    // valid.
    std::optional<TextArena> arena(std::in_place, 8);
    const QByteArray big = QByteArray(100, 'a') + '\0';
    std::array<WString, 1> first;
    arena->decodeNulTerminated(kBytes.left(8), first);
    std::array<WString, 1> second;
    arena->decodeNulTerminated(big, second);
    EXPECT_EQ(first[0], QString::fromUtf16(u"Grüße €"));
    EXPECT_EQ(second[0], QString(100, u'a'));
}

// What the arena relies on in Qt's strings (see TextArena.h); a Qt that changes one fails here.

TEST(TextArenaQtInvariants, StringsShareTheirBlockAndAreReadWhereTheyLie)
{
    std::optional<TextArena> arena(std::in_place, kBytes.size());
    std::array<WString, 3> texts = decoded(arena);
    EXPECT_EQ(texts[2].data_ptr().d_ptr(), texts[0].data_ptr().d_ptr());  // one header, one block
    EXPECT_EQ(texts[2].constData(), texts[0].constData() + 9);  // behind "Grüße €", its NUL and the empty string's
    // Not detached means the block's reference count is above one, which forces the changes below
    // to copy out.
    EXPECT_FALSE(texts[0].isDetached());
    const WString copy = texts[0];
    EXPECT_EQ(copy.constData(), texts[0].constData());
    EXPECT_EQ(static_cast<const void*>(copy.utf16()), static_cast<const void*>(texts[0].constData()));
    EXPECT_EQ(copy.constData(), texts[0].constData()) << "reading copied the text";
}

// One edit applied to "Grüße €", with its name for the test suffix.
struct StringChange {
    const char* name;
    std::function<void(WString&)> change;
    const char16_t* expected;  // what "Grüße €" becomes
};

class TextArenaChange : public ::testing::TestWithParam<StringChange>
{};

TEST_P(TextArenaChange, CopiesTheStringOutWhileItsBlockIsShared)
{
    std::optional<TextArena> arena(std::in_place, kBytes.size());
    std::array<WString, 3> texts = decoded(arena);
    const WString copy = texts[0];
    // A snapshot of 16 units from the first string's start, covering the whole block, to show
    // afterwards that no shared unit changed.
    const QString blockBefore(copy.constData(), kBytes.size());
    GetParam().change(texts[0]);
    EXPECT_EQ(texts[0], QString::fromUtf16(GetParam().expected));
    EXPECT_EQ(texts[0].utf16()[texts[0].size()], u'\0');
    EXPECT_EQ(QString(copy.constData(), kBytes.size()), blockBefore) << "the change wrote into the shared block";
    EXPECT_EQ(copy, QString::fromUtf16(u"Grüße €"));
    EXPECT_EQ(texts[2], QString("zweite"));
}

TEST_P(TextArenaChange, ChangesTheLastStringOfItsBlockInPlaceOrOut)
{
    std::optional<TextArena> arena(std::in_place, kBytes.size());
    std::array<WString, 3> texts = decoded(arena);
    arena.reset();
    // With the arena gone and texts[2] released, texts[0] alone holds the block, so the edit may
    // work in place. Either way the text and its closing NUL must come out right.
    texts[2] = WString();
    GetParam().change(texts[0]);
    EXPECT_EQ(texts[0], QString::fromUtf16(GetParam().expected));
    EXPECT_EQ(texts[0].utf16()[texts[0].size()], u'\0');
}

// Every edit runs through both tests above. AppendBeyondTheBlock adds 32 units, more than the
// 16-unit block, and Clear must leave an empty string.
const StringChange kStringChanges[] = {
    {"Append", [](WString& s) { s += u'!'; }, u"Grüße €!"},
    {"AppendBeyondTheBlock", [](WString& s) { s += QString(32, u'x'); }, u"Grüße €xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    {"Prepend", [](WString& s) { s.prepend(u'<'); }, u"<Grüße €"},
    {"Insert", [](WString& s) { s.insert(2, u'-'); }, u"Gr-üße €"},
    {"Replace", [](WString& s) { s.replace(0, 1, QStringLiteral("K")); }, u"Krüße €"},
    {"Remove", [](WString& s) { s.remove(0, 2); }, u"üße €"},
    {"ResizeShorter", [](WString& s) { s.resize(3); }, u"Grü"},
    {"Truncate", [](WString& s) { s.truncate(2); }, u"Gr"},
    {"Chop", [](WString& s) { s.chop(2); }, u"Grüße"},
    {"WriteThroughData", [](WString& s) { s.data()[0] = u'K'; }, u"Krüße €"},
    {"WriteThroughIndex", [](WString& s) { s[1] = u'R'; }, u"GRüße €"},
    {"Fill", [](WString& s) { s.fill(u'x'); }, u"xxxxxxx"},
    {"Squeeze", [](WString& s) { s.squeeze(); }, u"Grüße €"},
    {"Clear", [](WString& s) { s.clear(); }, u""},
};

// The row's name becomes the test's suffix, as in
// Changes/TextArenaChange.CopiesTheStringOutWhileItsBlockIsShared/Fill.
INSTANTIATE_TEST_SUITE_P(Changes, TextArenaChange, ::testing::ValuesIn(kStringChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
