/*
 * Tests EntryNumberList::Parse, which reads typed entry numbers and ranges into an array in the
 * order typed, and tests its helpers IsValid and Expand. Parse returns false once a number is 0 or
 * above count, but keeps the numbers it had taken before, as "1,0" giving {1} shows.
 */
#include "exchange/EntryNumberList.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* name;
    QString text;
    // The number of entries: valid numbers run from 1 to count.
    unsigned count;
    bool valid;
    WArray<long> numbers;
};

TEST(EntryNumberListTest, TypedListsGiveTheirNumbersInOrder)
{
    const ParseCase cases[] = {
        {"single numbers and a range", "1,3,5-7", 10, true, {1, 3, 5, 6, 7}},
        {"empty parts dropped", ",,8,", 10, true, {8}},
        {"a falling range gives nothing", "7-5", 10, true, {}},
        {"blanks around numbers and dash", "2 - 4 , 9", 10, true, {2, 3, 4, 9}},
        {"order and duplicates kept", "5,1,5", 10, true, {5, 1, 5}},
        {"a blank ends a number", "3 5", 10, true, {3}},
        {"a word reads as 0", "abc", 10, false, {}},
        {"empty text", "", 10, true, {}},
        {"only commas", ",,,", 10, true, {}},
        {"open ranges give nothing", "5-,-5", 10, true, {}},
        {"a third piece is ignored", "2-3-9", 10, true, {2, 3}},
        {"quotes group and vanish", "\"4\",'6'", 10, true, {4, 6}},
        {"0 anywhere refuses", "1,0", 10, false, {1}},
        {"above the count refuses", "3,11", 10, false, {3}},
        {"a range beyond the count refuses before it grows", "1-2000000000", 10, false, {}},
        {"a range from 0 refuses", "0-3", 10, false, {}},
        {"a huge number stays out of range", "99999999999999999999", 10, false, {}},
        {"a lone dash is the range 0-0", "-", 10, false, {}},
        {"the list of the export edge case", "3,1,1-2", 3, true, {3, 1, 1, 2}},
    };
    for (const ParseCase& c : cases) {
        WArray<long> numbers;
        EXPECT_EQ(EntryNumberList::Parse(c.text, c.count, numbers), c.valid) << c.name;
        EXPECT_EQ(numbers, c.numbers) << c.name;
    }
}

TEST(EntryNumberListTest, ValidationAndExpansion)
{
    // An empty list is valid even with no entries.
    EXPECT_TRUE(EntryNumberList::IsValid({}, 0));
    EXPECT_TRUE(EntryNumberList::IsValid({1, 5, 5}, 5));
    EXPECT_FALSE(EntryNumberList::IsValid({1, 6}, 5));
    EXPECT_FALSE(EntryNumberList::IsValid({0}, 5));
    EXPECT_EQ(EntryNumberList::Expand(10, 12), (WArray<long>{10, 11, 12}));
    // A falling range expands to nothing, matching Parse's "7-5".
    EXPECT_TRUE(EntryNumberList::Expand(5, 4).isEmpty());
}

}  // namespace
