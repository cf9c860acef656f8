// The order and the de-duplication of the lists, pinned where a faster path could differ from
// sorting the texts themselves: umlauts, ß, letter case, quoted keywords and empty items.
#include "ListTestSupport.h"
#include "lists/ByteSliceOrder.h"
#include "lists/CollationPrimaries.h"
#include "lists/KeywordCounts.h"
#include "lists/KeywordIndex.h"
#include "lists/KeywordNumbering.h"
#include "lists/LinkItems.h"
#include "lists/SortedList.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    EXPECT_EQ(KeywordCounts::Collect(data->GetEntries(), KeywordCounts::Kind::Distinct, nullptr).sorted, row.distinct);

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
    WArray<SDaten> entries;
    for (const QString& item : row.items) {
        SDaten entry;
        entry[SDaten::Attachments] = item;
        entries.append(entry);
    }
    const LinkItems links = LinkItems::Collect(entries, QString());
    QStringList sorted;
    for (qsizetype i = 0; i < links.size(); ++i) {
        sorted.append(links.at(i));
        EXPECT_EQ(links.at(i), row.items[links.entryAt(i)]);  // each entry stays with its item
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
                             LinkCase{"ShorterFirst", {"ab", "a", "abc", "a"}, {"a", "a", "ab", "abc"}}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// The list's order as the collator alone gives it: the positions sorted stably by sort keys,
// each with its class (equal for items the collator holds equal).
std::vector<std::pair<qsizetype, int>> collatorOrder(const QStringList& items)
{
    const QCollator collator = SortedList::Collator();
    std::vector<QCollatorSortKey> keys;
    for (const QString& item : items)
        keys.push_back(collator.sortKey(item));
    std::vector<qsizetype> order(size_t(items.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    std::vector<std::pair<qsizetype, int>> ordered;
    for (size_t k = 0; k < order.size(); ++k) {
        const bool sameClass = k > 0 && keys[size_t(order[k - 1])].compare(keys[size_t(order[k])]) == 0;
        ordered.emplace_back(order[k], k == 0 ? 0 : ordered.back().second + (sameClass ? 0 : 1));
    }
    return ordered;
}

// Texts of up to five characters drawn from `alphabet`, short ones and shared beginnings often,
// so that many pairs differ only in accents, letter case or one late character.
QStringList textsOf(const QString& alphabet, int count, unsigned seed)
{
    std::mt19937 random(seed);
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        QString text = i > 0 && random() % 3 == 0 ? texts[qsizetype(random() % unsigned(i))].left(2) : QString();
        for (int length = int(random() % 4); length > 0; --length)
            text += alphabet[qsizetype(random() % unsigned(alphabet.size()))];
        texts.append(text);
    }
    return texts;
}

struct CollationCase {
    const char* name;
    QString alphabet;
    // Only the alphabet's characters that have first-level keys, so every item takes the fast
    // path; else the collator orders all items.
    bool keyedOnly;
};

class SortedOrderTest : public ::testing::TestWithParam<CollationCase>
{};

TEST_P(SortedOrderTest, GivesTheCollatorsOrderAndClasses)
{
    const CollationCase& row = GetParam();
    QString alphabet;
    for (const QChar c : row.alphabet) {
        std::string key;
        if (!row.keyedOnly || CollationPrimaries::AppendKey(QStringView(&c, 1), key))
            alphabet += c;
    }
    EXPECT_GE(alphabet.size(), row.alphabet.size() * 9 / 10);  // nearly all characters are keyed
    const QStringList items = textsOf(alphabet, 6000, 4711);
    std::vector<int> classes;
    const std::vector<qsizetype> order = SortedList::SortedOrder(items, &classes);
    std::vector<std::pair<qsizetype, int>> ordered;
    for (qsizetype position : order)
        ordered.emplace_back(position, classes[size_t(position)]);
    EXPECT_EQ(ordered, collatorOrder(items));
}

QString latin1Letters()
{
    QString letters;
    for (char16_t c = 0xC0; c <= 0xFF; ++c)
        letters += QChar(c);
    return letters;
}

QString printableAscii()
{
    QString characters;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        characters += QChar(c);
    return characters;
}

INSTANTIATE_TEST_SUITE_P(Rows, SortedOrderTest,
                         ::testing::Values(CollationCase{"PrintableAscii", printableAscii(), true},
                                           CollationCase{"Latin1Letters", latin1Letters() + "aAcdeEhinosStTuyz", true},
                                           CollationCase{"GermanWords", u"aAäÄoOöÖuUüÜsSßeE -.,'1"_s, true},
                                           // Characters without first-level ranks among them: the collator orders all.
                                           CollationCase{"OtherCharacters", u"aAäsßẞ\u00AD\u00A0\u00B7Ωω1 "_s, false}),
                         [](const ::testing::TestParamInfo<CollationCase>& info) {
                             return std::string(info.param.name);
                         });

// Byte strings around the eight-byte steps (lengths 0 to 26, long shared beginnings, NUL and
// high bytes, many equal ones), also all behind one beginning longer than two steps, sort as a
// stable sort comparing unsigned bytes sorts them.
TEST(ByteSliceOrderTest, GivesTheOrderOfAStableByteSort)
{
    for (const std::string commonStart : {"", "dokumente\\datei12"}) {
        std::mt19937 random(99);
        const std::string bytes{'\0', '\x01', 'a', 'z', '\x7f', '\x80', '\xe9', '\xff'};
        std::vector<std::string> texts;
        for (int i = 0; i < 5000; ++i) {
            std::string text =
                i > 0 && random() % 2 ? texts[random() % unsigned(i)].substr(0, random() % 20) : std::string();
            for (int length = int(random() % 10); length > 0; --length)
                text += bytes[random() % bytes.size()];
            texts.push_back(text.substr(0, 26));
        }
        for (std::string& text : texts)
            text.insert(0, commonStart);
        const std::vector<std::string_view> slices(texts.cbegin(), texts.cend());
        std::vector<qsizetype> expected(slices.size());
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(),
                         [&](qsizetype a, qsizetype b) { return slices[size_t(a)] < slices[size_t(b)]; });
        EXPECT_EQ(ByteSliceOrder::Of(slices), expected) << commonStart;
    }
}

// Enough entries to be numbered in parts: the numbers follow the first appearance in the whole
// card index, and each entry's numbers name the items the tokenizer gives, in their order (also
// quoted ones and repeats).
TEST(KeywordNumberingTest, GivesEveryEntryTheNumbersOfItsItemsInOrderOfFirstAppearance)
{
    std::mt19937 random(7);
    QList<WString> fields;
    for (int i = 0; i < 50000; ++i) {
        QStringList items;
        for (int k = int(random() % 5); k > 0; --k) {
            const int rank = int(random() % 30000);
            items.append(rank % 97 == 0 ? QStringLiteral("\"Ort, %1\"").arg(rank) : QStringLiteral("Wort%1").arg(rank));
        }
        fields.append(WString(items.join(u',')));
    }
    const KeywordNumbering numbering = KeywordNumbering::Build(
        fields.size(), [&](qsizetype i) -> const WString& { return fields[i]; }, nullptr, QString());

    QStringList firstAppearance;
    QHash<QString, int> numberOf;
    ASSERT_EQ(numbering.EntryCount(), fields.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QStringList expected;
        for (const WString& item : fields[i].Split(u",")) {
            expected.append(item);
            if (!numberOf.contains(item)) {
                numberOf.insert(item, int(firstAppearance.size()));
                firstAppearance.append(item);
            }
        }
        QStringList numbered;
        for (const int id : numbering.KeywordsOf(i))
            numbered.append(numbering.Keywords()[id]);
        ASSERT_EQ(numbered, expected) << "entry " << i;
    }
    EXPECT_EQ(numbering.Keywords(), firstAppearance);
    EXPECT_EQ(numbering.Find(QStringLiteral("Ort, 97")), numberOf.value(QStringLiteral("Ort, 97"), -1));
}

}  // namespace
