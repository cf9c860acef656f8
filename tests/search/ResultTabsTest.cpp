/*
 * Tests ResultTabs, the list of search-result records whose entry numbers must follow insertions,
 * deletions and moves in the card index. Table-driven cases check single renumberings, and a batch
 * of deletions is compared with the same deletions replayed one at a time, both on fixed and on
 * random data. Further tests cover tab captions, records built from search parameters, removing
 * tabs and choosing the next selection, and reading comma lists of entry numbers.
 */
#include "search/ResultTabs.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Builds one record per given list and leaves the other record fields at their defaults.
ResultTabs tabsHolding(std::initializer_list<WArray<long>> lists)
{
    ResultTabs tabs;
    for (const WArray<long>& numbers : lists) {
        Ssearchtabs record;
        record.numbers = numbers;
        tabs.records.append(record);
    }
    return tabs;
}

// For Insert and Delete, `a` is the entry number and `b` is unused; for Move, `a` is the old
// position and `b` the new one.
struct RenumberCase {
    const char* name;
    WArray<long> before;
    enum {
        Insert,
        Delete,
        Move
    } kind;
    long a;
    long b;
    WArray<long> after;
};

class RenumberCases : public ::testing::TestWithParam<RenumberCase>
{};

TEST_P(RenumberCases, KeepsTheNumbersInStep)
{
    const RenumberCase& c = GetParam();
    // Two equal records check that every record is renumbered, not only the first.
    ResultTabs tabs = tabsHolding({c.before, c.before});
    if (c.kind == RenumberCase::Move)
        tabs.RenumberAfterMove(c.a, c.b);
    else
        tabs.RenumberResults(c.a, c.kind == RenumberCase::Insert);
    // As vectors: Qt's comparison of an emptied list with an empty one reads a null pointer.
    const std::vector<long> after(c.after.begin(), c.after.end());
    for (const Ssearchtabs& record : tabs.records)
        EXPECT_EQ(std::vector<long>(record.numbers.begin(), record.numbers.end()), after) << c.name;
}

