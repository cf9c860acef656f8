/*
 * These tests cover WFremd, a list of word and meaning pairs. Pairs keep their order and
 * duplicates stay. Word lookup is exact, and edits at indexes outside the list change nothing.
 * FindTranslation returns "meaning~word" for the first match, first by word and then by text.
 * CollectMatches appends the meaning and then the word once for every test pass a pair matches,
 * and case is folded only for A to Z.
 */
#include "editor/WFremd.h"

#include <gtest/gtest.h>

namespace {

WFremd sampleList()
{
    WFremd list;
    list.AddPair({WString(u"ambivalent"), WString(u"zwiespältig")});
    list.AddPair({WString(u"Ambiente"), WString(u"Umgebung; Atmosphäre")});
    return list;
}

WArray<WString> strings(std::initializer_list<const char16_t*> texts)
{
    WArray<WString> result;
    for (const char16_t* text : texts)
        result.append(WString(text));
    return result;
}

TEST(WFremd, KeepsPairsInOrderAndFindsWordsExactly)
{
    WFremd list = sampleList();
    list.AddPair({WString(u"ambivalent"), WString(u"doppelt")});  // no check: duplicates stay
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.IndexOf(WString(u"ambivalent")), 0);
    EXPECT_EQ(list.IndexOf(WString(u"Ambivalent")), -1);
    EXPECT_EQ(list.GetMeaning(WString(u"Ambiente")), QString::fromUtf16(u"Umgebung; Atmosphäre"));
    EXPECT_EQ(list.GetMeaning(WString(u"ambiente")), QString());

    list.SetPair({WString(u"Ambiente"), WString(u"Umfeld")}, 1);
    // Index 3 is past the last index 2, so this is ignored. After RemoveAt(0) leaves indexes 0 and
    // 1, both -1 and 2 are also outside.
    list.SetPair({WString(u"x"), WString(u"y")}, 3);  // outside: nothing changes
    list.RemoveAt(0);
    list.RemoveAt(-1);
    list.RemoveAt(2);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetPair(0), (SFremd{WString(u"Ambiente"), WString(u"Umfeld")}));
    // A read outside the list returns an empty SFremd rather than failing.
    EXPECT_EQ(list.GetPair(2), SFremd{});
}

TEST(WFremd, FindsTheTranslationByWordThenByText)
{
    const WFremd list = sampleList();
    const QString ambivalent = QString::fromUtf16(u"zwiespältig~ambivalent");
    // "ambi" occurs in the word "ambivalent", and the longer text contains that word. "AMBIENTE"
    // matches "Ambiente" only because case is folded.
    EXPECT_EQ(list.FindTranslation(WString(u"ambi")), ambivalent);
    EXPECT_EQ(list.FindTranslation(WString(u"ein ambivalentes Gefühl")), ambivalent);
    EXPECT_EQ(list.FindTranslation(WString(u"AMBIENTE")), QString::fromUtf16(u"Umgebung; Atmosphäre~Ambiente"));
    EXPECT_EQ(list.FindTranslation(WString(u"xyz")), QString());
    EXPECT_EQ(list.FindTranslation(WString()), QString());
}

TEST(WFremd, CollectsRelatedPairsOncePerTestPassed)
{
    WFremd list = sampleList();
    // The lower-case "umgebung" matches the meaning "Umgebung; Atmosphäre", and the result lists
    // the meaning before its word.
    EXPECT_EQ(list.CollectMatches(WString(u"umgebung")), strings({u"Umgebung; Atmosphäre", u"Ambiente"}));
    EXPECT_EQ(list.CollectMatches(WString(u"xyz")), WArray<WString>());
    EXPECT_EQ(list.CollectMatches(WString()), WArray<WString>());

    // The word holds the text (pass 1), so does the meaning (pass 2), and the word occurs in it (pass 4).
    list.AddPair({WString(u"Polis"), WString(u"Stadt, Polis")});
    EXPECT_EQ(list.CollectMatches(WString(u"polis")),
              strings({u"Stadt, Polis", u"Polis", u"Stadt, Polis", u"Polis", u"Stadt, Polis", u"Polis"}));
    // The meaning and the word both occur in the text: passes 3 and 4.
    EXPECT_EQ(list.CollectMatches(WString(u"die Stadt, Polis genannt")),
              strings({u"Stadt, Polis", u"Polis", u"Stadt, Polis", u"Polis"}));
}

TEST(WFremd, FoldsOnlyAToZ)
{
    WFremd list;
    list.AddPair({WString(u"äquivalent"), WString(u"gleichwertig")});
    // "Ä" misses "ä" because only A to Z are folded, whereas "äQUI" matches: the "ä" is identical
    // and "QUI" folds to "qui".
    EXPECT_EQ(list.FindTranslation(WString(u"Ä")), QString());
    EXPECT_EQ(list.FindTranslation(WString(u"äQUI")), QString::fromUtf16(u"gleichwertig~äquivalent"));
}

}  // namespace
