/*
 * Checks EntryDisplay's text and layout helpers on fixed inputs, with no window: reference rows
 * from a card index, the caption, the status texts and which of them are kept whole, the pane
 * edges for a bar width, and keyword and item lists with their quoting. Each test compares whole
 * results, so a change in wording or rounding shows at once.
 */
#include "mainwindow/EntryDisplay.h"

#include "data/WDaten.h"
#include "support/CardIndexFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;

TEST(EntryDisplay, ReferenceRowsNumberFromOneAndLeaveUnknownEntriesWithoutTitle)
{
    WDaten data;
    for (int n = 1; n <= 10; ++n)
        data.AppendEntry(sampleEntry(n));
    // The field holds zero-based entry indexes. Rows number from one, so "4" gives entry 5 and
    // "40" gives entry 41, though only ten entries exist. The doubled space adds no row.
    const auto rows = EntryDisplay::ReferenceRows(data, WString("4  9 x 40"));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].number, 5);
    EXPECT_EQ(rows[0].title, "Titel 5");
    EXPECT_EQ(rows[1].number, 10);
    EXPECT_EQ(rows[2].number, 1);  // a token that is no number reads as index 0
    EXPECT_EQ(rows[3].number, 41);
    EXPECT_TRUE(rows[3].title.isEmpty());
}

// The caption leaves out only the card index's own ending: two card indexes that differ in any
// other ending do not look alike.
TEST(EntryDisplay, TheCaptionNamesTheWholeFileNameOfAnotherEnding)
{
    const struct {
        const char* path;
        const char* shown;
    } rows[] = {
        {"/daten/Rezepte.bak", "Rezepte.bak"},
        {"/daten/Rezepte.bak.nhn", "Rezepte.bak"},
        {"/daten/Kartei.nhx", "Kartei.nhx"},
        {"/daten/Kartei", "Kartei"},
        {"/daten/.Kartei", ".Kartei"},
        {"/daten/.Kartei.nhn", ".Kartei"},
        {"/daten/U.NHN", "U"},
        {"/daten/Kartei.csv", "Kartei.csv"},
    };
    // With both flags false the title and the folder stay out, so only the file name is shown.
    for (const auto& row : rows)
        EXPECT_EQ(EntryDisplay::Caption(row.path, WString(), false, false),
                  QStringLiteral("Notizenhorst - [%1]").arg(row.shown))
            << row.path;
}

TEST(EntryDisplay, CaptionAndStatusTexts)
{
    // With both flags set, the title and then the folder, with its slash, follow the name. Without
    // a path the bracketed name drops out.
    EXPECT_EQ(EntryDisplay::Caption("/daten/Ideen.nhn", WString("Idee"), true, true),
              "Notizenhorst - [Ideen] - Idee - /daten/");
    EXPECT_EQ(EntryDisplay::Caption("/daten/Ideen.nhn", WString("Idee"), false, false), "Notizenhorst - [Ideen]");
    EXPECT_EQ(EntryDisplay::Caption("", WString(), true, true), "Notizenhorst");
    EXPECT_EQ(EntryDisplay::Caption("", WString("Idee"), true, true), "Notizenhorst - Idee");

    // The arguments are current, count, shown, bookmark, changed, time stamps and their text. Here
    // the bookmark marks the shown entry and the change fills the third pane.
    EXPECT_EQ(EntryDisplay::StatusTexts(3, 9, 7, true, true, false, WString()),
              (WArray<QString>{" aktiv: Eintrag 3 von 9", " Anzeige: Eintrag 7 (Lesezeichen gesetzt)", " Geändert"}));
    // The time stamp text splits at each ';' into one pane per part, and the last pane stays empty
    // when nothing changed.
    EXPECT_EQ(EntryDisplay::StatusTexts(1, 2, 1, false, false, true, WString("Erstellt am: x;Zuletzt geändert am: y;")),
              (WArray<QString>{" aktiv: Eintrag 1 von 2", "Erstellt am: x", "Zuletzt geändert am: y", ""}));
    // A file without entries leaves entry 1 current; the status names no entry all the same.
    EXPECT_EQ(EntryDisplay::StatusTexts(1, 0, 1, false, false, false, WString()),
              (WArray<QString>{" aktiv: Eintrag 0 von 0", " Anzeige: Eintrag 0", ""}));
    // With 1000 pixels the edges sit at 35% and 74%, and -1 runs the last pane to the end.
    EXPECT_EQ(EntryDisplay::PaneEdges(1000, false), (WArray<int>{350, 740, -1}));
    EXPECT_EQ(EntryDisplay::PaneEdges(1000, true), (WArray<int>{200, 550, 900, -1}));
}

