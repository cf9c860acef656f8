/*
 * Tests SavedResults, which stores result tabs as a flat run of NUL-terminated strings: first the
 * tab count, then five strings per tab (the number list, term1, code1, term2 and code2). Parse
 * reads this back, limited to a card index of a given size and tolerant of short or damaged input.
 * PathFor names the file beside the data file.
 */
#include "search/SavedResults.h"

#include <gtest/gtest.h>

namespace {

// Appends each string followed by a NUL byte, which is the layout the file uses.
QByteArray nulStrings(std::initializer_list<const char*> strings)
{
    QByteArray bytes;
    for (const char* s : strings) {
        bytes += s;
        bytes += '\0';
    }
    return bytes;
}

Ssearchtabs tab(WArray<long> numbers, const QString& term1, qint32 code1, const QString& term2, qint32 code2)
{
    Ssearchtabs record;
    record.numbers = std::move(numbers);
    record.term1 = term1;
    record.code1 = code1;
    record.term2 = term2;
    record.code2 = code2;
    return record;
}

TEST(SavedResultsTest, WritesTheCountThenFiveStringsPerTab)
{
    EXPECT_EQ(SavedResults::Bytes({tab({3, 17, 20}, "Haus", 1, "", -1)}),
              nulStrings({"1", "3,17,20", "Haus", "1", "", "-1"}));
    EXPECT_EQ(SavedResults::Bytes({}), nulStrings({"0"}));
    // The literal is split after the hex escape because a following 'e' would otherwise be read as
    // another hex digit; the expected bytes hold the non-ASCII character of "Straße" as a single
    // byte.
    EXPECT_EQ(SavedResults::Bytes({tab({}, "Lesezeichen", 0, "Straße", 3), tab({2}, "a", 6, "b", 4)}),
              nulStrings({"2", "", "Lesezeichen", "0",
                          "Stra\xdf"
                          "e",
                          "3", "2", "a", "6", "b", "4"}));
}

TEST(SavedResultsTest, ReadsBackWhatItWrote)
{
    const WArray<Ssearchtabs> tabs = {tab({20, 3}, "Haus,Garten", 6, "Goethe", 3), tab({}, "Verweisliste", 0, "k", -1)};
    const WArray<Ssearchtabs> read = SavedResults::Parse(SavedResults::Bytes(tabs), 20);
    ASSERT_EQ(read.size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        EXPECT_EQ(read[i].numbers, tabs[i].numbers);
        EXPECT_EQ(read[i].term1, tabs[i].term1);
        EXPECT_EQ(read[i].code1, tabs[i].code1);
        EXPECT_EQ(read[i].term2, tabs[i].term2);
        EXPECT_EQ(read[i].code2, tabs[i].code2);
        // andLinked is not among the saved strings, and every tab read back is expected to have it
        // true.
        EXPECT_TRUE(read[i].andLinked);
    }
}

TEST(SavedResultsTest, HostileOrDamagedFilesGiveOnlyWhatTheyHold)
{
    // A count far beyond the strings present sizes nothing.
    EXPECT_EQ(SavedResults::Parse(nulStrings({"2000000000", "1", "a", "1", "", "-1"}), 5).size(), 1);
    // A count that is not a number yields no tabs, and a count of zero ignores whatever follows
    // it.
    EXPECT_TRUE(SavedResults::Parse(nulStrings({"x"}), 5).isEmpty());
    EXPECT_TRUE(SavedResults::Parse(nulStrings({"0", "1", "a"}), 5).isEmpty());
    EXPECT_TRUE(SavedResults::Parse(QByteArray(), 5).isEmpty());
    // Numbers outside the card index are dropped; a cut-off tab keeps what was read.
    const WArray<Ssearchtabs> cut = SavedResults::Parse(nulStrings({"1", "0,2,6,-1,3", "Haus"}), 5);
    ASSERT_EQ(cut.size(), 1);
    EXPECT_EQ(cut[0].numbers, (WArray<long>{2, 3}));
    EXPECT_EQ(cut[0].term1, "Haus");
    // Codes missing from a cut-off tab read back as -1.
    EXPECT_EQ(cut[0].code1, -1);
    EXPECT_EQ(cut[0].code2, -1);
}

TEST(SavedResultsTest, LiesBesideTheDataFileOnlyWhenThereIsOne)
{
    // The data file's extension is replaced by .nhs, or .nhs is added when there is none.
    EXPECT_EQ(SavedResults::PathFor("/daten/Notizen.nhn"), "/daten/Notizen.nhs");
    EXPECT_EQ(SavedResults::PathFor("/daten/Notizen"), "/daten/Notizen.nhs");
    EXPECT_TRUE(SavedResults::PathFor("").isEmpty());
}

}  // namespace
