// The fast jobs against the plain pairwise walk over every two entries, on a generated card
// index with shared keywords, quoted keywords, blanks and duplicates.
#include "services/CardIndexJobs.h"

#include "data/WDaten.h"

#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Every entry against every other, as the cross-references are defined.
QStringList pairwiseReferences(const WDaten& data)
{
    // Counts entries through GetEntryCount, while pairwiseDuplicates reads the array from
    // GetEntries, so the two walks take the card index through different accessors.
    const long n = long(data.GetEntryCount());
    // The keywords split once per entry, each distinct text a number, so that the walk compares
    // numbers pair by pair.
    QHash<QString, int> numbers;
    std::vector<std::vector<int>> keywords(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
        // Each distinct keyword text gets the next free number, because value() falls back to the
        // current size. Example: "Alpha" gets 0 and "Beta" gets 1, and a later "Alpha" keeps 0,
        // since insert writes back the number it already had.
        for (const WString& keyword : data.GetEntry(i)[SDaten::Keywords].Split(u","))
            keywords[size_t(i)].push_back(numbers.insert(keyword, numbers.value(keyword, int(numbers.size()))).value());
    }
    QStringList fields;
    // Field s lists each other entry i that shares at least one keyword. Positions are 0-based, in
    // ascending order and separated by single blanks; an entry with no partner gets an empty
    // field.
    for (long s = 0; s < n; ++s) {
        QString field;
        for (long i = 0; i < n; ++i) {
            if (i == s)
                continue;
            const std::vector<int>& own = keywords[size_t(s)];
            const std::vector<int>& other = keywords[size_t(i)];
            const bool shared = std::any_of(own.begin(), own.end(), [&other](int k) {
                return std::find(other.begin(), other.end(), k) != other.end();
            });
            // An entry is added once, however many keywords it shares.
            if (shared)
                field += (field.isEmpty() ? QString() : QStringLiteral(" ")) + QString::number(i);
        }
        fields << field;
    }
    return fields;
}

// Bit 1 compares the text, bit 2 the author and bit 4 the keywords. A field whose bit is clear
// always counts as equal.
bool equalInChosen(const SDaten& a, const SDaten& b, int mask)
{
    return (!(mask & 1) || a[SDaten::Text] == b[SDaten::Text]) && (!(mask & 2) || a[SDaten::Author] == b[SDaten::Author])
           && (!(mask & 4) || a[SDaten::Keywords] == b[SDaten::Keywords]);
}

// Each entry with its first duplicate, unless its number stands in a pair already.
QString pairwiseDuplicates(const WDaten& data, int mask)
{
    const WArray<SDaten>& entries = data.GetEntries();
    const long n = long(entries.size());
    QList<unsigned> pairs;
    // A mask outside 1..7 skips the loop, so masks 0 and 8 give an empty text.
    for (long s = 0; s < n && mask >= 1 && mask <= 7; ++s) {
        for (long i = 0; i < n; ++i) {
            if (i == s || !equalInChosen(entries[s], entries[i], mask))
                continue;
            // Numbers are 1-based. Example with three equal texts: s=0 adds 1,2; s=1 is skipped
            // because 2 already stands in a pair; s=2 adds 3,1, giving "1,2,3,1".
            if (!pairs.contains(unsigned(s + 1)))
                pairs << unsigned(s + 1) << unsigned(i + 1);
            // Only the first duplicate is looked at, whether or not the pair was added.
            break;
        }
    }
    QString text;
    for (qsizetype p = 0; p < pairs.size(); p += 2)
        text += QStringLiteral("%1,%2,").arg(pairs[p]).arg(pairs[p + 1]);
    // Drops the last comma; on an empty text nothing changes.
    text.chop(1);
    return text;
}

void generate(WDaten& data, int count)
{
    // The fixed seed makes every run generate the same card index.
    QRandomGenerator random(20241);
    // The list holds words that differ only in case, a leading blank, a quoted keyword holding a
    // comma, and an umlaut.
    const QStringList vocabulary = {"Alpha", "alpha", " Beta", "Beta", "\"Gamma,Delta\"", "Gamma", "Delta", "Ölpreis"};
    auto keyword = [&] {
        // 8 of 500 picks take the list. Any other pick gives "w" and a number below the pick, so
        // small numbers repeat and entries share keywords.
        const quint32 pick = random.bounded(500u);
        return pick < 8 ? vocabulary[int(pick)] : QStringLiteral("w%1").arg(random.bounded(pick));
    };
    for (int i = 0; i < count; ++i) {
        SDaten entry;
        // After the first eleven entries, about one in twenty copies an earlier entry, and half of
        // those copies get a changed author.
        if (i > 10 && random.bounded(20u) == 0) {
            entry = data.GetEntry(long(random.bounded(quint32(i))));
            if (random.bounded(2u) == 0)
                entry[SDaten::Author] += QStringLiteral("x");
        } else {
            QStringList keywords;
            for (quint32 k = random.bounded(5u); k > 0; --k)
                keywords << keyword();
            entry[SDaten::Keywords] = keywords.join(u',');
            entry[SDaten::Text] = QStringLiteral("Text %1").arg(random.bounded(1500u));
            entry[SDaten::Author] = QStringLiteral("Autor %1").arg(random.bounded(4u));
        }
        // Preset references must be overwritten by the build.
        entry[SDaten::References] = QStringLiteral("1 2");
        data.AppendEntry(entry);
    }
}

struct CardIndexJobsPairwise : ::testing::Test {
    CardIndexJobsPairwise() { generate(data, 2000); }
    WDaten data;
    const std::atomic<bool> stop = false;
};

TEST_F(CardIndexJobsPairwise, DuplicatesAsThePairwiseWalkFindsThem)
{
    // Includes 0 and 8, which lie outside the valid masks.
    for (const int mask : {0, 1, 2, 3, 4, 7, 8}) {
        SCOPED_TRACE(mask);
        const std::optional<WString> pairs = CardIndexJobs::FindDuplicates(data, mask, nullptr, stop);
        ASSERT_TRUE(pairs);
        EXPECT_EQ(*pairs, pairwiseDuplicates(data, mask));
        if (mask >= 1 && mask <= 7) {
            EXPECT_FALSE(pairs->isEmpty());
        }
    }
}

TEST_F(CardIndexJobsPairwise, ReferencesAsThePairwiseWalkBuildsThem)
{
    // Computed from the keywords alone, so it is unaffected by the build rewriting the references.
    const QStringList expected = pairwiseReferences(data);
    ASSERT_EQ(CardIndexJobs::BuildReferences(data, nullptr, stop), CardIndexJobs::ReferencesResult::Built);
    QStringList built;
    for (const SDaten& entry : data.GetEntries())
        built << entry[SDaten::References];
    EXPECT_EQ(built, expected);
}

}  // namespace