// A pane whose share is too narrow for its numbers gets the width they need; the others share the
// rest in their proportions, and a bar too narrow for all of them ends where it ends.
TEST(EntryDisplay, APaneTooNarrowForItsNumbersTakesTheirWidthFromTheOthers)
{
    const struct {
        const char* name;
        int width;
        bool withTimeStamps;
        WArray<int> least;
        WArray<int> edges;
    } rows[] = {
        {"shares that hold the numbers", 1000, false, {300, 200, 100}, {350, 740, -1}},
        {"the first pane held", 400, false, {200, 0, 0}, {200, 320, -1}},
        {"held in turn: the first's width leaves the second too little", 400, false, {200, 150, 0}, {200, 350, -1}},
        {"time stamps share what is left", 400, true, {200, 0, 0, 60}, {200, 270, 340, -1}},
        {"a bar too narrow for all", 300, false, {200, 150, 0}, {200, 300, -1}},
    };
    // Worked case: at a width of 400, the first pane's share of 140 is below its 200, so it takes
    // 200. The other two split the remaining 200 as 390 to 260, so the second ends at 320. With
    // time stamps, the fourth pane is raised from 25 to its 60, and the middle two split the
    // remaining 140 into 70 each.
    for (const auto& row : rows)
        EXPECT_EQ(EntryDisplay::PaneEdges(row.width, row.withTimeStamps, row.least), row.edges) << row.name;
}

TEST(EntryDisplay, TheNumbersAndTheChangeMarkAreKeptWholeNotTheTimeStampsNorTheBookmarkMark)
{
    // The bookmark mark is dropped from the shown entry, and in the second call the time stamp
    // texts become empty.
    EXPECT_EQ(
        EntryDisplay::StatusTextsKeptWhole(EntryDisplay::StatusTexts(3, 9, 7, true, true, false, WString()), false),
        (WArray<QString>{" aktiv: Eintrag 3 von 9", " Anzeige: Eintrag 7", " Geändert"}));
    EXPECT_EQ(
        EntryDisplay::StatusTextsKeptWhole(
            EntryDisplay::StatusTexts(1, 2, 1, false, true, true, WString("Erstellt am: x;Zuletzt geändert am: y;")),
            true),
        (WArray<QString>{" aktiv: Eintrag 1 von 2", "", "", " Geändert"}));
}

TEST(EntryDisplay, KeywordsRoundTripAndMatchExactly)
{
    const WArray<WString> keywords{"a,b", "say \"hi\"", "it's", "plain"};
    EXPECT_EQ(EntryDisplay::Keywords(EntryDisplay::KeywordField(keywords)), keywords);
    // A quoted item counts as one keyword. Matching is case-sensitive and whole-item, so "X"
    // misses "x" and "ab" misses "abc".
    EXPECT_TRUE(EntryDisplay::HasAllKeywords(WString("x,\"a,b\",y"), {"a,b", "y"}));
    EXPECT_FALSE(EntryDisplay::HasAllKeywords(WString("x,y"), {"X"}));
    EXPECT_TRUE(EntryDisplay::HasAllKeywords(WString(""), {}));
    EXPECT_TRUE(EntryDisplay::ListHasItem(WString("/a;\"b;c\""), WString("b;c")));
    EXPECT_FALSE(EntryDisplay::KeywordListHasItem(WString("abc,d"), WString("ab")));
}

}  // namespace
