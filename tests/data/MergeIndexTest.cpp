#include "data/MergeIndex.h"

#include <QRandomGenerator>

#include <unordered_map>

#include <gtest/gtest.h>

namespace {

TEST(MergeIndex, KeepsTheFirstIndexOfEveryHashThroughGrowth)
{
    // Few distinct hashes among many inserts, from an empty table growing far past its start.
    QRandomGenerator random(11);
    MergeIndex index;
    std::unordered_map<size_t, qsizetype> reference;
    for (qsizetype i = 0; i < 20000; ++i) {
        const size_t hash = size_t(random.bounded(5000)) * 0x100000001ull;  // alike low bits
        const auto known = reference.find(hash);
        const qsizetype expected = known == reference.end() ? MergeIndex::kNone : known->second;
        ASSERT_EQ(index.findOrInsert(hash, i), expected) << i;
        reference.emplace(hash, i);
    }
    EXPECT_EQ(index.size(), qsizetype(reference.size()));

    index.clear();
    index.reserve(4);
    EXPECT_EQ(index.findOrInsert(0, 7), MergeIndex::kNone);  // hash 0 is a hash like any other
    EXPECT_EQ(index.findOrInsert(0, 8), 7);
}

}  // namespace
