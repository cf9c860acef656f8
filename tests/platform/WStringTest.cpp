#include "platform/WString.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char16_t* text;
    const char16_t* separators;
    QStringList pieces;
};

class WStringSplit : public ::testing::TestWithParam<SplitCase>
{};

TEST_P(WStringSplit, GivesThePieces)
{
    const SplitCase& c = GetParam();
    QStringList actual;
    for (const WString& piece : WString(QString::fromUtf16(c.text)).Split(QString::fromUtf16(c.separators)))
        actual << piece;
    EXPECT_EQ(actual, c.pieces) << QString::fromUtf16(c.text).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Tokenizer, WStringSplit,
    ::testing::Values(SplitCase{u"a,b,c", u",", {"a", "b", "c"}}, SplitCase{u"", u",", {}},
                      SplitCase{u",,a,,,b,", u",", {"a", "b"}},               // runs of separators count as one
                      SplitCase{u"Haus, Garten", u",", {"Haus", " Garten"}},  // blanks stay
                      SplitCase{u"\"a,b\",c", u",", {"a,b", "c"}},            // double quotes group
                      SplitCase{u"'a,b',c", u",", {"a,b", "c"}},              // single quotes group
                      SplitCase{u"\"it's\",x", u",", {"it's", "x"}},          // the other quote is plain inside
                      SplitCase{u"\"a\\\"b\",c", u",", {"a\"b", "c"}},        // \" inside double quotes
                      SplitCase{u"\"a\\\\b\"", u",", {"a\\b"}},               // \\ inside quotes
                      SplitCase{u"\"a\\'b\"", u",", {"a\\'b"}},               // \' is plain inside double quotes
                      SplitCase{u"\"a\\xb\"", u",", {"a\\xb"}},               // other backslashes are plain
                      SplitCase{u"a\\\"b,c", u",", {"a\\\"b", "c"}},          // \" outside opens nothing
                      SplitCase{u"x\"a,b\"y,z", u",", {"xa,by", "z"}},        // quotes inside a piece
                      SplitCase{u"\"a,b", u",", {"a,b"}},                     // unclosed quote runs to the end
                      SplitCase{u"\"\",a", u",", {"a"}},                      // an empty quoted piece vanishes
                      SplitCase{
                          u"eins\r\nzwei\n\ndrei", u"\r\n", {"eins", "zwei", "drei"}},  // every separator char cuts
                      SplitCase{u"1 2  3", u" ", {"1", "2", "3"}}, SplitCase{u"Ärger;Übel", u";", {"Ärger", "Übel"}}));

TEST(WString, TrimRemovesBlanksOnly)
{
    EXPECT_EQ(WString("  a b  ").Trim(), QString("a b"));
    EXPECT_EQ(WString("\t a \r\n").Trim(), QString("\t a \r\n"));
    EXPECT_EQ(WString("   ").Trim(), QString(""));
    EXPECT_EQ(WString("").Trim(), QString(""));
}

TEST(WString, FindFoldsOnlyAToZ)
{
    const WString text(u"Über den Fluss ÄRGER");
    EXPECT_EQ(text.Find(u"fluss", 0, true), 9);
    EXPECT_EQ(text.Find(u"fluss", 0, false), -1);
    EXPECT_EQ(text.Find(u"Fluss", 0, false), 9);
    EXPECT_EQ(text.Find(u"über", 0, true), -1);   // Ü and ü differ
    EXPECT_EQ(text.Find(u"ärger", 0, true), -1);  // Ä and ä differ
    EXPECT_EQ(text.Find(u"ÄrGeR", 0, true), 15);
    EXPECT_EQ(text.Find(u"n", 7, false), 7);
    EXPECT_EQ(text.Find(u"n", 8, false), -1);
    EXPECT_EQ(text.Find(u"x", 100, true), -1);
}

TEST(WString, JoinSplitsBackIntoTheSameItems)
{
    const WArray<WString> items{WString("plain"),      WString("with, comma"),       WString("it's"),
                                WString("say \"hi\""), WString("back\\slash \"q\""), WString(" blank")};
    const WString joined = WString::Join(items, u',');
    EXPECT_EQ(joined.Split(u","), items);
    EXPECT_EQ(WString::Join({WString("a"), WString("b")}, u','), QString("a,b"));
}

}  // namespace
