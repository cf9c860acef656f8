// The order and the de-duplication of the lists, pinned where a faster path could differ from
// sorting the texts themselves: umlauts, ß, letter case, quoted keywords and empty items.
#include "ListTestSupport.h"
#include "lists/FormLinkListe.h"
#include "lists/KeywordCounts.h"
#include "lists/KeywordIndex.h"
#include "lists/SortedList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using liststest::cardIndexWith;
using namespace Qt::StringLiterals;

struct KeywordCase {
    const char* name;
    QStringList fields;    // the keywords field of each entry
    QStringList distinct;  // the keyword list: each keyword once, case ignored, the spelling met first
    QStringList roots;     // the tree's roots: each spelling once
};

class KeywordOrderTest : public ::testing::TestWithParam<KeywordCase>
{};

TEST_P(KeywordOrderTest, TheListsShowTheKeywordsInGermanOrder)
{
    const KeywordCase& row = GetParam();
    auto data = cardIndexWith(SDaten::Keywords, row.fields);
    EXPECT_EQ(KeywordCounts::Collect(*data, KeywordCounts::Kind::Distinct, nullptr).sorted, row.distinct);

    QStringList items;
    QList<WString> fields;
    for (const QString& field : row.fields) {
        fields.append(WString(field));
        for (const WString& item : WString(field).Split(u","))
            items.append(item);
    }
    SortedList list;
    list.SetItems(items);
    EXPECT_EQ(list.Items(), row.distinct);
    EXPECT_EQ(KeywordIndex::Build(fields, nullptr).Roots(), row.roots);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeywordOrderTest,
    ::testing::Values(KeywordCase{"CaseVariantsKeepTheSpellingMetFirst",
                                  {"haus,Haus", "HAUS,Hof"},
                                  {"haus", "Hof"},
                                  {"haus", "Haus", "HAUS", "Hof"}},
                      KeywordCase{"UmlautsStandBesideTheirLetters",
                                  {"Zebra,Übung,Ufer", "Äpfel,Apfel,Öl,Oel,ol"},
                                  {"Apfel", "Äpfel", "Oel", "ol", "Öl", "Übung", "Ufer", "Zebra"},
                                  {"Apfel", "Äpfel", "Oel", "ol", "Öl", "Übung", "Ufer", "Zebra"}},
                      KeywordCase{"SharpSIsNoDoubleS",
                                  {"Maße,Masse", "MASSE,Straße", "strasse"},
                                  {"Masse", "Maße", "strasse", "Straße"},
                                  {"Masse", "MASSE", "Maße", "strasse", "Straße"}},
                      KeywordCase{"CapitalSharpSFoldsToSharpS",
                                  {"Straße", u"STRA\u1E9EE"_s},
                                  {"Straße"},
                                  {"Straße", u"STRA\u1E9EE"_s}},
                      KeywordCase{"QuotedKeywordsLoseTheirQuotes",
                                  {"\"Ort, Raum\",ort", "Ort,'Zeit'"},
                                  {"ort", "Ort, Raum", "Zeit"},
                                  {"ort", "Ort", "Ort, Raum", "Zeit"}},
                      KeywordCase{"EmptyItemsDoNotArise", {"", ",,a,,", "'',b"}, {"a", "b"}, {"a", "b"}}),
    [](const ::testing::TestParamInfo<KeywordCase>& info) { return std::string(info.param.name); });

struct ChildrenCase {
    const char* name;
    QStringList fields;
    QStringList path;
    QStringList children;
};

class TreeChildrenTest : public ::testing::TestWithParam<ChildrenCase>
{};

TEST_P(TreeChildrenTest, ChildrenStandInGermanOrderEqualOnesAsMetUnderThePath)
{
    const ChildrenCase& row = GetParam();
    QList<WString> fields;
    for (const QString& field : row.fields)
        fields.append(WString(field));
    EXPECT_EQ(KeywordIndex::Build(fields, nullptr).ChildrenOf(row.path), row.children);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TreeChildrenTest,
    ::testing::Values(
        // "haus" comes first in the card index, "Haus" first under Y.
        ChildrenCase{"CaseVariantsAsMetUnderThePath", {"X,haus", "Y,Haus", "Y,haus"}, {"Y"}, {"Haus", "haus"}},
        ChildrenCase{"OnlyTheEntriesOfThePath", {"X,haus", "Y,Haus", "Y,haus"}, {"X"}, {"haus"}},
        ChildrenCase{"Umlauts", {"A,Übung,Ufer,Apfel", "A,Äpfel,Übung"}, {"A"}, {"Apfel", "Äpfel", "Übung", "Ufer"}},
        ChildrenCase{"ThePathsKeywordsAreNoChildren", {"A,B,C,A", "B,A,D"}, {"B", "A"}, {"C", "D"}},
        ChildrenCase{"AnUnknownKeywordHasNone", {"A,B"}, {"A", "Z"}, {}},
        ChildrenCase{"AnEmptyPathHasNone", {"A,B"}, {}, {}}),
    [](const ::testing::TestParamInfo<ChildrenCase>& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* name;
    QStringList items;
    QStringList sorted;
};

class LinkOrderTest : public ::testing::TestWithParam<LinkCase>
{};

TEST_P(LinkOrderTest, ItemsSortByTheirCodePageBytesEqualOnesAsTheyCame)
{
    const LinkCase& row = GetParam();
    WArray<WString> items;
    WArray<long> entries;
    for (const QString& item : row.items) {
        entries.append(long(items.size()));
        items.append(WString(item));
    }
    FormLinkListe::SortLinks(items, entries);
    QStringList sorted;
    for (qsizetype i = 0; i < items.size(); ++i) {
        sorted.append(items[i]);
        EXPECT_EQ(items[i], row.items[entries[i]]);  // each entry stays with its item
    }
    EXPECT_EQ(sorted, row.sorted);
}

INSTANTIATE_TEST_SUITE_P(Rows, LinkOrderTest,
                         ::testing::Values(
                             // The euro sign is byte 0x80, below é (0xE9), though its character code is higher.
                             LinkCase{"CodePageBytes",
                                      {u"é.txt"_s, "z.txt", u"\u20AC.txt"_s, "~.txt", "A.txt"},
                                      {"A.txt", "z.txt", "~.txt", u"\u20AC.txt"_s, u"é.txt"_s}},
                             LinkCase{"CharactersTheCodePageLacksCountAsQuestionMarks",
                                      {u"\u03A91"_s, "?0", u"\u03A81"_s, "?2"},
                                      {"?0", u"\u03A91"_s, u"\u03A81"_s, "?2"}},
                             LinkCase{"ShorterFirst", {"ab", "a", "", "abc"}, {"", "a", "ab", "abc"}}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

}  // namespace
