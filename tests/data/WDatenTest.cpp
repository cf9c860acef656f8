/*
 * Exercises the card index in WDaten through its public calls: clearing, copying entries in and
 * out, and the history of visited entry numbers. It also covers deleting, inserting the buffered
 * entry and moving with the current entry kept in range, references, and the change count a save
 * relies on. Current entry numbers and MoveEntry count from 1, while GetEntry, SetEntry,
 * DeleteEntry and AddReference take indexes from 0. After two appends GetCurrentEntry is 2 and
 * GetEntry(1) is the second entry.
 */
#include "DataFixtures.h"

#include "data/WDaten.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace datafixtures;

namespace {

// Texts of all entries, to compare orders at a glance.
QStringList texts(const WDaten& daten)
{
    QStringList result;
    for (const SDaten& e : daten.GetEntries())
        result << e[SDaten::Text];
    return result;
}

// Appends numbered(1) to numbered(count), whose texts read "T1", "T2" and so on, as the expected
// lists assume.
void fill(WDaten& daten, int count)
{
    for (int n = 1; n <= count; ++n)
        daten.AppendEntry(numbered(n));
}

TEST(WDaten, ClearedCardIndexIsEmptyWithHistoryAtEntryOne)
{
    WDaten daten;
    fill(daten, 3);
    daten.SetDescription(u"Beschreibung");
    daten.SetCurrentEntry(2);
    daten.ClearData();
    EXPECT_EQ(daten.GetEntryCount(), 0u);
    EXPECT_EQ(daten.GetCurrentEntry(), 0u);
    EXPECT_FALSE(daten.CanMoveInHistory(WDaten::HistoryBack));
    EXPECT_FALSE(daten.CanMoveInHistory(WDaten::HistoryForward));
    // A mode that is neither back nor forward is refused as well.
    EXPECT_FALSE(daten.CanMoveInHistory(3));
    // Reading past the end gives an empty entry rather than failing.
    EXPECT_EQ(daten.GetEntry(0), SDaten());
    EXPECT_TRUE(daten.GetDescription().isEmpty());
    EXPECT_EQ(daten.GetVersion(), QString("2.6"));
}

TEST(WDaten, EntriesAreCopiedInAndOutAndCheckedAgainstTheCount)
{
    WDaten daten;
    SDaten record = numbered(1);
    daten.AppendEntry(record);
    daten.AppendEntry(numbered(2));
    EXPECT_EQ(daten.GetCurrentEntry(), 2u);
    // Changing the caller's record after the append leaves the stored copy alone.
    record[SDaten::Text] = u"changed outside";
    EXPECT_EQ(daten.GetEntry(0), numbered(1));

    daten.SetEntry(numbered(7), 1);
    EXPECT_EQ(daten.GetEntry(1), numbered(7));
    // -1, the count itself and a far index are each ignored by the setters and read back as an
    // empty entry.
    for (long bad : {-1L, 2L, 1000L}) {
        daten.SetEntry(numbered(9), bad);
        daten.AddReference(bad, 1);
        daten.DeleteEntry(bad);
        EXPECT_EQ(daten.GetEntry(bad), SDaten());
    }
    EXPECT_EQ(texts(daten), QStringList({"T1", "T7"}));
}

TEST(WDaten, HistoryGoesBackAndForwardAndAPushCutsTheWayForward)
{
    WDaten daten;
    daten.SetCurrentEntry(5);
    daten.SetCurrentEntry(9);
    ASSERT_TRUE(daten.CanMoveInHistory(WDaten::HistoryBack));
    EXPECT_EQ(daten.HistoryBackEntry(), 5);
    // A new card index starts its history at entry number 1, so the second step back ends there.
    EXPECT_EQ(daten.HistoryBackEntry(), 1);
    EXPECT_FALSE(daten.CanMoveInHistory(WDaten::HistoryBack));
    EXPECT_EQ(daten.HistoryForwardEntry(), 5);
    EXPECT_EQ(daten.HistoryForwardEntry(), 9);
    EXPECT_FALSE(daten.CanMoveInHistory(WDaten::HistoryForward));

    EXPECT_EQ(daten.HistoryBackEntry(), 5);
    daten.SetCurrentEntry(5, true);  // moving through the history records nothing
    EXPECT_TRUE(daten.CanMoveInHistory(WDaten::HistoryForward));
    // A normal move pushes 3 after 5 and drops the way forward to 9.
    daten.SetCurrentEntry(3);
    EXPECT_FALSE(daten.CanMoveInHistory(WDaten::HistoryForward));
    EXPECT_EQ(daten.GetCurrentEntry(), 3u);
}

TEST(WDaten, HistoryKeepsTheLastThirtyNumbers)
{
    WDaten daten;
    for (unsigned n = 1; n <= 31; ++n)
        daten.SetCurrentEntry(n);
    EXPECT_FALSE(daten.CanMoveInHistory(WDaten::HistoryForward));
    long last = 0;
    int steps = 0;
    while (daten.CanMoveInHistory(WDaten::HistoryBack)) {
        last = daten.HistoryBackEntry();
        ++steps;
    }
    // Thirty numbers, 2 to 31, are left, so 29 steps back from 31 end at 2.
    EXPECT_EQ(steps, 29);
    EXPECT_EQ(last, 2);
}

TEST(WDaten, DeletingKeepsTheCurrentEntryInsideTheCardIndex)
{
    struct Case {
        int count;
        unsigned current;
        long deleted;
        QStringList remaining;
        unsigned currentAfter;
    };
    const Case cases[] = {
        {5, 4, 2, {"T1", "T2", "T4", "T5"}, 4},  // entry 4 is now the former fifth
        {5, 2, 4, {"T1", "T2", "T3", "T4"}, 4},  // deleting the last: the new last is current
        {5, 5, 1, {"T1", "T3", "T4", "T5"}, 4},  // the number would point past the end
        {5, 1, 0, {"T2", "T3", "T4", "T5"}, 1},
    };
    for (const Case& c : cases) {
        WDaten daten;
        fill(daten, c.count);
        daten.SetCurrentEntry(c.current);
        daten.DeleteEntry(c.deleted);
        EXPECT_EQ(texts(daten), c.remaining) << c.deleted;
        EXPECT_EQ(daten.GetCurrentEntry(), c.currentAfter) << c.deleted;
    }

    // Deleting the only entry empties the card index as ClearData does, description and history
    // included.
    WDaten single;
    fill(single, 1);
    single.SetDescription(u"weg");
    single.SetCurrentEntry(1);
    single.DeleteEntry(0);
    EXPECT_EQ(single.GetEntryCount(), 0u);
    EXPECT_EQ(single.GetCurrentEntry(), 0u);
    EXPECT_TRUE(single.GetDescription().isEmpty());
    EXPECT_FALSE(single.CanMoveInHistory(WDaten::HistoryBack));
}

TEST(WDaten, InsertPutsTheBufferBehindTheCurrentEntryWithProgress)
{
    ManualClock clock;
    RecordingSink sink(&clock);
    WDaten daten;
    fill(daten, 5);
    daten.SetClock(clock);
    daten.SetProgressSink(&sink);
    daten.SetCurrentEntry(2, true);
    daten.SetInsertBuffer(numbered(99));
    // Inserting behind entry number 2 puts the buffer at index 2 and makes it entry 3.
    daten.InsertBufferedEntry();
    EXPECT_EQ(texts(daten), QStringList({"T1", "T2", "T99", "T3", "T4", "T5"}));
    EXPECT_EQ(daten.GetCurrentEntry(), 3u);
    // The progress runs to 65000, and the shift is reported in 4 steps, of which the sink records
    // three texts.
    EXPECT_EQ(sink.maximum, 65000);
    ASSERT_EQ(sink.texts.size(), 3);
    EXPECT_EQ(sink.texts[0], QString("Verschiebe Eintrag 1 von 4... Restdauer noch ca. 0:00"));
    // After step 3: 2 s elapsed for 2/4 done -> 4 s in all, 2 s left.
    EXPECT_EQ(sink.texts[2], QString("Verschiebe Eintrag 3 von 4... Restdauer noch ca. 0:02"));
}

TEST(WDaten, InsertBehindTheLastOrIntoAnEmptyCardIndexAppends)
{
    RecordingSink sink;
    WDaten daten;
    fill(daten, 3);
    daten.SetProgressSink(&sink);
    daten.SetInsertBuffer(numbered(99));
    daten.SetCurrentEntry(3, true);
    daten.InsertBufferedEntry();
    EXPECT_EQ(texts(daten), QStringList({"T1", "T2", "T3", "T99"}));
    EXPECT_EQ(daten.GetCurrentEntry(), 4u);
    // Nothing has to shift behind the last entry, and no progress text is sent.
    EXPECT_TRUE(sink.texts.isEmpty());

    WDaten empty;
    empty.SetInsertBuffer(numbered(1));
    empty.InsertBufferedEntry();
    EXPECT_EQ(texts(empty), QStringList({"T1"}));
    EXPECT_EQ(empty.GetCurrentEntry(), 1u);
}

TEST(WDaten, MoveShiftsTheEntriesBetweenAndKeepsTheCurrentNumber)
{
    ManualClock clock;
    RecordingSink sink(&clock);
    WDaten daten;
    fill(daten, 6);
    daten.SetClock(clock);
    daten.SetProgressSink(&sink);
    daten.SetCurrentEntry(2, true);
    // Entry 2 (T2) goes to place 5, and T3 to T5 move up one. The current number stays 2 and now
    // names T3.
    daten.MoveEntry(2, 5);
    EXPECT_EQ(texts(daten), QStringList({"T1", "T3", "T4", "T5", "T2", "T6"}));
    EXPECT_EQ(daten.GetCurrentEntry(), 2u);
    ASSERT_EQ(sink.texts.size(), 3);
    EXPECT_TRUE(sink.texts[2].startsWith("Verschiebe Eintrag 3 von 3... Restdauer noch ca. "));

    daten.MoveEntry(5, 2);
    EXPECT_EQ(texts(daten), QStringList({"T1", "T2", "T3", "T4", "T5", "T6"}));

    sink.texts.clear();
    // The same place, number 0, a place past the 6 entries and a negative number are each ignored,
    // with no progress text.
    for (auto [from, to] : {std::pair(3L, 3L), std::pair(0L, 2L), std::pair(2L, 7L), std::pair(-1L, 1L)})
        daten.MoveEntry(from, to);
    EXPECT_EQ(texts(daten), QStringList({"T1", "T2", "T3", "T4", "T5", "T6"}));
    EXPECT_TRUE(sink.texts.isEmpty());
}

TEST(WDaten, ReferencesAreAppendedAndClearingKeepsTheTitle)
{
    WDaten daten;
    fill(daten, 1);
    // References join with a space, in the order they are added.
    daten.AddReference(0, 7);
    EXPECT_EQ(daten.GetEntry(0)[SDaten::References], QString("7"));
    daten.AddReference(0, 12);
    EXPECT_EQ(daten.GetEntry(0)[SDaten::References], QString("7 12"));

    SDaten record = numbered(4);
    // Clearing keeps the title only, "U4" for numbered(4), and leaves every other field as in an
    // empty entry.
    WDaten::ClearEntryFields(record);
    SDaten expected;
    expected[SDaten::Title] = u"U4";
    EXPECT_EQ(record, expected);
}

// A save compares the count to tell whether its file holds what the card index holds: it grows
// with the entries and the description, and with nothing else.
TEST(WDaten, TheChangeCountGrowsWithTheContentsOnly)
{
    struct Row {
        const char* name;
        std::function<void(WDaten&)> act;
        bool content;
    };
    const std::vector<Row> rows{
        {"append", [](WDaten& d) { d.AppendEntry(numbered(9)); }, true},
        {"set", [](WDaten& d) { d.SetEntry(numbered(9), 1); }, true},
        {"delete", [](WDaten& d) { d.DeleteEntry(0); }, true},
        {"reference", [](WDaten& d) { d.AddReference(0, 2); }, true},
        {"move", [](WDaten& d) { d.MoveEntry(1, 3); }, true},
        {"description", [](WDaten& d) { d.SetDescription(u"neu"); }, true},
        {"merge",
         [](WDaten& d) {
             d.SetImportBuffer({numbered(9)});
             (void)d.MergeImportBuffer();
         },
         true},
        {"duplicate criteria", [](WDaten& d) { d.SetMergeCheck(WDaten::MergeText | WDaten::MergeAuthor); }, false},
        {"current entry", [](WDaten& d) { d.SetCurrentEntry(2); }, false},
        {"history", [](WDaten& d) { (void)d.HistoryBackEntry(); }, false},
        {"import keyword", [](WDaten& d) { d.SetImportKeyword(u"Import"); }, false},
        {"insert buffer", [](WDaten& d) { d.SetInsertBuffer(numbered(9)); }, false},
        {"merge of duplicates only",
         [](WDaten& d) {
             d.SetMergeCheck(WDaten::MergeText);
             // With text as the duplicate check, merging a copy of numbered(1) adds nothing and
             // must leave the count unchanged.
             const quint64 before = d.ChangeCount();
             d.SetImportBuffer({numbered(1)});
             (void)d.MergeImportBuffer();
             EXPECT_EQ(d.ChangeCount(), before);
         },
         false},
    };
    // Each row starts from a fresh card index of three entries, and SCOPED_TRACE names the row in
    // any failure.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WDaten daten;
        fill(daten, 3);
        const quint64 before = daten.ChangeCount();
        row.act(daten);
        EXPECT_EQ(daten.ChangeCount() != before, row.content);
    }
}

}  // namespace
