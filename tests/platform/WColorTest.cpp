/*
 * Checks ProfileNumbers, which reads and writes integers separated by white space, and WColor, a
 * colour read from such text that keeps the text it came from.
 */
#include "platform/WColor.h"
#include "platform/ProfileNumbers.h"

#include <gtest/gtest.h>

namespace {

TEST(ProfileNumbers, ReadLeadingNumbersOfWhiteSpaceParts)
{
    const struct {
        const char* text;
        QList<int> numbers;
    } cases[] = {
        {"10 20 300 200", {10, 20, 300, 200}},
        {"10 20", {10, 20, 0, 0}},
        {"  -5   7x \"8 9\" 4", {-5, 7, 8, 4}},  // quotes group, the leading number counts
        {"abc 12abc +3 99999999999", {0, 12, 3, 2147483647}},
        {"", {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfileNumbers::parse(c.text, 4), c.numbers) << c.text;
    EXPECT_EQ(ProfileNumbers::leadingInt(u"-99999999999"), -2147483647 - 1);
    // In front of a profile number only blanks and tabs are skipped.
    EXPECT_EQ(ProfileNumbers::leadingInt(u" \t7"), 7);
    EXPECT_EQ(ProfileNumbers::leadingInt(u"\n7"), 0);
    EXPECT_EQ(ProfileNumbers::format({10, -20, 0}), QString("10 -20 0"));
}

TEST(WColor, ReadsRedGreenBlueAndKeepsTheText)
{
    // fromText keeps its text exactly, double and trailing blanks included, while a colour built
    // from numbers writes single blanks. Parts clamp to 0-255, and a missing blue becomes 0.
    const WColor color = WColor::fromText("230  0 0 ");
    EXPECT_EQ(color, WColor(230, 0, 0));
    EXPECT_EQ(color.text(), QString("230  0 0 "));
    EXPECT_EQ(color.toQColor(), QColor(230, 0, 0));
    EXPECT_EQ(WColor(250, 250, 250).text(), QString("250 250 250"));
    EXPECT_EQ(WColor::fromText("300 -1").toQColor(), QColor(255, 0, 0));
    EXPECT_TRUE(WColor().isEmpty());
    EXPECT_EQ(WColor().text(), QString());
}

}  // namespace