// DeleteInside: 5 goes, 7 and 9 drop to 6 and 8, and 3 stays. InsertInside: numbers from 5 up rise
// by one. MoveForward 2→5: 2 becomes 5, 3..5 shift down to 2..4, and 6 is untouched.
const RenumberCase kRenumberCases[] = {
    {"DeleteInside", {3, 5, 7, 9}, RenumberCase::Delete, 5, 0, {3, 6, 8}},
    {"DeleteOnly", {5}, RenumberCase::Delete, 5, 0, {}},
    {"DeleteEveryOccurrence", {5, 2, 5}, RenumberCase::Delete, 5, 0, {2}},
    {"DeleteAboveAll", {1, 2}, RenumberCase::Delete, 9, 0, {1, 2}},
    {"InsertInside", {3, 5, 7}, RenumberCase::Insert, 5, 0, {3, 6, 8}},
    {"InsertAtOne", {1, 2}, RenumberCase::Insert, 1, 0, {2, 3}},
    {"MoveForward", {2, 3, 5, 6}, RenumberCase::Move, 2, 5, {5, 2, 4, 6}},
    {"MoveBackward", {2, 3, 5, 6}, RenumberCase::Move, 5, 2, {3, 4, 2, 6}},
    {"MoveInPlace", {2, 3}, RenumberCase::Move, 3, 3, {2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Table, RenumberCases, ::testing::ValuesIn(kRenumberCases),
                         [](const ::testing::TestParamInfo<RenumberCase>& info) {
                             return std::string(info.param.name);
                         });

// Deletions replayed all at once give what one renumbering per deletion gives.
std::vector<std::vector<long>> numbersOf(const ResultTabs& tabs)
{
    std::vector<std::vector<long>> lists;
    for (const Ssearchtabs& record : tabs.records)
        lists.emplace_back(record.numbers.begin(), record.numbers.end());
    return lists;
}

// The reference replay reads each deletion as a position in the card index as it stands after the
// earlier ones. Positions below 1 or above the remaining count are skipped, and the count shrinks
// only for deletions that are applied.
void expectSameAsOneByOne(const ResultTabs& tabs, const WArray<unsigned>& deletions, unsigned count)
{
    ResultTabs oneByOne = tabs;
    unsigned left = count;
    for (unsigned number : deletions) {
        if (number < 1 || number > left)
            continue;
        oneByOne.RenumberResults(long(number), false);
        --left;
    }
    ResultTabs batch = tabs;
    batch.RenumberAfterDeletions(deletions, count);
    EXPECT_EQ(numbersOf(batch), numbersOf(oneByOne));
}

TEST(ResultTabsTest, DeletionsOneAfterAnotherRenumberLikeSingleDeletions)
{
    const ResultTabs tabs = tabsHolding({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {10, 3, 3, 7, 12}, {}});
    struct Case {
        const char* name;
        WArray<unsigned> deletions;
        WArray<long> firstAfter;
    };
    // In {2, 2, 5} on 1..10, the second 2 removes what was entry 3 and the 5 removes what was
    // entry 7, leaving 1..7. In {0, 11, 10}, only the 10 is applied.
    const Case cases[] = {
        {"RepeatedNumberIsTheNextEntry", {2, 2, 5}, {1, 2, 3, 4, 5, 6, 7}},
        {"HighestFirst", {9, 5, 1}, {1, 2, 3, 4, 5, 6, 7}},
        {"OutsideTheCountSkipped", {0, 11, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameAsOneByOne(tabs, c.deletions, 10);
        ResultTabs batch = tabs;
        batch.RenumberAfterDeletions(c.deletions, 10);
        EXPECT_EQ(batch.records.at(0).numbers, c.firstAfter);
    }
    // In {10, 3, 3, 7, 12}, both 3s and the 7 are removed, and 10 moves down three places to 7.
    ResultTabs batch = tabs;
    batch.RenumberAfterDeletions({2, 2, 5}, 10);  // entries 2, 3 and 7 go
    EXPECT_EQ(batch.records.at(1).numbers, (WArray<long>{7, 9}));  // 12 lay beyond the card index
}

TEST(ResultTabsTest, ManyMixedDeletionsRenumberLikeSingleDeletions)
{
    // The fixed seed makes the run repeatable; the numbers reach five beyond the count so that
    // out-of-range entries are mixed in.
    std::mt19937 random(7);
    constexpr unsigned kCount = 300;
    ResultTabs tabs;
    for (int r = 0; r < 4; ++r) {
        Ssearchtabs record;
        for (int i = 0; i < 120; ++i)
            record.numbers.append(long(random() % (kCount + 5)));
        tabs.records.append(record);
    }
    WArray<unsigned> deletions;
    // There are 150 deletions, each picking a position within the count as it shrinks from 300.
    for (unsigned left = kCount; left > 150; --left)
        deletions.append(unsigned(random() % left) + 1);
    expectSameAsOneByOne(tabs, deletions, kCount);
}

// A caption, including its number prefix, is kept whole up to 13 characters; a longer one is cut
// to 13 and gets "...". For example, "12: Verweisli" is 13 characters, and "1: Lesezeichen" is 14
// and so gets cut. Passing false turns the cut off.
TEST(ResultTabsTest, CaptionsCutAfterThirteenCharacters)
{
    EXPECT_EQ(ResultTabs::Caption(1, "Haus"), "1: Haus");
    EXPECT_EQ(ResultTabs::Caption(1, "Gartenhaus"), "1: Gartenhaus");
    EXPECT_EQ(ResultTabs::Caption(1, "Gartenhäuser"), "1: Gartenhäus...");
    EXPECT_EQ(ResultTabs::Caption(1, "Lesezeichen"), "1: Lesezeiche...");
    EXPECT_EQ(ResultTabs::Caption(1, "Lesezeichen", false), "1: Lesezeichen");
    EXPECT_EQ(ResultTabs::Caption(12, "Verweisliste"), "12: Verweisli...");
}

// code2 stays -1 until extendedSearch is set, and andLinked follows andLinked1. ListRecord puts
// the list name first and the first search term second.
TEST(ResultTabsTest, RecordsTakeTheSearchOrTheListCaption)
{
    SearchParameters search;
    search.searchTerm1 = "Haus";
    search.searchField1 = 1;
    search.andLinked1 = false;
    search.searchTerm2 = "Goethe";
    search.searchField2 = 3;
    const Ssearchtabs simpleRecord = ResultTabs::SearchRecord(search);
    EXPECT_EQ(simpleRecord.term1, "Haus");
    EXPECT_EQ(simpleRecord.term2, "Goethe");
    EXPECT_EQ(simpleRecord.code1, 1);
    EXPECT_EQ(simpleRecord.code2, -1);
    EXPECT_FALSE(simpleRecord.andLinked);
    search.extendedSearch = true;
    EXPECT_EQ(ResultTabs::SearchRecord(search).code2, 3);
    const Ssearchtabs list = ResultTabs::ListRecord("Verweisliste", search);
    EXPECT_EQ(list.term1, "Verweisliste");
    EXPECT_EQ(list.term2, "Haus");
}

TEST(ResultTabsTest, ClosingSelectsTheFollowingTabOrTheNewLast)
{
    struct Close {
        int tabs;
        qsizetype closed;
        qsizetype selected;
        qsizetype after;
    };
    // Cases: closing the selected middle tab selects the one that follows it, now at index 1.
    // Closing the selected last tab selects the new last one. Closing an earlier tab moves the
    // selection from 2 to 1. Closing a later tab leaves it at 0. With no tab left, the result is
    // -1.
    for (const Close& c :
         {Close{3, 1, 1, 1}, Close{3, 2, 2, 1}, Close{3, 0, 2, 1}, Close{3, 2, 0, 0}, Close{1, 0, 0, -1}}) {
        ResultTabs tabs = tabsHolding({});
        tabs.records.resize(c.tabs);
        tabs.Remove(c.closed);
        EXPECT_EQ(tabs.SelectionAfterClosing(c.closed, c.selected), c.after) << c.tabs << c.closed << c.selected;
    }
}

TEST(ResultTabsTest, RemoveMovesTheLaterRecordsForward)
{
    ResultTabs tabs = tabsHolding({{1}, {2}, {3}});
    tabs.Remove(1);
    // An index past the end is expected to change nothing.
    tabs.Remove(7);
    ASSERT_EQ(tabs.records.size(), 2);
    EXPECT_EQ(tabs.records[1].numbers, WArray<long>{3});
}

TEST(ResultTabsTest, NumberListsKeepOnlyEntriesOfTheCardIndex)
{
    EXPECT_EQ(ResultTabs::NumbersIn("3,17,20", 20), (WArray<long>{3, 17, 20}));
    // " 4x" still yields 4, so a part is read up to its first non-digit. The parts 0, -2, 21, the
    // empty part and the number too large for long are all dropped.
    EXPECT_EQ(ResultTabs::NumbersIn(" 4x,0,-2,21,,99999999999999999999,5", 20), (WArray<long>{4, 5}));
    EXPECT_TRUE(ResultTabs::NumbersIn("", 20).isEmpty());
}

}  // namespace
